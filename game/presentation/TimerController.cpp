#include "game/presentation/TimerController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

void TimerController::Awake() {
    engine::Object::DontDestroyOnLoad(&gameObject());
    engine::Application::targetFrameRate = 60;
}

void TimerController::Start() {
    Add();
    StartCoroutine(Count());
}

void TimerController::Add() { duration.Value(duration.Value() + 1); }

engine::Routine TimerController::Count() {
    co_await engine::WaitForSeconds(0.2f);
    while (true) {
        Add();
        co_await engine::WaitForSeconds(1);
    }
}

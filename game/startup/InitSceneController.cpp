#include "game/startup/InitSceneController.h"

#include "engine/core/Application.h"

void InitSceneController::Awake() { engine::Application::targetFrameRate = 60; }

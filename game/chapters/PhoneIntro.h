#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"

// The phone-message start of a chapter: the phone slides in and rings, a tap shows the messages,
// and a while later (real time, so a paused game still gets there) Next flashes to dress-up.
class PhoneIntro : public StartChapterStateController {
public:
    engine::Ref<MainCharacterController> characterController;
    engine::Ref<engine::Transform> phone;
    engine::Ref<engine::GameObject> messaging;
    engine::Ref<engine::GameObject> time;  // the phone's clock, which the messages replace
    engine::Vector3 startTutPos{};
    engine::Ref<engine::GameObject> mess1;
    engine::Ref<engine::GameObject> mess2;

    static constexpr float kPhoneSlideTime = 1;

    // Where the phone comes to rest (world x) and how long the messages stay before Next.
    float PhoneX() const { return phoneX_; }
    float NextDelay() const { return nextDelay_; }

    void Step2();
    void NextDressUpState();

protected:
    PhoneIntro(float phoneX, float nextDelay) : phoneX_(phoneX), nextDelay_(nextDelay) {}
    void Start() override;

private:
    void OnPhoneArrived();
    void ShowNext();

    float phoneX_;
    float nextDelay_;
};

class StartChapterState10 : public PhoneIntro {
public:
    StartChapterState10() : PhoneIntro(2.5f, 8.5f) {}
};

class StartChapter13 : public PhoneIntro {
public:
    StartChapter13() : PhoneIntro(-2.5f, 11) {}
};

class StartChapter16 : public PhoneIntro {
public:
    StartChapter16() : PhoneIntro(-2.5f, 6) {}
};

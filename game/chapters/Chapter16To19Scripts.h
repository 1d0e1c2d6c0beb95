#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"

// Chapter 16's story: a conversation. (Its start is the phone intro.)
class StoryChapter16 : public StoryStateController {
public:
    engine::Ref<engine::Transform> character;
    std::vector<engine::Vector3> chatPos;

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};

// Chapter 17's start: three lines; the template has the body-slot masking on already.
class StartChapter17 : public StartChapterStateController {
public:
    engine::Ref<MainCharacterController> characterController;
    std::vector<engine::Vector3> chatPos;

    void NextDressUpState();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};

// Chapter 17's story: three bottles tapped out of the way, then a book, while a friend walks in.
class StoryChapter17 : public StoryStateController {
public:
    engine::Ref<engine::Transform> mainCharacterController;  // the character's transform
    engine::Ref<engine::Transform> book, bottle, bottle1, bottle2, adam, spider;
    std::vector<engine::Vector3> chatPos;

    static constexpr float kTalkAfterBook = 3;  // real time

    void BottleJump();
    void BottleJump1();
    void BottleJump2();
    void BookJump();

protected:
    void Start() override;

private:
    engine::Routine Opening();
    engine::Routine Conversation2();
    void SlideAway(engine::Transform* which, void (StoryChapter17::*self)(), engine::Transform* next,
                   void (StoryChapter17::*nextHandler)());
    void StartTalk();
};

// Chapter 18's story: two walk in, a book to tap away, a short talk.
class StoryState18 : public StoryStateController {
public:
    engine::Ref<engine::Transform> mainCharacterController;  // the character's transform
    engine::Ref<engine::Transform> adam;
    engine::Ref<engine::Transform> book;
    std::vector<engine::Vector3> chatPos;

    void BookJump();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
    engine::Routine Conversation2();
};

// Chapter 19's start: the character masked by the background during three lines.
class StartChapter19 : public StartChapterStateController {
public:
    engine::Ref<MainCharacterController> characterController;
    std::vector<engine::Vector3> chatPos;

    void NextDressUpState();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};

// Chapter 19's story: the character slightly tilted for the closing talk.
class StoryChapter19 : public StoryStateController {
public:
    engine::Ref<engine::Transform> character;
    std::vector<engine::Vector3> chatPos;

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};

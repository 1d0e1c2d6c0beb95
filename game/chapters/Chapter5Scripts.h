/*
 * These two states carry chapter 5 from its first line to the reward, with the scene references
 * and fixed positions they need. The start's public handlers are passed on as Actions and follow
 * one another: MiniGame, EndMiniGame, then NextDressUpState.
 */
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"

// Chapter 5's start hosts the cat-care minigame before dress-up.
class StartChapterState5 : public StartChapterStateController {
public:
    engine::Ref<MainCharacterController> characterController;
    std::vector<engine::Vector3> chatPos;
    // Passed with step2, in this order, to both the handover and the return, so swapping the two
    // references would reverse both changes.
    engine::Ref<engine::GameObject> step1;
    engine::Ref<engine::GameObject> step2;
    engine::Ref<engine::Transform> cat;

    // Local positions, so they depend on the parent: the first is for the minigame, the other two
    // for the talk after it.
    static constexpr engine::Vector3 kCharacterAside{3.34f, 0, 0};
    static constexpr engine::Vector3 kCharacterAfter{-1.5f, -0.5f, 0};
    static constexpr engine::Vector3 kCatAfter{0, -3.43f, 0};

    void MiniGame();
    void EndMiniGame();
    void NextDressUpState();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
    engine::Routine Conversation2();
};

// Chapter 5's story keeps the start scene and the cat on screen for the closing talk.
class Story5 : public StoryStateController {
public:
    engine::Ref<engine::GameObject> step0;
    // A GameObject here but a Transform in the start state, because the story also activates it.
    engine::Ref<engine::GameObject> cat;
    engine::Ref<engine::Transform> character;
    std::vector<engine::Vector3> chatPos;

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};

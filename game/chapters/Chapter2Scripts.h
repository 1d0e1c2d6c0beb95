#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"

// Chapter 2's start: the character in the previous outfit, two lines, Next.
class StartChapterState2 : public StartChapterStateController {
public:
    engine::Ref<MainCharacterController> characterController;
    engine::Vector3 chatPos{};  // one position for both lines

    void NextDressUpState();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Conversation();
};

// Chapter 2's story: a visitor comes through the door with a torn letter, which the player mends
// in the letter minigame.
class StoryState2 : public StoryStateController {
public:
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Ref<engine::SpriteRenderer> letter;
    engine::SpritePtr doneLetter;
    engine::Ref<engine::Transform> alex;  // its child 0 is drawn one order above it
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::GameObject> step1;
    engine::Ref<engine::GameObject> step2;
    engine::Vector3 charPos{};
    engine::Vector3 letterPos{};
    engine::Vector3 alexPos{};
    engine::Vector3 stopTut{};
    std::vector<engine::Vector3> chatPos;

    static constexpr int kDoorSound = 19;
    static constexpr float kMendedLetterScale = 0.12f;

    void MiniGame();
    void EndMiniGame();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
    engine::Routine Conversation2();
    void OnDoorOpen();
};

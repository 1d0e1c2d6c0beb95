#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"
#include "game/presentation/AnimationObject.h"

// Chapter 4: rain, a caption over the cat, a tap on the cat, and a friend who comes over.
class StoryState4 : public StoryStateController {
public:
    std::vector<engine::Vector3> chatPos;
    std::vector<engine::Vector3> tutPos;
    engine::Vector3 charPos{};
    engine::Vector3 alexPos{};  // only x is used
    engine::Vector3 catPos{};   // only x is used
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Ref<engine::Transform> alex;
    engine::Ref<engine::Transform> cat;
    engine::Ref<AnimationScale> catText;
    engine::Ref<engine::ParticleSystem> rain;

    static constexpr int kRainSound = 1;
    static constexpr int kThunderSound = 10;

    void OnConversation2();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Conversation();
    engine::Routine Conversation2();
};

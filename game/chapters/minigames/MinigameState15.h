#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

// Chapter 15's claw machine: the claw swings over a heap of toys, the pick button drops it, a toy
// within reach is carried to the prize tray. Two drops are free, each further replay costs a
// rewarded ad; close hands the won toys' sprites to the story.
class MinigameState15 : public engine::Behaviour {
public:
    static constexpr const char* kRewardPlacement = "minigame_chapter13";
    static constexpr float kReach = 1.0f;  // world units, claw to toy

    engine::Ref<engine::Button> pick;
    engine::Ref<engine::Button> rePlay;    // child 1: the rewarded-ad badge
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Transform> joyStick;
    engine::Ref<engine::Transform> tool;   // the carriage, along local x
    engine::Ref<engine::Transform> tool1;  // the cable, stretched along y
    engine::Ref<engine::Transform> tool2;  // the claw; a grabbed toy becomes its child
    engine::Ref<engine::Transform> rePlayBox;
    engine::Ref<engine::Transform> tempItem;
    std::vector<engine::Ref<engine::Transform>> toys;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Canvas> canvas;

    int countPrize = 2;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    void MoveTool();
    void InitBtn();
    void OnDropTool();
    void UpdateRePlayBtn();
    void SetupDefautTool(engine::Action onDone);
    void OnDropItem();
    void RePlay();
    void NextStory();

protected:
    void Start() override;

private:
    void BeginSwing();
    void Grab();
    void ShowRePlayBox();
    // Toys carried off already: never grabbed again.
    std::vector<engine::Ref<engine::Transform>> won_;
};

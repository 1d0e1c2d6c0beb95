#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/presentation/AnimationObject.h"

// The game screen's overlay: the input blocker, the Next and tap-anywhere buttons, the dress-up
// and make-up done buttons, the house, settings and more-coins buttons, the end-of-chapter reward
// panel, and the opener of the popup scenes. It answers bus events and raises its own; nothing
// calls it directly. Every tap anywhere plays the touch particle. It sits at the world origin.
class UiController : public engine::Behaviour {
public:
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Button> settingBtn;
    engine::Ref<engine::Button> buyMoreCoinBtn;
    engine::Ref<engine::Button> nextStepBtn;     // carries an AnimationScale
    engine::Ref<engine::Button> nextDressUpBtn;  // an image and an AnimationScale
    engine::Ref<engine::Button> nextMakeUpBtn;   // an image and an AnimationScale
    engine::Ref<engine::Button> nextClickTutBtn;
    engine::Ref<engine::Button> houseBtn;        // an AnimationScale; its first child shows with it
    // 0: a done button that cannot be pressed yet; 1: one that can.
    std::array<engine::SpritePtr, 2> nextStepDressUps;
    // The reward panel's fade; the panel's own controller sits on the same object.
    engine::Ref<AnimationFade> rewardPanelFade;
    std::array<engine::Ref<AnimationScale>, 3> rewardEndChapterObjs;
    bool isActiveAddScene = false;  // the popup guard

    // 0 settings, 2 daily reward, 3 design house; other ids open nothing.
    engine::Task<> OnAddSceneById(int id);
    engine::Task<> ShowPopUpBuyMoreCoin();
    void HidePopUpBuyMoreCoin();

    void OnMask();
    void OffMask();
    void ShowRewardEndChapterHandler();
    void HideRewardEndChapterHandler();
    void OnTutBtn();
    void OffTutBtn();
    void OnNextBtn();
    void OffNextBtn();
    void ShowDressUpBtn();
    void OnNextDressUpBtn();
    void OffNextDressUpBtn();
    void HideDressUpBtn();
    void ShowMakeUpBtn();
    void HideMakeUpBtn();
    void OnHouseBtn();
    void OffHouseBtn();
    void OnSettingBtn();
    void OffSettingBtn();

    void OnNextStepBtnHandler();
    void OnClickTutBtnHandler();
    void OnNextDressUpHandler();
    void OnNextMakeUpHandler();

protected:
    void Awake() override;
    void Update() override;

private:
    void InitDefaut();
    // Invoked by the more-coins button; the opener itself is a task.
    void OnBuyMoreCoinPressed();
    void ArmBuyMoreCoinBtn();
    engine::Routine RevealRewardPanel();
    void StopTutorialHand();
    engine::RoutineHandle reveal_;
};

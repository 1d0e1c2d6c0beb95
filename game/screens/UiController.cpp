#include "game/screens/UiController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tasks/Waits.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Exceptions.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "game/presentation/ParticleController.h"
#include "game/presentation/TutorialManager.h"
#include "game/tracking/TrackingEventData.h"

using engine::Delegate;

namespace {
constexpr int kTouchParticle = 4;
constexpr float kGuardAfterAdd = 0.05f;  // seconds of real time

// A missing scene reference fails when its handler runs, naming the field.
template <class T>
T& Required(const engine::Ref<T>& ref, const char* field) {
    if (!ref) throw NullReferenceException(std::string("UiController.") + field + " is not set");
    return *ref;
}

AnimationScale& ScaleOf(engine::Button& button, const char* field) {
    auto* scale = button.GetComponent<AnimationScale>();
    if (!scale) throw NullReferenceException(std::string("UiController.") + field + " has no AnimationScale");
    return *scale;
}

void SetLook(engine::Button& button, const engine::SpritePtr& sprite) {
    if (engine::Image* image = button.image()) image->sprite = sprite;
}
}  // namespace

void UiController::Awake() { InitDefaut(); }

void UiController::InitDefaut() {
    auto on = [this](GameEvents e, void (UiController::*handler)()) {
        EventManager::RegisterEvent(e, Delegate<void()>(this, handler));
    };
    // By name: OffNextBtn, HideDressUpBtn and HideMakeUpBtn run only from within.
    on(GameEvents::OnMask, &UiController::OnMask);
    on(GameEvents::OffMask, &UiController::OffMask);
    on(GameEvents::OnReward, &UiController::ShowRewardEndChapterHandler);
    on(GameEvents::OffReward, &UiController::HideRewardEndChapterHandler);
    on(GameEvents::OnTutBtn, &UiController::OnTutBtn);
    on(GameEvents::OffTutBtn, &UiController::OffTutBtn);
    on(GameEvents::OnNextBtn, &UiController::OnNextBtn);
    on(GameEvents::ShowDressUpBtn, &UiController::ShowDressUpBtn);
    on(GameEvents::OnNextDressUpBtn, &UiController::OnNextDressUpBtn);
    on(GameEvents::OffNextDressUpBtn, &UiController::OffNextDressUpBtn);
    on(GameEvents::ShowMakeUpBtn, &UiController::ShowMakeUpBtn);
    on(GameEvents::OnHouseBtn, &UiController::OnHouseBtn);
    on(GameEvents::OffHouseBtn, &UiController::OffHouseBtn);
    on(GameEvents::OnSettingBtn, &UiController::OnSettingBtn);
    on(GameEvents::OffSettingBtn, &UiController::OffSettingBtn);
    on(GameEvents::OnBuyMoreCoin, &UiController::OnBuyMoreCoinPressed);
    on(GameEvents::OffBuyMoreCoin, &UiController::HidePopUpBuyMoreCoin);

    if (nextStepBtn) nextStepBtn->onClick.AddListener(Delegate<void()>(this, &UiController::OnNextStepBtnHandler));
    if (nextClickTutBtn) nextClickTutBtn->onClick.AddListener(Delegate<void()>(this, &UiController::OnClickTutBtnHandler));
    ArmBuyMoreCoinBtn();

    OnAddSceneById(2).Forget();
}

void UiController::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (ParticleController* particles = ParticleController::Instance())
        particles->PlayParticleByPos(&transform(), kTouchParticle);
}

// ---- popups ----

engine::Task<> UiController::OnAddSceneById(int id) {
    TrackingDesignEventData data;
    data.Source = "use_click";
    data.Screen = "scr_lobby";
    if (isActiveAddScene) co_return;
    isActiveAddScene = true;
    switch (id) {
        case 0:
            data.Name = "setting";
            EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::BtnClick, data);
            co_await SceneManagerWrapper::Add(SceneConst::SettingScene);
            break;
        case 2:
            data.Name = "daily_reward";
            co_await SceneManagerWrapper::Add(SceneConst::DailyRewardScene);
            break;
        case 3:
            OffHouseBtn();
            OffNextBtn();
            OffSettingBtn();
            data.Name = "decor_house";
            co_await SceneManagerWrapper::Add(SceneConst::DesignHouse);
            break;
        default:
            break;
    }
    co_await engine::WaitForSeconds(kGuardAfterAdd, engine::TimeMode::Real);
    isActiveAddScene = false;
}

void UiController::OnBuyMoreCoinPressed() { ShowPopUpBuyMoreCoin().Forget(); }

engine::Task<> UiController::ShowPopUpBuyMoreCoin() {
    if (isActiveAddScene) co_return;
    isActiveAddScene = true;
    if (buyMoreCoinBtn) buyMoreCoinBtn->onClick.RemoveAllListeners();
    TrackingDesignEventData data;
    data.Name = "buy_more_coin";
    data.Source = "auto_show";
    EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::ScreenShow, data);
    // A popup still closing would only be warned about and then vanish, taking the guard's
    // release with it: let it go first.
    if (SceneManagerWrapper::IsSceneLoaded(SceneConst::BuyMoreCoin))
        co_await engine::WaitWhile([] { return SceneManagerWrapper::IsSceneLoaded(SceneConst::BuyMoreCoin); });
    co_await SceneManagerWrapper::Add(SceneConst::BuyMoreCoin);
    // Without the popup nothing would ever raise OffBuyMoreCoin.
    if (isActiveAddScene && !SceneManagerWrapper::IsSceneLoaded(SceneConst::BuyMoreCoin) && !IsDestroyed()) {
        engine::Log::Warning("The more-coins popup did not open; its button is ready again.");
        HidePopUpBuyMoreCoin();
    }
}

void UiController::HidePopUpBuyMoreCoin() {
    isActiveAddScene = false;
    ArmBuyMoreCoinBtn();
}

void UiController::ArmBuyMoreCoinBtn() {
    if (!buyMoreCoinBtn) return;
    // Cleared first: a repeated re-arm leaves one handler.
    buyMoreCoinBtn->onClick.RemoveAllListeners();
    buyMoreCoinBtn->onClick.AddListener(Delegate<void()>(this, &UiController::OnBuyMoreCoinPressed));
}

// ---- mask, tutorial button, Next ----

void UiController::OnMask() { Required(mask, "mask").gameObject().SetActive(true); }
void UiController::OffMask() { Required(mask, "mask").gameObject().SetActive(false); }

void UiController::OnTutBtn() { Required(nextClickTutBtn, "nextClickTutBtn").gameObject().SetActive(true); }

void UiController::OffTutBtn() {
    StopTutorialHand();
    Required(nextClickTutBtn, "nextClickTutBtn").gameObject().SetActive(false);
}

void UiController::StopTutorialHand() {
    // No manager yet means no hint to stop; asking for it would build the tutorial canvas.
    if (Okv::Tutorial::TutorialManager::HasInstance()) Okv::Tutorial::TutorialManager::Instance().Stop();
}

void UiController::OnNextBtn() {
    auto& button = Required(nextStepBtn, "nextStepBtn");
    button.gameObject().SetActive(true);
    ScaleOf(button, "nextStepBtn").Show();
}

void UiController::OffNextBtn() { Required(nextStepBtn, "nextStepBtn").gameObject().SetActive(false); }

void UiController::OnNextStepBtnHandler() {
    EventManager::TriggerEvent(GameEvents::NextStep);
    OffNextBtn();
}

void UiController::OnClickTutBtnHandler() {
    EventManager::TriggerEvent(GameEvents::NextStep);
    OffTutBtn();
}

// ---- done buttons ----

void UiController::ShowDressUpBtn() {
    auto& button = Required(nextDressUpBtn, "nextDressUpBtn");
    button.onClick.RemoveAllListeners();
    button.gameObject().SetActive(true);
    SetLook(button, nextStepDressUps[0]);
    ScaleOf(button, "nextDressUpBtn").Show();
}

void UiController::OnNextDressUpBtn() {
    auto& button = Required(nextDressUpBtn, "nextDressUpBtn");
    SetLook(button, nextStepDressUps[1]);
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener(Delegate<void()>(this, &UiController::OnNextDressUpHandler));
}

void UiController::OffNextDressUpBtn() {
    auto& button = Required(nextDressUpBtn, "nextDressUpBtn");
    SetLook(button, nextStepDressUps[0]);
    button.onClick.RemoveAllListeners();
}

void UiController::HideDressUpBtn() {
    OffNextDressUpBtn();
    nextDressUpBtn->gameObject().SetActive(false);
    auto& makeUp = Required(nextMakeUpBtn, "nextMakeUpBtn");
    // Cleared first: a second dress-up before the make-up leaves one handler, so Story goes once.
    makeUp.onClick.RemoveAllListeners();
    makeUp.onClick.AddListener(Delegate<void()>(this, &UiController::OnNextMakeUpHandler));
}

void UiController::ShowMakeUpBtn() {
    auto& button = Required(nextMakeUpBtn, "nextMakeUpBtn");
    button.gameObject().SetActive(true);
    ScaleOf(button, "nextMakeUpBtn").Show();
    SetLook(button, nextStepDressUps[1]);
}

void UiController::HideMakeUpBtn() {
    auto& button = Required(nextMakeUpBtn, "nextMakeUpBtn");
    button.gameObject().SetActive(false);
    button.onClick.RemoveAllListeners();
}

void UiController::OnNextDressUpHandler() {
    HideDressUpBtn();
    EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::BtnClick, {"done_dressup", "user_click", "scr_dressup"});
    EventManager::TriggerEvent(GameEvents::MakeUp);
}

void UiController::OnNextMakeUpHandler() {
    EventManager::TriggerEvent(GameEvents::Story);
    EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::BtnClick, {"done_makeup", "user_click", "scr_dressup"});
    HideMakeUpBtn();
}

// ---- house and settings buttons ----

void UiController::OnHouseBtn() {
    auto& button = Required(houseBtn, "houseBtn");
    if (button.transform().childCount() > 0) button.transform().GetChild(0)->gameObject().SetActive(true);
    button.gameObject().SetActive(true);
    ScaleOf(button, "houseBtn").Show();
}

void UiController::OffHouseBtn() {
    StopTutorialHand();
    auto& button = Required(houseBtn, "houseBtn");
    if (button.transform().childCount() > 0) button.transform().GetChild(0)->gameObject().SetActive(false);
    button.gameObject().SetActive(false);
}

void UiController::OnSettingBtn() { Required(settingBtn, "settingBtn").gameObject().SetActive(true); }
void UiController::OffSettingBtn() { Required(settingBtn, "settingBtn").gameObject().SetActive(false); }

// ---- reward panel ----

void UiController::ShowRewardEndChapterHandler() {
    StopCoroutine(reveal_);
    reveal_ = StartCoroutine(RevealRewardPanel());
}

engine::Routine UiController::RevealRewardPanel() {
    Required(rewardPanelFade, "rewardPanelFade").Show();
    const float waits[3] = {0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 3; ++i) {
        co_await engine::WaitForSeconds(waits[i]);
        if (rewardEndChapterObjs[i]) rewardEndChapterObjs[i]->Show();
    }
}

void UiController::HideRewardEndChapterHandler() {
    // No piece may appear after the hide.
    StopCoroutine(reveal_);
    for (auto& piece : rewardEndChapterObjs) {
        if (!piece) continue;
        piece->Hide();
        piece->gameObject().SetActive(false);
    }
    Required(rewardPanelFade, "rewardPanelFade").Hide();
}

/*
 * Opens the game screen in a stepped test world, feeds UiController events, taps and direct calls,
 * and reads back what changed. The shared thread is the guard `isActiveAddScene`: while it is set,
 * a request to add a popup is dropped, and each popup frees it at its own moment. Because the
 * daily reward opens together with the screen and takes that guard, most tests close it first
 * through one helper. Results are read from the recorded bus lines, the handler counts of the
 * buttons, the loaded scenes and the visibility of objects. Many checks depend on the time stepped
 * since the last event, so moving a wait changes what is proved.
 */
#include "game/screens/UiController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/SortingLayers.h"
#include "content/data_assets/DataContent.h"
#include "content/foundation/AudioPlayerContent.h"
#include "content/foundation/FoundationContent.h"
#include "content/presentation/PresentationContent.h"
#include "content/screens/ScreensContent.h"
#include "content/tracking/AnalyticsContent.h"
#include "content/ui_kit/UiKitContent.h"
#include "game/ads/AdsManager.h"
#include "game/presentation/ParSystemCallMaster.h"
#include "game/presentation/ParticleController.h"
#include "game/screens/GetMoreCoinPopUpController.h"
#include "game/screens/SettingController.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace screenstest;

namespace {

// The game screen with its daily-reward popup closed, so the overlay takes taps.
UiController& OpenAndCloseDailyReward(GameScreen& s) {
    // Open() without an argument returns once the daily reward is loaded, so there is a popup for
    // CloseDailyReward to close. EXPECT is used because the ASSERT macros return without a value,
    // which a function returning a reference cannot do.
    UiController* ui = s.Open();
    EXPECT_TRUE(ui);
    EXPECT_TRUE(s.CloseDailyReward());
    return *ui;
}

// Counts the scenes by name because a plain loaded check gives the same answer for one copy and
// for two.
int ScenesNamed(const std::string& name) {
    int n = 0;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        if (SceneManager::GetSceneAt(i)->name() == name) ++n;
    return n;
}

// Takes the parents into account: an object whose own flag is on still counts as hidden inside an
// inactive panel. Tests that care about the object's own flag read activeSelf instead.
bool Shown(const Component& c) { return c.gameObject().activeInHierarchy(); }

}  // namespace

TEST(UiController, TheDailyRewardOpensWithTheScreenAndHoldsTheGuardUntil50msAfter) {
    GameScreen s;
    s.bus.WatchTracking(GameEvents::BtnClick);
    // With false the call returns before the daily reward has loaded, which is the stretch this
    // test needs to see; the guard is already set by then.
    UiController* ui = s.Open(false);
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->isActiveAddScene);
    int pressed = 0;
    // A second listener beside the controller's own. It counts presses that really arrive, so an
    // empty bus later means the request was dropped and not that the tap missed.
    ui->settingBtn->onClick.AddListener(Delegate<void()>(&pressed, [&] { ++pressed; }));

    // A tap on the settings button while the daily reward is still loading reaches the button
    // and is dropped.
    s.Tap(*ui->settingBtn);
    EXPECT_EQ(pressed, 1);
    // Fine steps from here, so that the 50 ms are seen to the frame.
    constexpr double dt = 0.002;
    // The 600 is a cap in frames. At 2 ms a frame that is 1.2 s of waiting, against 10 s at the
    // usual 60 frames per second.
    ASSERT_TRUE(s.world.RunUntil([] { return SceneManagerWrapper::IsSceneLoaded(SceneConst::DailyRewardScene); }, 600, dt));
    double loaded = Time::unscaledTimeAsDouble();
    // The two looks lie 10 ms either side of the 50 ms mark. A normal frame of about 16.7 ms could
    // overshoot either of them.
    s.world.RunUntilRealTime(loaded + 0.04, dt);
    ui->OnAddSceneById(0).Forget();
    EXPECT_TRUE(s.bus.lines.empty()) << "no button event while the guard holds, nor for the daily reward";

    // 10 ms past the hold, the same call that was dropped above now has to go through.
    s.world.RunUntilRealTime(loaded + 0.06, dt);
    EXPECT_FALSE(ui->isActiveAddScene);
    ui->OnAddSceneById(0).Forget();
    // The whole list is compared, so this also proves that the tap and the first call left no line
    // behind that was merely late.
    EXPECT_EQ(s.bus.lines, std::vector<std::string>{"BtnClick setting/use_click/scr_lobby"});
    EXPECT_TRUE(s.RunUntilLoaded(SceneConst::SettingScene));
    // One copy shows that the dropped requests were not queued and replayed after the guard was
    // freed.
    EXPECT_EQ(ScenesNamed(SceneConst::SettingScene), 1);
}

TEST(UiController, TheMoreCoinsPopupOpensOnceAndHoldsTheGuardUntilItCloses) {
    GameScreen s;
    s.bus.WatchTracking(GameEvents::ScreenShow);
    UiController& ui = OpenAndCloseDailyReward(s);

    // The first press takes the button's handler away: a second one in the same frame does nothing.
    ui.buyMoreCoinBtn->onClick.Invoke();
    ui.buyMoreCoinBtn->onClick.Invoke();
    // The same request by event instead of by button. It reaches the controller while the first
    // press holds the guard, so three requests in one frame still give one report and one scene.
    EventManager::TriggerEvent(GameEvents::OnBuyMoreCoin);
    EXPECT_EQ(s.bus.lines, std::vector<std::string>{"ScreenShow buy_more_coin/auto_show/"});
    ASSERT_TRUE(s.RunUntilLoaded(SceneConst::BuyMoreCoin));
    EXPECT_EQ(ScenesNamed(SceneConst::BuyMoreCoin), 1);

    // Far longer than the 50 ms after which the daily reward lets go: for this popup, having
    // loaded is not enough to free the guard.
    s.Seconds(1);
    EXPECT_TRUE(ui.isActiveAddScene) << "held for the whole time the popup is open";
    EventManager::TriggerEvent(GameEvents::OnBuyMoreCoin);
    // Id 0 is the settings popup. It is refused here because the guard is shared between the
    // popups, not kept per scene.
    ui.OnAddSceneById(0).Forget();
    s.Seconds(0.2);
    EXPECT_EQ(s.bus.lines.size(), 1u);
    EXPECT_FALSE(s.Loaded(SceneConst::SettingScene));

    // Raised by hand while the test has not closed the popup. Guard and button handler must both
    // be back when the call returns, without a frame in between.
    EventManager::TriggerEvent(GameEvents::OffBuyMoreCoin);
    EXPECT_FALSE(ui.isActiveAddScene);
    EXPECT_EQ(ui.buyMoreCoinBtn->onClick.Count(), 1);
    EventManager::TriggerEvent(GameEvents::OffBuyMoreCoin);
    EXPECT_EQ(ui.buyMoreCoinBtn->onClick.Count(), 1) << "re-arming twice leaves one handler";
}

TEST(UiController, AMoreCoinsRequestDuringThePopupsCloseOpensItAgainOnceTheOldOneHasGone) {
    GameScreen s;
    UiController& ui = OpenAndCloseDailyReward(s);
    EventManager::TriggerEvent(GameEvents::OnBuyMoreCoin);
    ASSERT_TRUE(s.RunUntilLoaded(SceneConst::BuyMoreCoin));
    // Gives the new scene a few frames to settle before its controller is looked up and closed.
    s.Seconds(0.2);
    Ref<GetMoreCoinPopUpController> old = s.Find<GetMoreCoinPopUpController>();
    ASSERT_TRUE(old);
    old->Close().Forget();  // the guard goes at once, the scene 50 ms later
    EXPECT_FALSE(ui.isActiveAddScene);
    // The old scene is still there at this moment. The guard is taken at once, while the new popup
    // has to wait until the old one is unloaded.
    EventManager::TriggerEvent(GameEvents::OnBuyMoreCoin);
    EXPECT_TRUE(ui.isActiveAddScene);
    // Loaded alone would be true for the old scene as well. The reference turns empty when the old
    // controller is destroyed, so both conditions together mean a new copy.
    ASSERT_TRUE(s.world.RunUntil([&] { return !old && s.Loaded(SceneConst::BuyMoreCoin); }, 600));
    s.Seconds(0.2);
    EXPECT_EQ(ScenesNamed(SceneConst::BuyMoreCoin), 1);
    EXPECT_TRUE(ui.isActiveAddScene) << "held while the new popup is open";
    // Part of the warning that a failed opening logs. Its absence shows that waiting for the old
    // scene was not mistaken for a failure.
    EXPECT_FALSE(s.world.LoggedWarning("did not open"));
    // Closes the second popup too, to show that the reopened one frees the guard in the same way
    // as the first.
    s.Find<GetMoreCoinPopUpController>()->Close().Forget();
    ASSERT_TRUE(s.RunUntilClosed(SceneConst::BuyMoreCoin));
    EXPECT_FALSE(ui.isActiveAddScene);
}

TEST(UiController, WithoutTheMoreCoinsSceneTheGuardIsFreedAndTheButtonArmedAgain) {
    // Content is registered piece by piece so that the game screen exists but its popup scenes do
    // not. Registering the popup scenes here would make both failures below disappear.
    GameScreen s(GameScreen::NoContent{});
    content::DefineSortingLayers();
    content::RegisterFoundation();
    content::RegisterAudioPlayer();
    content::RegisterDataCatalogs();
    content::RegisterUiKit();
    content::RegisterPresentation();
    content::RegisterAnalytics();
    content::RegisterScreenAssets();
    content::RegisterGamePlayScene();
    UiController* ui = s.Open(false);
    ASSERT_TRUE(ui);
    // Longer than the 50 ms hold, so the guard must be free again although no daily reward came
    // up.
    s.Seconds(0.2);
    EXPECT_TRUE(s.world.LoggedError("DailyReward"));
    EXPECT_FALSE(ui->isActiveAddScene) << "an unknown popup holds the guard only 50 ms";

    s.bus.WatchTracking(GameEvents::ScreenShow);
    ui->buyMoreCoinBtn->onClick.Invoke();
    EXPECT_FALSE(ui->isActiveAddScene) << "an unknown scene's add ends at once";
    // The press took the handler away before trying to open. A count of one means the failure path
    // put it back exactly once.
    EXPECT_EQ(ui->buyMoreCoinBtn->onClick.Count(), 1);
    EXPECT_TRUE(s.world.LoggedWarning("more-coins popup did not open"));
    ui->buyMoreCoinBtn->onClick.Invoke();
    // The ScreenShow line is written for a press even when the popup fails to open, so two lines
    // prove that the second press found a handler.
    EXPECT_EQ(s.bus.lines.size(), 2u) << "the button works again";
}

TEST(UiController, TheRewardPanelHiddenEarlyShowsNoLaterPiece) {
    GameScreen s;
    UiController& ui = OpenAndCloseDailyReward(s);
    auto& pieces = ui.rewardEndChapterObjs;
    GameObject& panel = ui.rewardPanelFade->gameObject();
    EXPECT_FALSE(panel.activeSelf());
    for (auto& p : pieces) EXPECT_FALSE(Shown(*p));

    EventManager::TriggerEvent(GameEvents::OnReward);
    EXPECT_TRUE(panel.activeSelf()) << "the panel fades in at once";
    // Between the first piece at 0.2 s and the second at 0.5 s.
    s.Seconds(0.25);
    EXPECT_TRUE(Shown(*pieces[0]));
    EXPECT_FALSE(Shown(*pieces[1]));
    // Brings the time to about 0.3 s, so the panel is hidden with two pieces still to come.
    s.Seconds(0.05);
    EventManager::TriggerEvent(GameEvents::OffReward);
    bool laterShown = false;
    // 90 frames are 1.5 s, well past the 0.9 s at which the last piece would have appeared.
    for (int i = 0; i < 90; ++i) {
        s.world.Step();
        // Collected over the frames instead of checked at the end, so a piece that shows for a
        // single frame is caught. The first piece is included: it was visible and must be gone by
        // the first step.
        laterShown = laterShown || Shown(*pieces[0]) || Shown(*pieces[1]) || Shown(*pieces[2]);
    }
    EXPECT_FALSE(laterShown);
    EXPECT_TRUE(panel.activeSelf()) << "the panel stays active";
    auto* group = panel.GetComponent<CanvasGroup>();
    // Since the panel stays active, it must be fully transparent and let taps through, or it would
    // cover the screen unseen.
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_NEAR(group->alpha, 0, 1e-4);

    // The whole reveal: the pieces at 0.2, 0.5 and 0.9 s.
    EventManager::TriggerEvent(GameEvents::OnReward);
    // One sample lies 50 ms before the first piece, the others 50 ms after each piece's time. That
    // leaves room for about three frames of rounding.
    const struct { double at; bool shown[3]; } expected[] = {
        {0.15, {false, false, false}}, {0.25, {true, false, false}}, {0.55, {true, true, false}}, {0.95, {true, true, true}}};
    // Read straight after the event with no frame between, so it is the moment the reveal began.
    double start = Time::timeAsDouble();
    for (auto& e : expected) {
        // Runs to an absolute time counted from the start; adding up separate waits would also add
        // up their frame rounding.
        s.world.RunUntilGameTime(start + e.at);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(*pieces[i]), e.shown[i]) << "piece " << i << " at " << e.at;
    }
}

TEST(UiController, DoneButtonsArePressableExactlyWhenTheyHaveAHandler) {
    GameScreen s;
    // These are the events the two done buttons raise. Recording them on the same bus as the
    // clicks makes their order visible.
    for (auto e : {GameEvents::MakeUp, GameEvents::Story}) s.bus.Watch(e);
    s.bus.WatchTracking(GameEvents::BtnClick);
    UiController& ui = OpenAndCloseDailyReward(s);
    engine::Button& dressUp = *ui.nextDressUpBtn;
    engine::Button& makeUp = *ui.nextMakeUpBtn;
    s.bus.Clear();

    // Showing the button does not arm it. Look 0 stands for no handler and look 1 for one, and the
    // two must change together.
    EventManager::TriggerEvent(GameEvents::ShowDressUpBtn);
    s.Seconds(0.5);
    EXPECT_TRUE(Shown(dressUp));
    EXPECT_EQ(dressUp.image()->sprite, ui.nextStepDressUps[0]);
    s.Tap(dressUp);
    EXPECT_TRUE(s.bus.lines.empty()) << "look 0: the press is taken and does nothing";

    // Arming three times and disarming once must end with no handler; the Off below would leave
    // two behind if each raise had added its own.
    for (int i = 0; i < 3; ++i) EventManager::TriggerEvent(GameEvents::OnNextDressUpBtn);
    EXPECT_EQ(dressUp.image()->sprite, ui.nextStepDressUps[1]);
    EventManager::TriggerEvent(GameEvents::OffNextDressUpBtn);
    EXPECT_EQ(dressUp.image()->sprite, ui.nextStepDressUps[0]);
    EXPECT_EQ(dressUp.onClick.Count(), 0);
    EventManager::TriggerEvent(GameEvents::OnNextDressUpBtn);
    EventManager::TriggerEvent(GameEvents::OnNextDressUpBtn);
    EXPECT_EQ(dressUp.onClick.Count(), 1);

    // One press does four things: reports, raises MakeUp, hides and disarms this button, and arms
    // the make-up button without showing it.
    s.Tap(dressUp);
    EXPECT_EQ(s.bus.lines, (std::vector<std::string>{"BtnClick done_dressup/user_click/scr_dressup", "MakeUp"}));
    EXPECT_FALSE(Shown(dressUp));
    EXPECT_EQ(dressUp.onClick.Count(), 0);
    EXPECT_FALSE(Shown(makeUp)) << "armed, still hidden";
    EXPECT_EQ(makeUp.onClick.Count(), 1);

    EventManager::TriggerEvent(GameEvents::ShowMakeUpBtn);
    s.Seconds(0.5);
    EXPECT_TRUE(Shown(makeUp));
    // The make-up button takes its looks from the dress-up list as well. It shows look 1 at once
    // because it was armed before it became visible.
    EXPECT_EQ(makeUp.image()->sprite, ui.nextStepDressUps[1]);
    s.bus.Clear();
    s.Tap(makeUp);
    // The order is the reverse of the dress-up button: here the step event comes first and the
    // click report second.
    EXPECT_EQ(s.bus.lines, (std::vector<std::string>{"Story", "BtnClick done_makeup/user_click/scr_dressup"}));
    EXPECT_FALSE(Shown(makeUp));
    EXPECT_EQ(makeUp.onClick.Count(), 0);
}

TEST(UiController, ASecondDressUpBeforeTheMakeUpLeavesTheMakeUpButtonOneHandler) {
    GameScreen s;
    s.bus.Watch(GameEvents::Story);
    UiController& ui = OpenAndCloseDailyReward(s);
    engine::Button& dressUp = *ui.nextDressUpBtn;
    // A masked outfit skips the make-up: the dress-up comes round again before it.
    for (int round = 0; round < 2; ++round) {
        EventManager::TriggerEvent(GameEvents::ShowDressUpBtn);
        EventManager::TriggerEvent(GameEvents::OnNextDressUpBtn);
        s.Seconds(0.5);
        s.Tap(dressUp);
    }
    // Each round's tap arms the make-up button, so it was armed twice without a press in between.
    EXPECT_EQ(ui.nextMakeUpBtn->onClick.Count(), 1);
    EventManager::TriggerEvent(GameEvents::ShowMakeUpBtn);
    s.Seconds(0.5);
    s.bus.Clear();
    s.Tap(*ui.nextMakeUpBtn);
    // The count that matters to the game: a second handler would raise Story twice for one tap and
    // skip a step.
    EXPECT_EQ(s.bus.Count("Story"), 1);
}

TEST(UiController, EachPopupAsksForItsCollapsibleBannerWhenItCloses) {
    // The placement serves as trace label and as the end of the expected text: close_setting
    // becomes collapsible_banner_close_setting.
    const struct Case {
        const char* placement;
        std::function<void(GameScreen&, UiController&)> openAndClose;
    } cases[] = {
        {"close_daily_reward", [](GameScreen& s, UiController&) { EXPECT_TRUE(s.CloseDailyReward()); }},
        {"close_setting",
         [](GameScreen& s, UiController& ui) {
             ui.OnAddSceneById(0).Forget();
             // A failing ASSERT inside a lambda leaves only the lambda. The loop below then goes
             // on and fails at its own wait for the placement.
             ASSERT_TRUE(s.RunUntilLoaded(SceneConst::SettingScene));
             s.Seconds(1.2);  // the close button works from 1.1 s
             s.Find<SettingController>()->closeBtn->onClick.Invoke();
             ASSERT_TRUE(s.RunUntilClosed(SceneConst::SettingScene));
         }},
        {"close_buy_more_coin",
         [](GameScreen& s, UiController&) {
             EventManager::TriggerEvent(GameEvents::OnBuyMoreCoin);
             ASSERT_TRUE(s.RunUntilLoaded(SceneConst::BuyMoreCoin));
             s.Seconds(0.2);
             s.Find<GetMoreCoinPopUpController>()->close->onClick.Invoke();
             ASSERT_TRUE(s.RunUntilClosed(SceneConst::BuyMoreCoin));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        // A new screen with ads for each case, so no request from the case before can fill the
        // placement.
        GameScreenWithAds s;
        UiController* ui = s.Open();
        ASSERT_TRUE(ui);
        AdsManager& ads = *s.manager;
        // The daily-reward case keeps its popup open, because closing it is the very thing it
        // tests. The others must get it out of the way to be able to open theirs.
        if (std::string(c.placement) != "close_daily_reward") {
            // Closed before the collapsible slot is set up; its request has passed.
            ASSERT_TRUE(s.CloseDailyReward());
            s.Seconds(3.5);
        }
        ads.UseAdmobCollapsibleBanner({}, 0.3f);
        // Starts from a settled state: the collapsible banner is in place, its interval has passed
        // and none is on screen. The cap of 6000 frames is 100 s.
        ASSERT_TRUE(s.world.RunUntil([&] {
            return ads.collapsibleBanner.IsCollapsible() && ads.doneCollapsibleBannerInterval && !ads.IsShowingCollapsibleBanner();
        }, 6000));
        // Emptied right before the popup is used, so any text found afterwards was written by this
        // opening and closing.
        ads.collapsibleBanner.placement.clear();
        c.openAndClose(s, *ui);
        ASSERT_TRUE(s.world.RunUntil([&] { return !ads.collapsibleBanner.placement.empty(); }, 600));
        EXPECT_EQ(ads.collapsibleBanner.placement, std::string("collapsible_banner_") + c.placement);
    }
}

TEST(UiController, NextAndTapAnywhereRaiseNextStepBeforeTheyHide) {
    GameScreen s;
    UiController& ui = OpenAndCloseDailyReward(s);
    std::vector<std::string> seen;
    // Owned by the screen: the bus outlives the test and never calls it after.
    EventManager::RegisterEvent(GameEvents::NextStep, Delegate<void()>(&ui, [&] {
        // Runs in the middle of the press and notes what is visible at that moment. Hiding a
        // button before raising NextStep would turn its "shown" into "hidden".
        seen.push_back(std::string("next ") + (Shown(*ui.nextStepBtn) ? "shown" : "hidden") + " tut " +
                       (Shown(*ui.nextClickTutBtn) ? "shown" : "hidden"));
    }));

    EventManager::TriggerEvent(GameEvents::OnNextBtn);
    s.Seconds(0.5);
    ASSERT_TRUE(Shown(*ui.nextStepBtn));
    // Raises that no handler hears: the button stays.
    for (auto e : {GameEvents::OffNextBtn, GameEvents::HideDressUpBtn, GameEvents::HideMakeUpBtn}) EventManager::TriggerEvent(e);
    EXPECT_TRUE(Shown(*ui.nextStepBtn));
    s.Tap(*ui.nextStepBtn);
    EXPECT_FALSE(Shown(*ui.nextStepBtn));

    EventManager::TriggerEvent(GameEvents::OnTutBtn);
    s.world.Step();
    // A point away from any particular button works because the tutorial button takes taps across
    // the screen.
    s.TapAt({40, 40});  // anywhere
    EXPECT_FALSE(Shown(*ui.nextClickTutBtn));
    EXPECT_EQ(seen, (std::vector<std::string>{"next shown tut hidden", "next hidden tut shown"}));
}

TEST(UiController, ShowAndHideHandlersByEvent) {
    GameScreen s;
    UiController& ui = OpenAndCloseDailyReward(s);
    // The badge is found by position: it must stay the first child of the house button.
    GameObject& badge = ui.houseBtn->transform().GetChild(0)->gameObject();
    // The rows run in order on one screen and build on each other: the mask goes on before it goes
    // off, and the setting button, visible at the start, goes off first. OnHouseBtn and
    // OffHouseBtn are raised twice, once for each object checked.
    const struct {
        GameEvents event;
        GameObject* object;
        bool active;
    } cases[] = {
        {GameEvents::OnMask, &ui.mask->gameObject(), true},         {GameEvents::OffMask, &ui.mask->gameObject(), false},
        {GameEvents::OnTutBtn, &ui.nextClickTutBtn->gameObject(), true},
        {GameEvents::OffTutBtn, &ui.nextClickTutBtn->gameObject(), false},
        {GameEvents::OnHouseBtn, &ui.houseBtn->gameObject(), true}, {GameEvents::OnHouseBtn, &badge, true},
        {GameEvents::OffHouseBtn, &ui.houseBtn->gameObject(), false}, {GameEvents::OffHouseBtn, &badge, false},
        {GameEvents::OffSettingBtn, &ui.settingBtn->gameObject(), false},
        {GameEvents::OnSettingBtn, &ui.settingBtn->gameObject(), true},
        {GameEvents::OnNextBtn, &ui.nextStepBtn->gameObject(), true},
    };
    for (auto& c : cases) {
        EventManager::TriggerEvent(c.event);
        EXPECT_EQ(c.object->activeSelf(), c.active) << ToText(c.event) << " on " << c.object->name;
    }
}

TEST(UiController, TheDesignHouseIdHidesTheButtonsFirstAndAnUnknownSceneOnlyHoldsTheGuard) {
    GameScreen s;
    UiController& ui = OpenAndCloseDailyReward(s);
    // Brings up the house and next buttons first; otherwise finding them hidden below would prove
    // nothing.
    EventManager::TriggerEvent(GameEvents::OnHouseBtn);
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
    s.world.Step();

    ui.OnAddSceneById(3).Forget();
    // No frame has been stepped since the call, so the buttons are hidden before the scene begins
    // to show.
    EXPECT_FALSE(Shown(*ui.houseBtn));
    EXPECT_FALSE(Shown(*ui.nextStepBtn));
    EXPECT_FALSE(Shown(*ui.settingBtn));
    EXPECT_TRUE(ui.isActiveAddScene);
    s.Seconds(0.1);
    EXPECT_TRUE(s.Loaded(SceneConst::DesignHouse));
    EXPECT_FALSE(ui.isActiveAddScene);

    // An id without a popup still takes the guard at once and gives it back after the short hold,
    // so a wrong id cannot block later popups for good.
    ui.OnAddSceneById(7).Forget();  // no such popup
    EXPECT_TRUE(ui.isActiveAddScene);
    s.Seconds(0.1);
    EXPECT_FALSE(ui.isActiveAddScene);
}

TEST(UiController, EveryTapPlaysTheTouchParticleUnderTheFingerPopupsIncluded) {
    GameScreen s;
    UiController* ui = s.Open();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->transform().position(), Vector3::zero());
    // Live touch particles are counted in the pool of effect 4. There is no holder until the
    // effect has been played once, which counts as zero.
    auto touches = [] {
        auto holder = Okv::Effect::ParSystemCallMaster::Instance().FindHolder(ParticleController::Instance()->GetParticleById(4));
        return holder ? static_cast<int>(holder->pool.ListCurrent().size()) : 0;
    };
    ASSERT_TRUE(s.Loaded(SceneConst::DailyRewardScene));
    Vector2 onPopup{270, 480};
    // The daily reward is still open, so this tap lands on the popup and not on the game screen
    // below it.
    s.TapAt(onPopup);
    s.TapAt({30, 900});
    EXPECT_EQ(touches(), 2);
    auto holder = Okv::Effect::ParSystemCallMaster::Instance().FindHolder(ParticleController::Instance()->GetParticleById(4));
    // Turns the tapped screen point into the world with the main camera. Only x and y are
    // compared, so the depth given here is not part of the check.
    Vector3 expected = Camera::main()->ScreenToWorldPoint({onPopup.x, onPopup.y, 20});
    Vector3 first = holder->pool.ListCurrent()[0]->transform().position();
    EXPECT_NEAR(first.x, expected.x, 1e-3);
    EXPECT_NEAR(first.y, expected.y, 1e-3);
}

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "game/ads/AdsManager.h"
#include "services/common/AdViews.h"
#include "services/connectivity/Connectivity.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using adstest::InterAnswers;
using adstest::owner;
using services::FullScreenAdOverlay;
using R = InterAdCloseReason;

// Counts how often a rewarded request paid, and when.
struct Rewards {
    std::vector<double> at;
    engine::Action Handler() {
        return engine::Action(&owner, [this] { at.push_back(engine::Time::unscaledTimeAsDouble()); });
    }
};

std::string OverlayFormat() {
    auto* overlay = FullScreenAdOverlay::Current();
    return overlay ? overlay->spec().network + " " + overlay->spec().format : "";
}

// ---- interstitials ----

TEST_F(AdsTest, TheStartHoldRefusesAnInterstitialBefore25sEvenWhenOneIsLoaded) {
    StartNetworks();
    RunTo(10);
    ASSERT_TRUE(InterReady());
    InterAnswers answers;
    manager->ShowInterAds("end_dressup", answers.Handler());
    EXPECT_EQ(answers.reasons, std::vector<R>{R::Interval}) << "answered before the call returned";
    EXPECT_EQ(FullScreenAdOverlay::Current(), nullptr);

    RunTo(25.1);
    manager->ShowInterAds("end_dressup", answers.Handler());
    EXPECT_EQ(answers.reasons.size(), 1u) << "a shown ad answers when it closes";
    Step();
    EXPECT_EQ(OverlayFormat(), "AppLovin MAX Interstitial");
    EXPECT_EQ(manager->interAdsPlacement, "end_dressup");
    CloseAd();
    EXPECT_EQ(answers.reasons, (std::vector<R>{R::Interval, R::ShowSucceeded}));
}

TEST_F(AdsTest, AfterAnInterstitialClosesTheNextWaitsItsIntervalFromTheClose) {
    StartNetworks();
    manager->interAdsInterval = 30;
    RunTo(40);
    InterAnswers answers;
    std::vector<std::string> closed;
    AdsManager::OnInterstitialAdClosed +=
        engine::Delegate<void(std::string)>(&owner, [&](std::string p) { closed.push_back(p); });
    manager->ShowInterAds("x1_coin", answers.Handler());
    RunTo(50);
    CloseAd();
    EXPECT_EQ(answers.reasons, std::vector<R>{R::ShowSucceeded});
    EXPECT_EQ(closed, std::vector<std::string>{"x1_coin"});
    ASSERT_TRUE(Until([&] { return InterReady(); })) << "the next one loads at once";

    RunTo(79.9);
    manager->ShowInterAds("x1_coin", answers.Handler());
    EXPECT_EQ(answers.reasons.back(), R::Interval);
    RunTo(80.1);
    manager->ShowInterAds("x1_coin", answers.Handler());
    Step();
    EXPECT_NE(FullScreenAdOverlay::Current(), nullptr) << "open again 30 s after the close";
}

TEST_F(AdsTest, TheStartHoldEndsAt25sEvenWhileALongerRewardedCooldownRuns) {
    StartNetworks();
    manager->interAfterRewardedCooldown = 20;
    ASSERT_TRUE(Until([&] { return RewardReady() && InterReady(); }));
    manager->ShowRewardAds("x3_coin", {});
    RunTo(10);
    CloseAd();
    InterAnswers answers;
    RunTo(24.9);
    manager->ShowInterAds("x1_coin", answers.Handler());
    EXPECT_EQ(answers.reasons, std::vector<R>{R::Interval});
    RunTo(25.1);
    manager->ShowInterAds("x1_coin", answers.Handler());
    Step();
    EXPECT_EQ(OverlayFormat(), "AppLovin MAX Interstitial") << "the cooldown would last until 30 s";
}

TEST_F(AdsTest, AFailedDisplayAnswersShowFailedAndTheNextIsAllowedAnIntervalLater) {
    PatchFormat("max", "interstitial", {{"displayFails", true}});
    StartNetworks();
    manager->interAdsInterval = 12;
    RunTo(26);
    InterAnswers answers;
    manager->ShowInterAds("end_dressup", answers.Handler());
    ASSERT_TRUE(Until([&] { return !answers.reasons.empty(); }, 1));
    EXPECT_EQ(answers.reasons, std::vector<R>{R::ShowFailed});
    EXPECT_EQ(log.Count("INTER: try to load inter: Applovin"), 2) << "it loads again at once";
    double failedAt = Now();

    PatchFormat("max", "interstitial", {{"displayFails", false}});
    ASSERT_TRUE(Until([&] { return InterReady(); }));
    manager->ShowInterAds("end_dressup", answers.Handler());
    EXPECT_EQ(answers.reasons.back(), R::Interval);
    RunTo(failedAt + 12.1);
    manager->ShowInterAds("end_dressup", answers.Handler());
    Step();
    EXPECT_NE(FullScreenAdOverlay::Current(), nullptr) << "interstitials are not blocked for the rest of the run";
}

TEST_F(AdsTest, EveryRefusalAnswersAtOnceAndTheSwitchesOnlyMatterWhenAnAdIsLoaded) {
    InterAnswers answers;
    manager->SetRemovedAds(true);
    manager->ShowInterAds("a", answers.Handler());
    manager->ShowInterAds("a");  // no callback: nothing to answer
    StartNetworks();
    ASSERT_TRUE(Until([&] { return InterReady(); }));
    RunTo(26);
    manager->ShowInterAds("a", answers.Handler());
    manager->SetRemovedAds(false);
    manager->SetAdsEnabled(false);
    manager->ShowInterAds("a", answers.Handler());
    EXPECT_EQ(answers.reasons, (std::vector<R>{R::Unloaded, R::None, R::None}));
    EXPECT_EQ(FullScreenAdOverlay::Current(), nullptr);
}

// ---- rewarded ads ----

TEST_F(AdsTest, AnAppLovinRewardPaysOnceAQuarterSecondAfterTheRewardEvent) {
    PatchFormat("max", "rewarded", {{"rewardAfter", 2.0}});
    StartNetworks();
    ASSERT_TRUE(Until([&] { return RewardReady(); }));
    std::vector<bool> states;
    AdsManager::OnRewardedAdStateChanged += engine::Delegate<void(bool)>(&owner, [&](bool s) { states.push_back(s); });
    Rewards rewards;
    manager->ShowRewardAds("x3_coin", rewards.Handler());
    EXPECT_EQ(states, std::vector<bool>{false});
    double shownAt = Now();
    Seconds(4);
    ASSERT_EQ(rewards.at.size(), 1u);
    EXPECT_NEAR(rewards.at[0] - shownAt, 2.25, 0.05);
    CloseAd();
    Seconds(2);
    EXPECT_EQ(rewards.at.size(), 1u);
    EXPECT_EQ(manager->rewardAdsPlacement, "x3_coin");
}

TEST_F(AdsTest, ARewardedAdClosedEarlyPaysNothingAndLoadsAgain) {
    StartNetworks();
    ASSERT_TRUE(Until([&] { return RewardReady(); }));
    Rewards rewards;
    std::vector<std::string> closed;
    AdsManager::OnRewardedAdClosed += engine::Delegate<void(std::string)>(&owner, [&](std::string p) { closed.push_back(p); });
    manager->ShowRewardAds("Get_coin", rewards.Handler());
    Seconds(1);
    CloseAd();
    EXPECT_EQ(closed, std::vector<std::string>{"Get_coin"});
    EXPECT_EQ(log.Count("REWARD: try to load reward: Applovin"), 2);
    EXPECT_EQ(manager->rewardedAdsRequestState, AdsManager::RewardedAdsRequestState::Requested)
        << "back from None to a load in flight";
    ASSERT_TRUE(Until([&] { return RewardReady(); }));
    EXPECT_EQ(manager->rewardedAdsRequestState, AdsManager::RewardedAdsRequestState::Succeeded);
    Seconds(10);
    EXPECT_TRUE(rewards.at.empty());
}

TEST_F(AdsTest, NoRewardedAdReadyRaisesTheCauseByReachability) {
    int loading = 0, noInternet = 0;
    AdsManager::OnRewardedAdsNotReadyCauseLoading += engine::Action(&owner, [&] { ++loading; });
    AdsManager::OnRewardedAdsNotReadyCauseNoInternet += engine::Action(&owner, [&] { ++noInternet; });
    Rewards rewards;
    services::Connectivity::SetReachability(services::NetworkReachability::ReachableViaCarrierDataNetwork);
    manager->ShowRewardAds("Daily_Reward", rewards.Handler());
    services::Connectivity::SetReachability(services::NetworkReachability::NotReachable);
    manager->ShowRewardAds("Daily_Reward", rewards.Handler());
    services::Connectivity::SetReachability(std::nullopt);
    EXPECT_EQ(loading, 1);
    EXPECT_EQ(noInternet, 1);
    EXPECT_EQ(log.Count("REWARD: try"), 0) << "no load starts on this path";
    EXPECT_TRUE(rewards.at.empty());
}

TEST_F(AdsTest, AnAdmobRewardPaysAtOnceAndItsCloseStartsACooldownLeavingTheIntervalAlone) {
    PatchFormat("admob", "rewarded", {{"rewardAfter", 1.0}});
    manager->SetAdmobRewardIdChain({"reward-unit"}, 1);
    StartNetworks();
    manager->interAdsInterval = 40;
    manager->interAfterRewardedCooldown = 20;
    ASSERT_TRUE(Until([&] { return manager->admobRewardedAd && InterReady(); }));
    RunTo(30);
    Rewards rewards;
    manager->ShowRewardAds("x3_coin", rewards.Handler());
    Step();
    EXPECT_EQ(OverlayFormat(), "AdMob Rewarded") << "AdMob first";
    double shownAt = Now();
    ASSERT_TRUE(Until([&] { return !rewards.at.empty(); }, 3));
    EXPECT_NEAR(rewards.at[0] - shownAt, 1.0, 0.05) << "no quarter-second delay on this network";
    CloseAd();
    double closedAt = Now();
    EXPECT_EQ(manager->admobRewardedAd, nullptr) << "dropped, then loaded again";
    EXPECT_FLOAT_EQ(manager->interAdsInterval, 40) << "the interstitial interval keeps its value";

    InterAnswers answers;
    manager->ShowInterAds("x1_coin", answers.Handler());
    EXPECT_EQ(answers.reasons, std::vector<R>{R::Interval}) << "a cooldown runs after the close";
    RunTo(closedAt + 20.1);
    manager->ShowInterAds("x1_coin", answers.Handler());
    Step();
    EXPECT_EQ(OverlayFormat(), "AppLovin MAX Interstitial");
}

// ---- app-open ads ----

TEST_F(AdsTest, AResumeRightAfterAnInterstitialMeetsTheLock) {
    StartNetworks();
    ASSERT_TRUE(Until([&] { return InterReady() && AppOpenReady(); }));
    RunTo(26);
    manager->ShowInterAds("end_dressup");
    Seconds(10);
    EXPECT_EQ(manager->blockAppOpenAd, 1) << "game time stood still under the ad";
    CloseAd();  // the close sends the resume notice first
    EXPECT_EQ(FullScreenAdOverlay::Current(), nullptr) << "no app-open ad on resume";
    EXPECT_FALSE(manager->IsAppOpenAdsAvailable());
    double gameAt = GameNow();
    ASSERT_TRUE(Until([&] { return manager->blockAppOpenAd == 0; }, 10));
    EXPECT_NEAR(GameNow() - gameAt, 5, 0.1);
    EXPECT_TRUE(manager->IsAppOpenAdsAvailable());
    EXPECT_EQ(manager->appopenAdsPlacement, "app_paused");
}

TEST_F(AdsTest, AnAppOpenAdShownOnResumeLocksTheNextForFiveSecondsAndReloadsTenSecondsLater) {
    StartNetworks();
    ASSERT_TRUE(Until([&] { return AppOpenReady(); }));
    std::vector<std::string> shows, closes;
    AdsManager::OnAppOpenAdReadyToShow += engine::Delegate<void(std::string)>(&owner, [&](std::string p) { shows.push_back(p); });
    AdsManager::OnAppOpenAdClosed += engine::Delegate<void(std::string)>(&owner, [&](std::string p) { closes.push_back(p); });
    EXPECT_TRUE(manager->ShowAppOpenAds());
    Step(2);
    EXPECT_TRUE(manager->IsShowingAppOpenAds());
    EXPECT_FALSE(manager->ShowAppOpenAds()) << "one is on screen";
    CloseAd();
    EXPECT_EQ(shows, std::vector<std::string>{"app_open"}) << "the first of a run carries app_open";
    EXPECT_EQ(closes, std::vector<std::string>{"app_paused"}) << "the pause under the ad renamed it";
    EXPECT_FALSE(manager->IsShowingAppOpenAds());
    EXPECT_EQ(manager->blockAppOpenAd, 1);
    double closedAt = Now();
    ASSERT_TRUE(Until([&] { return log.Count("APP_OPEN: try to load appopen: Applovin") == 2; }, 12));
    EXPECT_NEAR(Now() - closedAt, 10, 0.1);
}

TEST_F(AdsTest, AnAppOpenAdTwoHoursOldIsRefusedDroppedAndReloaded) {
    manager->SetAdmobAppOpenIdChain({"open-unit"}, 1);
    StartNetworks();
    ASSERT_TRUE(Until([&] { return manager->appOpenAd != nullptr; }));
    adstest::AdsTest::AdvanceCalendar(std::chrono::hours(2));
    EXPECT_FALSE(manager->ShowAppOpenAds());
    EXPECT_EQ(manager->appOpenAd, nullptr);
    EXPECT_EQ(log.Count("APP_OPEN: try to load app open: AdMob, open-unit"), 2);
    ASSERT_TRUE(Until([&] { return manager->appOpenAd != nullptr; }));
    adstest::AdsTest::AdvanceCalendar(std::chrono::hours(2) - std::chrono::seconds(30));
    EXPECT_TRUE(manager->ShowAppOpenAds()) << "a fresh load resets the age";
    Step(2);
    EXPECT_EQ(OverlayFormat(), "AdMob App open");
}

TEST_F(AdsTest, AnAppLovinAppOpenAdTwoHoursOldIsReplacedAndTheFreshOneShows) {
    StartNetworks();
    ASSERT_TRUE(Until([&] { return AppOpenReady(); }));
    adstest::AdsTest::AdvanceCalendar(std::chrono::hours(2) - std::chrono::seconds(5));
    EXPECT_TRUE(manager->IsAppOpenAdsAvailable());
    adstest::AdsTest::AdvanceCalendar(std::chrono::seconds(5));
    EXPECT_FALSE(manager->ShowAppOpenAds());
    Step(2);
    EXPECT_EQ(FullScreenAdOverlay::Current(), nullptr) << "the expired ad is not shown";
    ASSERT_TRUE(Until([&] { return log.Count("APP_OPEN: app open loaed: Applovin") == 2; }, 10)) << "a fresh one came";
    adstest::AdsTest::AdvanceCalendar(std::chrono::hours(2) - std::chrono::seconds(30));
    EXPECT_TRUE(manager->ShowAppOpenAds()) << "its age counts from its own load";
    Step(2);
    EXPECT_EQ(OverlayFormat(), "AppLovin MAX App open");
    CloseAd();

    // Every later expiry is mended the same way: one request in each two hours shows.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Until([&] { return AppOpenReady() && manager->blockAppOpenAd == 0; }, 30)) << round;
        adstest::AdsTest::AdvanceCalendar(std::chrono::hours(2));
        EXPECT_FALSE(manager->ShowAppOpenAds()) << round;
        ASSERT_TRUE(Until([&] { return manager->ShowAppOpenAds(); }, 10)) << round;
        Step(2);
        EXPECT_EQ(OverlayFormat(), "AppLovin MAX App open") << round;
        CloseAd();
    }
}

TEST_F(AdsTest, WithAdsTurnedOffAppOpenAnswersFalseAndInterstitialsNone) {
    StartNetworks();
    ASSERT_TRUE(Until([&] { return AppOpenReady() && InterReady(); }));
    RunTo(26);
    manager->SetRemovedAds(true);
    EXPECT_FALSE(manager->ShowAppOpenAds());
    EXPECT_FALSE(manager->IsAppOpenAdsAvailable());
    InterAnswers answers;
    manager->ShowInterAds("x1_coin", answers.Handler());
    EXPECT_EQ(answers.reasons, std::vector<R>{R::None});

    // Disabled is another switch: app-open ads do not read it when asked to show.
    manager->SetRemovedAds(false);
    manager->SetAdsEnabled(false);
    EXPECT_FALSE(manager->IsAppOpenAdsAvailable());
    EXPECT_TRUE(manager->ShowAppOpenAds());
}

TEST_F(AdsTest, RewardedAdsShowWithAdsTurnedOff) {
    StartNetworks();
    ASSERT_TRUE(Until([&] { return RewardReady(); }));
    manager->SetRemovedAds(true);
    manager->SetAdsEnabled(false);
    Rewards rewards;
    manager->ShowRewardAds("x3_coin", rewards.Handler());
    Step();
    EXPECT_EQ(OverlayFormat(), "AppLovin MAX Rewarded");
}

TEST_F(AdsTest, LocksOverlapByCountingInGameTime) {
    manager->LockAppOpenAds(2);
    Seconds(1);
    manager->LockAppOpenAds(2);
    EXPECT_EQ(manager->blockAppOpenAd, 2);
    Seconds(1.1);
    EXPECT_EQ(manager->blockAppOpenAd, 1);
    engine::Time::timeScale = 0;
    Seconds(5);
    EXPECT_EQ(manager->blockAppOpenAd, 1) << "locks count game time";
    engine::Time::timeScale = 1;
    Seconds(1);
    EXPECT_EQ(manager->blockAppOpenAd, 0);
}

TEST_F(AdsTest, FullScreenCallbacksReachGameCodeOnTheMainThread) {
    StartNetworks();
    ASSERT_TRUE(Until([&] { return InterReady(); }));
    RunTo(26);
    bool onMain = false;
    manager->ShowInterAds("x1_coin", engine::Delegate<void(R)>(&owner, [&](R) {
                              onMain = engine::MainThread::IsMainThread();
                          }));
    Step();
    CloseAd();
    EXPECT_TRUE(onMain);
}

TEST_F(AdsTest, TheSameFlowHoldsWhenTheNetworksAnswerOnTheMainThread) {
    Patch({{"max", {{"callbackThread", "main"}}}, {"admob", {{"callbackThread", "main"}}}});
    manager->SetAdmobRewardIdChain({"reward-unit"}, 1);
    StartNetworks();
    ASSERT_TRUE(Until([&] { return InterReady() && manager->admobRewardedAd; }));
    RunTo(26);
    InterAnswers answers;
    manager->ShowInterAds("x1_coin", answers.Handler());
    Step();
    CloseAd();
    EXPECT_EQ(answers.reasons, std::vector<R>{R::ShowSucceeded});
    ASSERT_TRUE(Until([&] { return InterReady(); }));
    EXPECT_EQ(manager->interRetryAttempt, 0);
}

}  // namespace

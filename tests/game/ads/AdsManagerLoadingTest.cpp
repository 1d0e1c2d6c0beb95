#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "game/ads/AdmobIdChain.h"
#include "game/ads/AdsManager.h"
#include "services/admob/MobileAds.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using adstest::Gaps;
using adstest::owner;

constexpr const char* kTryInterMax = "INTER: try to load inter: Applovin";
constexpr const char* kTryInterAdmob = "INTER: try to load inter: AdMob, ";

// ---- the id chain ----

TEST(AdmobIdChain, GoesFromTheLastIdToTheFirstAndStaysThereUntilReset) {
    AdmobIdChain chain({"a", "b", "c"}, 0.5f);
    EXPECT_FLOAT_EQ(chain.reloadDelayed, 0.5f);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(chain.GetId());
        chain.Next();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "b", "a", "a"}));
    EXPECT_TRUE(chain.IsBottom());
    chain.Reset();
    EXPECT_EQ(chain.GetId(), "c");
    EXPECT_FALSE(chain.IsBottom());

    AdmobIdChain one("x");
    EXPECT_EQ(one.GetId(), "x");
    EXPECT_TRUE(one.IsBottom());
    EXPECT_FLOAT_EQ(one.reloadDelayed, 1);

    AdmobIdChain empty(std::vector<std::string>{});
    EXPECT_EQ(empty.GetId(), "") << "a chain without ids names none, it does not read past its end";
    empty.Next();
    empty.Reset();
    EXPECT_EQ(empty.GetId(), "");
}

// ---- set-up ----

TEST_F(AdsTest, ConstructionDefaultsHoldUntilStartUpWritesThem) {
    EXPECT_FLOAT_EQ(manager->interAdsInterval, 25);
    EXPECT_FLOAT_EQ(manager->interAfterRewardedCooldown, 15);
    EXPECT_FLOAT_EQ(manager->collapsibleBannerInterval, 10);
    EXPECT_FLOAT_EQ(manager->admobCollapsibleBannerShowDelayTime, 0.3f);
    EXPECT_EQ(manager->appopenAdsPlacement, "app_open");
    EXPECT_TRUE(manager->adsEnabled);
    EXPECT_TRUE(manager->doneCollapsibleBannerInterval);
    EXPECT_EQ(manager->isShowingBanner, 0);
    EXPECT_EQ(manager->rewardedAdsRequestState, AdsManager::RewardedAdsRequestState::None);
    EXPECT_FALSE(manager->admobIdChainInter.has_value());
    AdUnitIds fresh;
    for (const std::string* id : {&fresh.applovinBanner, &fresh.applovinAppOpen, &fresh.applovinInter,
                                  &fresh.applovinReward, &fresh.applovinMrec}) {
        EXPECT_EQ(id->size(), 16u) << *id;
        EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos) << *id;
    }
    EXPECT_EQ(fresh.admobAdaptiveBannerDefault, "");
}

TEST_F(AdsTest, TheFirstNetworkReadyLoadsTheFullScreenAdsThenStartsTheSecond) {
    struct Call {
        std::string network;
        int number;
        double at;
        bool mainThread;
    };
    std::vector<Call> calls;
    manager->Initialize(engine::Delegate<void(std::string, int)>(&owner, [&](std::string network, int n) {
        calls.push_back({network, n, Now(), engine::MainThread::IsMainThread()});
    }));
    EXPECT_EQ(log.Count("Ad Manager starts: "), 1);
    Seconds(0.4);
    EXPECT_FALSE(manager->Initialized());
    EXPECT_EQ(log.Count("APP_OPEN: try"), 0) << "nothing loads before the first network is ready";
    EXPECT_FALSE(services::MobileAds::IsInitialized());

    ASSERT_TRUE(Until([&] { return manager->AdMobInitialized(); }));
    std::vector<std::string> order;
    for (auto& text : log.Texts({"MAX SDK Initialized: ", "APP_OPEN: try", "REWARD: try", "INTER: try",
                                 "Admob SDK initialized: "}))
        order.push_back(text.substr(0, text.find(':')));
    EXPECT_EQ(order, (std::vector<std::string>{"MAX SDK Initialized", "APP_OPEN", "REWARD", "INTER",
                                               "Admob SDK initialized"}));
    EXPECT_EQ(log.Count("APP_OPEN: try to load appopen: Applovin"), 1);
    EXPECT_EQ(log.Count("REWARD: try to load reward: Applovin"), 1);
    EXPECT_EQ(log.Count(kTryInterMax), 1);
    EXPECT_TRUE(manager->Initialized());
    EXPECT_EQ(manager->rewardedAdsRequestState, AdsManager::RewardedAdsRequestState::Requested);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].network, "max");
    EXPECT_EQ(calls[0].number, 1);
    EXPECT_EQ(calls[1].network, "admob");
    EXPECT_EQ(calls[1].number, 2);
    EXPECT_NEAR(calls[1].at - calls[0].at, 0.5, 0.05) << "the second network starts once the first is ready";
    EXPECT_TRUE(calls[0].mainThread && calls[1].mainThread) << "network answers are handed to the main thread";
    EXPECT_TRUE(log.Count("stand-in 1.0")) << "the second network's version is logged";

    ASSERT_TRUE(Until([&] { return InterReady() && RewardReady() && AppOpenReady(); }));
    EXPECT_EQ(manager->rewardedAdsRequestState, AdsManager::RewardedAdsRequestState::Succeeded);
    EXPECT_EQ(log.Count("APP_OPEN: app open loaed: Applovin !"), 1);
}

TEST_F(AdsTest, ANetworkAnswerAfterTheManagerIsGoneTouchesNothing) {
    StartNetworks();
    Step();
    engine::Object::DestroyImmediate(&manager->gameObject());
    Seconds(3);
    EXPECT_EQ(log.Count("INTER: inter loaded"), 0) << "the answers of a destroyed manager are dropped";
    EXPECT_TRUE(InterReady()) << "the network itself still answered";
}

TEST_F(AdsTest, WithoutAdUnitIdsItLogsAnErrorAndLoadsNothing) {
    manager->adUnitIds = nullptr;
    manager->Initialize();
    EXPECT_TRUE(world.LoggedError("AdsManager has no AdUnitIds"));
    ASSERT_TRUE(Until([&] { return manager->isApplovinInitialized; }));
    Seconds(5);
    EXPECT_TRUE(world.LoggedError("the interstitial is not loaded"));
    EXPECT_FALSE(manager->IsInterAdsAvailable());
    EXPECT_FALSE(manager->IsRewardAdsAvailable());
    EXPECT_EQ(log.Count("INTER: inter failed"), 0) << "nothing was asked of the network, so nothing retries";
    adstest::InterAnswers answers;
    manager->ShowInterAds("x", answers.Handler());
    EXPECT_EQ(answers.reasons, std::vector<InterAdCloseReason>{InterAdCloseReason::Unloaded});
}

// ---- back-off ----

TEST_F(AdsTest, AFailingInterstitialRetriesAfterDoublingWaitsUpTo128sAndASuccessStartsAgain) {
    PatchFormat("max", "interstitial", {{"fill", false}, {"loadDelay", 0}});
    StartNetworks();
    const double dt = 0.02;
    ASSERT_TRUE(Until([&] { return log.Count(kTryInterMax) == 9; }, 600, dt));
    std::vector<double> expected = {2, 4, 8, 16, 32, 64, 128, 128};
    auto gaps = Gaps(log.TimesOf(kTryInterMax));
    ASSERT_EQ(gaps.size(), expected.size());
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.1) << "wait " << i;
    EXPECT_EQ(manager->interRetryAttempt, 8);
    EXPECT_EQ(log.Count("INTER: inter failed to load: Applovin, reload in 128"), 2);

    // The next one fills; the count starts again, so the failure after it waits 2 s.
    PatchFormat("max", "interstitial", {{"fill", true}});
    ASSERT_TRUE(Until([&] { return InterReady(); }, 200, dt));
    EXPECT_EQ(manager->interRetryAttempt, 0);
    PatchFormat("max", "interstitial", {{"fill", false}});
    adstest::InterAnswers answers;
    manager->ShowInterAds("end_dressup", answers.Handler());
    Step();
    int before = log.Count(kTryInterMax);
    CloseAd();  // the close loads the next one, which fails
    EXPECT_EQ(answers.reasons, std::vector<InterAdCloseReason>{InterAdCloseReason::ShowSucceeded});
    ASSERT_TRUE(Until([&] { return log.Count(kTryInterMax) == before + 2; }, 10, dt));
    auto times = log.TimesOf(kTryInterMax);
    EXPECT_NEAR(times.back() - times[times.size() - 2], 2, 0.1);
}

TEST_F(AdsTest, TheAppOpenCountIsNeverResetSoTheEighthFailureWaits128sAfterSuccesses) {
    PatchFormat("max", "appOpen", {{"fill", false}, {"loadDelay", 0}});
    StartNetworks();
    const double dt = 0.05;
    ASSERT_TRUE(Until([&] { return log.Count("APP_OPEN: app open failed to load: Applovin") == 3; }, 60, dt));
    PatchFormat("max", "appOpen", {{"fill", true}});
    ASSERT_TRUE(Until([&] { return AppOpenReady(); }, 60, dt));
    EXPECT_EQ(manager->appOpenRetryAttemp, 3) << "a success does not reset the app-open count";

    // Shown and closed, the next load comes 10 s later and fails again, five times over.
    PatchFormat("max", "appOpen", {{"fill", false}});
    ASSERT_TRUE(manager->ShowAppOpenAds());
    Step(2);
    CloseAd();
    ASSERT_TRUE(Until([&] { return log.Count("APP_OPEN: app open failed to load: Applovin") == 8; }, 600, dt));
    std::vector<std::string> delays;
    for (auto& l : log.Starting("APP_OPEN: app open failed to load: Applovin, reload in "))
        delays.push_back(l.text.substr(std::string("APP_OPEN: app open failed to load: Applovin, reload in ").size()));
    EXPECT_EQ(delays, (std::vector<std::string>{"2", "4", "8", "16", "32", "64", "128", "128"}));
    auto tries = log.TimesOf("APP_OPEN: try to load appopen: Applovin");
    ASSERT_GE(tries.size(), 2u);
    EXPECT_NEAR(tries[tries.size() - 1] - tries[tries.size() - 2], 128, 0.2);
}

// ---- id chains ----

TEST_F(AdsTest, AChainTriesItsIdsLastToFirstThenTheOtherNetworkAndBack) {
    PatchFormat("max", "interstitial", {{"fill", false}, {"loadDelay", 0}});
    PatchFormat("admob", "interstitial", {{"fill", false}, {"loadDelay", 0}});
    Patch({{"admob", {{"startDelay", 0}}}});
    manager->SetAdmobInterIdChain({"a", "b", "c"}, 1.5f);
    EXPECT_TRUE(manager->shouldLoadAdmobInterAd);
    StartNetworks();
    ASSERT_TRUE(Until([&] { return log.Count("INTER: try") == 9; }, 60, 0.02));

    auto tries = log.Starting("INTER: try");
    std::vector<std::string> who;
    for (auto& t : tries) who.push_back(t.text == kTryInterMax ? "max" : t.text.substr(std::string(kTryInterAdmob).size()));
    EXPECT_EQ(who, (std::vector<std::string>{"c", "b", "a", "max", "c", "b", "a", "max", "c"}));
    std::vector<double> expected = {1.5, 1.5, 2, 2, 1.5, 1.5, 2, 4};
    std::vector<double> times;
    for (auto& t : tries) times.push_back(t.at);
    auto gaps = Gaps(times);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.1) << "before try " << i + 1;
    EXPECT_EQ(log.Count("INTER: inter failed to load: AdMob, c"), 2);
}

TEST_F(AdsTest, AnEmptyChainLeavesTheFormatOnAppLovin) {
    manager->SetAdmobInterIdChain({}, 1);
    manager->SetAdmobRewardIdChain({}, 1);
    manager->SetAdmobAppOpenIdChain({}, 1);
    EXPECT_FALSE(manager->admobIdChainInter.has_value());
    EXPECT_FALSE(manager->shouldLoadAdmobInterAd);
    StartNetworks();
    Step();
    EXPECT_EQ(log.Count(kTryInterMax), 1);
    EXPECT_EQ(log.Count("INTER: try to load inter: AdMob"), 0);
}

TEST_F(AdsTest, AnAdmobAnswerWithAnAdAndAnErrorIsAFailureAndItsAdIsDestroyed) {
    PatchFormat("admob", "interstitial", {{"adWithError", true}, {"loadDelay", 0}});
    manager->SetAdmobInterIdChain({"a", "b"}, 1);
    StartNetworks();
    ASSERT_TRUE(Until([&] { return log.Count("INTER: inter failed to load: AdMob, b") == 1; }));
    Step();
    EXPECT_EQ(manager->admobInterAd, nullptr);
    EXPECT_FALSE(manager->IsInterAdsAvailable());
    EXPECT_EQ(manager->admobIdChainInter->GetId(), "a") << "the chain moves on";
    EXPECT_EQ(log.Count("INTER: inter loaded: AdMob"), 0);
}

TEST_F(AdsTest, AnAdmobLoadIsKeptWithItsHandlersAndResetsTheChain) {
    PatchFormat("admob", "rewarded", {{"loadDelay", 0.2}});
    PatchFormat("admob", "interstitial", {{"fill", false}});
    Patch({{"admob", {{"units", {{"r2", {{"fill", false}}}}}}}});
    std::vector<bool> states;
    AdsManager::OnRewardedAdStateChanged += engine::Delegate<void(bool)>(&owner, [&](bool s) { states.push_back(s); });
    manager->SetAdmobRewardIdChain({"r1", "r2"}, 0.5f);
    StartNetworks();
    ASSERT_TRUE(Until([&] { return manager->admobRewardedAd != nullptr; }));
    EXPECT_TRUE(log.Count("REWARD: reward failed to load: AdMob, r2"));
    EXPECT_TRUE(log.Count("REWARD: reward loaded: AdMob, r1"));
    EXPECT_EQ(manager->admobIdChainReward->GetId(), "r2") << "a success sends the chain back to its last id";
    EXPECT_EQ(manager->rewardedAdsRequestState, AdsManager::RewardedAdsRequestState::Succeeded);
    EXPECT_EQ(states, std::vector<bool>{true});
    EXPECT_TRUE(manager->IsRewardAdsAvailable());
}

TEST_F(AdsTest, ExecuteDelaysCountTheirOwnClocks) {
    double gameAt = -1, realAt = -1, admobAt = -1;
    manager->ExecuteDelay(engine::Action(&owner, [&] { gameAt = Now(); }), 1);
    manager->ExecuteDelayRealtime(engine::Action(&owner, [&] { realAt = Now(); }), 1);
    manager->ExecuteOnAdMobReady(engine::Action(&owner, [&] { admobAt = Now(); }));
    engine::Time::timeScale = 0.5f;
    Seconds(2.5);
    engine::Time::timeScale = 1;
    EXPECT_NEAR(realAt, 1, 0.05);
    EXPECT_NEAR(gameAt, 2, 0.05) << "game time ran at half speed";
    EXPECT_LT(admobAt, 0) << "the second network never started";
    StartNetworks();
    ASSERT_TRUE(Until([&] { return admobAt > 0; }));
    EXPECT_TRUE(manager->AdMobInitialized());
}

}  // namespace

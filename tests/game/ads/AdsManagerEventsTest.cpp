#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Text.h"
#include "game/ads/AdsManager.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using adstest::owner;

using RevenueHandler =
    engine::Delegate<void(std::string, std::string, std::string, std::string, std::string, double, std::string)>;

// Every revenue report and impression, as one line each, in the order raised.
struct Reports {
    std::vector<std::string> lines;
    std::vector<double> revenues;
    bool allOnMain = true;

    void Subscribe() {
        AdsManager::OnAdsRevenueRecordedEvent += RevenueHandler(
            &owner, [this](std::string mediation, std::string placement, std::string unit, std::string network,
                           std::string format, double revenue, std::string currency) {
                lines.push_back("paid " + mediation + " [" + placement + "] [" + unit + "] " + network + " " + format +
                                " " + currency);
                revenues.push_back(revenue);
                allOnMain = allOnMain && engine::MainThread::IsMainThread();
            });
        AdsManager::OnInterstitialAdRecordImpression +=
            engine::Delegate<void(std::string)>(&owner, [this](std::string p) { lines.push_back("inter impression " + p); });
        AdsManager::OnRewardedAdRecordImpression +=
            engine::Delegate<void(std::string)>(&owner, [this](std::string p) { lines.push_back("reward impression " + p); });
    }
};

TEST_F(AdsTest, AnAdmobPaidValueIsMicroUnitsInItsOwnCurrency) {
    PatchFormat("admob", "banner", {{"revenue", 0.00125}, {"currency", "EUR"}});
    Reports reports;
    reports.Subscribe();
    manager->UseAdMobAdaptiveBanner({}, 1);
    manager->ShowBanner();
    ASSERT_TRUE(Until([&] { return !reports.lines.empty(); }, 5));
    EXPECT_EQ(reports.lines, std::vector<std::string>{"paid admob [admob_adaptive] [] AdMob ADAPTIVE_BANNER EUR"});
    EXPECT_DOUBLE_EQ(reports.revenues[0], 0.00125);
    EXPECT_TRUE(reports.allOnMain);
}

TEST_F(AdsTest, AnAppLovinInterstitialReportsItsRevenueThenItsImpression) {
    PatchFormat("max", "interstitial", {{"revenue", 0.0021}, {"networkName", "SomeNetwork"}});
    Reports reports;
    reports.Subscribe();
    StartNetworks();
    ASSERT_TRUE(Until([&] { return InterReady(); }));
    RunTo(26);
    manager->ShowInterAds("end_dressup");
    Step(2);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"paid max [end_dressup] [" + ids->applovinInter +
                                                           "] SomeNetwork INTER usd",
                                                       "inter impression end_dressup"}));
    EXPECT_DOUBLE_EQ(reports.revenues[0], 0.0021) << "as reported";
    EXPECT_TRUE(reports.allOnMain);
}

TEST_F(AdsTest, AnAppLovinRewardedAdReportsWithItsRecordedPlacement) {
    Reports reports;
    reports.Subscribe();
    StartNetworks();
    ASSERT_TRUE(Until([&] { return RewardReady(); }));
    manager->ShowRewardAds("x3_coin", {});
    Step(2);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"paid max [x3_coin] [" + ids->applovinReward +
                                                           "] AppLovin REWARD usd",
                                                       "reward impression x3_coin"}));
}

TEST_F(AdsTest, TheAppLovinBannerReportsNoPlacement) {
    Reports reports;
    reports.Subscribe();
    manager->UseApplovinBanner();
    manager->ShowBanner();
    StartNetworks();
    ASSERT_TRUE(Until([&] { return !reports.lines.empty(); }, 5));
    EXPECT_EQ(reports.lines[0], "paid max [] [" + ids->applovinBanner + "] AppLovin BANNER usd");
}

TEST_F(AdsTest, AnAdmobInterstitialRaisesItsImpressionOnItsOwnCallback) {
    Reports reports;
    reports.Subscribe();
    manager->SetAdmobInterIdChain({"inter-unit"}, 1);
    StartNetworks();
    ASSERT_TRUE(Until([&] { return manager->admobInterAd != nullptr; }));
    RunTo(26);
    manager->ShowInterAds("x1_coin");
    Step(3);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"inter impression x1_coin",
                                                       "paid admob [x1_coin] [] AdMob INTER USD"}));
}

TEST_F(AdsTest, WithoutAdInformationNothingIsReported) {
    Reports reports;
    reports.Subscribe();
    manager->ApplovinAdPaidEvent(nullptr, "INTER", "x1_coin");
    EXPECT_TRUE(reports.lines.empty());
}

TEST_F(AdsTest, SubscribersComeAndGoFromAnyThreadAndAreCalledInOrder) {
    std::vector<std::string> calls;
    auto first = engine::Delegate<void(float)>(&owner, [&](float) { calls.push_back("first"); });
    auto second = engine::Delegate<void(float)>(&owner, [&](float) { calls.push_back("second"); });
    std::thread other([&] {
        AdsManager::OnBannerResized += first;
        AdsManager::OnBannerResized += second;
        AdsManager::OnBannerResized -= engine::Delegate<void(float)>(&owner, [](float) {});  // never subscribed
    });
    other.join();
    EXPECT_EQ(AdsManager::OnBannerResized.Count(), 2u);
    manager->UseApplovinBanner();
    StartNetworks();
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first", "second"}));
    AdsManager::OnBannerResized -= first;
    AdsManager::OnBannerResized -= second;
    EXPECT_EQ(AdsManager::OnBannerResized.Count(), 0u);
}

TEST_F(AdsTest, AClosedFullScreenAdReloadsTheAdaptiveBannerWhenSoConfigured) {
    manager->UseAdMobAdaptiveBanner({}, 1);
    manager->reloadAdmobAdaptiveBannerOnAdsClosed = true;
    StartNetworks();
    ASSERT_TRUE(Until([&] { return InterReady() && manager->adaptiveBanner.IsLoaded(); }));
    RunTo(26);
    manager->ShowInterAds("x1_coin");
    Step(2);
    CloseAd();
    EXPECT_EQ(log.Count("reload admob adaptive banner on ads closed"), 1);
    EXPECT_FALSE(manager->adaptiveBanner.IsLoaded()) << "a fresh request is on its way";
}

}  // namespace

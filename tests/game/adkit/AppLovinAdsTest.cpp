#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "game/adkit/AppLovinAds.h"
#include "game/adkit/TolvoAdManager.h"
#include "services/common/AdViews.h"
#include "services/common/ServicesConfig.h"
#include "services/max/MaxSdk.h"

using namespace Tolvo::Ad;
using namespace Tolvo::Ad::AppLovin;

namespace {

int owner;

struct Results {
    std::vector<AdResult> load, show;
    AdResultGameEvent* Event(std::vector<AdResult>& into) {
        auto& e = engine::Resources::CreateInstance<AdResultGameEvent>();
        e.AddListener(AdResultCallback(&owner, [&into](AdResult r) { into.push_back(r); }));
        return &e;
    }
};

class AppLovinAdsTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    Results results;

    template <class F>
    bool Until(F&& condition, int frames = 60 * 30) { return world.RunUntil(condition, frames); }

    template <class T>
    T& MakeAd() {
        auto& ad = world.CreateObject("ad").AddComponent<T>();
        ad.eventLoadResult = results.Event(results.load);
        ad.eventShowResult = results.Event(results.show);
        ad.eventPaidResult = results.Event(results.load);
        ad.refBlockDuration.Value(5.f);
        return ad;
    }
    void StartSdk() {
        services::MaxSdk::InitializeSdk();
        ASSERT_TRUE(Until([] { return services::MaxSdk::IsInitialized(); }));
    }
};

TEST_F(AppLovinAdsTest, InterstitialLoadsShowsAndARefusedShowAnswersItsOwnCallbackOnly) {
    StartSdk();
    auto& inter = MakeAd<AppLovinAdInterstitial>();
    inter.BlockListOnShow.emplace_back(&inter);
    inter.Init("inter-unit");
    ASSERT_TRUE(Until([&] { return inter.IsReady(); }));
    ASSERT_FALSE(results.load.empty());
    EXPECT_EQ(results.load.back().type, AdResultType::Success);
    EXPECT_EQ(results.load.back().adFormat, "inter");
    EXPECT_EQ(results.load.back().advertiser, AdvertiserType::Applovin);

    std::vector<AdResult> first, second;
    inter.Show("level_end", AdResultCallback(&owner, [&](AdResult r) { first.push_back(r); }));
    EXPECT_FALSE(inter.IsReady()) << "its own show blocks it";
    inter.Show("again", AdResultCallback(&owner, [&](AdResult r) { second.push_back(r); }));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].type, AdResultType::Unavailable);
    EXPECT_EQ(second[0].placement, "again");
    EXPECT_TRUE(first.empty());

    auto* overlay = services::FullScreenAdOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    overlay->Close();
    ASSERT_TRUE(Until([&] { return !first.empty(); }));
    EXPECT_EQ(first[0].type, AdResultType::Success);
    EXPECT_EQ(first[0].placement, "level_end");
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(AppLovinAdsTest, CallbacksOfAnotherUnitAreIgnored) {
    services::ServicesConfig::Patch({{"max", {{"callbackThread", "main"}}}});
    StartSdk();
    auto& inter = MakeAd<AppLovinAdInterstitial>();
    inter.Init("mine");
    ASSERT_TRUE(Until([&] { return !results.load.empty(); }));
    size_t before = results.load.size();
    services::MaxSdkCallbacks::Interstitial.OnAdLoadFailedEvent.Invoke("other", services::MaxErrorInfo{204, "x"});
    world.RunFrames(3);
    EXPECT_EQ(results.load.size(), before);
    EXPECT_EQ(inter._currentRetry, 0);
}

TEST_F(AppLovinAdsTest, RewardedWorksWhileAdsAreTurnedOffButTheInterstitialDoesNot) {
    StartSdk();
    auto& rewarded = MakeAd<AppLovinAdRewardedVideo>();
    auto& inter = MakeAd<AppLovinAdInterstitial>();
    rewarded.adRemoved.Value(true);
    inter.adRemoved.Value(true);
    rewarded.Init("rw");
    inter.Init("in");
    EXPECT_TRUE(inter._adUnitId.empty());
    EXPECT_TRUE(Until([&] { return rewarded.IsReady(); }));
    EXPECT_FALSE(inter.IsReady());
}

TEST_F(AppLovinAdsTest, ADisabledNetworkReportsAtOnceAndTheNextStartsThenInitAdsInOrder) {
    auto& disabled = world.CreateObject("a").AddComponent<AdvertiserAppLovin>();
    auto& live = world.CreateObject("b").AddComponent<AdvertiserAppLovin>();
    disabled.adDisabled.Value(true);
    auto& config = engine::Resources::CreateInstance<SOAdConfig>();
    config.interstitialId = "in";
    live.androidConfig = &config;
    auto& inter = MakeAd<AppLovinAdInterstitial>();
    live.interstitial = &inter;
    auto& m = world.CreateObject("TolvoAdManager").AddComponent<TolvoAdManager>();
    m.advertisers = {&disabled, &live};
    m.interstitial = &inter;
    ASSERT_TRUE(Until([&] { return m.AdInitialized(); }));
    EXPECT_EQ(inter._adUnitId, "in");
    EXPECT_TRUE(Until([&] { return inter.IsReady(); }));
}

}  // namespace

#include "game/adkit/AdmobAds.h"

namespace {

TEST_F(AppLovinAdsTest, AdmobInterstitialPaysInCurrencyUnitsAndReportsTheCloseNextFrame) {
    services::ServicesConfig::Patch({{"admob", {{"formats", {{"interstitial", {{"revenue", 1.5}}}}}}}});
    auto& inter = MakeAd<Tolvo::Ad::Admob::AdmobAdInterstitial>();
    inter.Init("admob-inter");
    ASSERT_TRUE(Until([&] { return inter.IsReady(); }));
    ASSERT_FALSE(results.load.empty());
    EXPECT_EQ(results.load.back().type, AdResultType::Success);
    EXPECT_EQ(results.load.back().adUnitId, "admob-inter");
    std::vector<AdResult> shown;
    inter.Show("p", AdResultCallback(&owner, [&](AdResult r) { shown.push_back(r); }));
    ASSERT_TRUE(Until([&] {
        for (auto& r : results.load)
            if (r.revenue > 0) return true;
        return false;
    }));
    AdResult paid;
    for (auto& r : results.load)
        if (r.revenue > 0) paid = r;
    EXPECT_FLOAT_EQ(paid.revenue, 1.5f);
    EXPECT_EQ(paid.networkName, "AdMob");
    auto* overlay = services::FullScreenAdOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    overlay->Close();
    ASSERT_TRUE(Until([&] { return !shown.empty(); }));
    EXPECT_EQ(shown[0].type, AdResultType::Success);
    EXPECT_EQ(shown[0].networkName, "AdMob");
    EXPECT_EQ(shown[0].placement, "p");
}

}  // namespace

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Screen.h"
#include "game/adkit/AdmobCollapsibleBanner.h"
#include "game/adkit/AppLovinBanners.h"
#include "services/common/ServicesConfig.h"
#include "services/max/MaxSdk.h"

using namespace Tolvo::Ad;
using Tolvo::Ad::Admob::AdmobAdCollapsibleBanner;
using Tolvo::Ad::AppLovin::AppLovinAdBanner;
using Tolvo::Ad::AppLovin::AppLovinAdMREC;

namespace {

int owner;

class AdKitBannersTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    std::vector<AdResult> load, paid;

    AdResultGameEvent* Event(std::vector<AdResult>& into) {
        auto& e = engine::Resources::CreateInstance<AdResultGameEvent>();
        e.AddListener(AdResultCallback(&owner, [&into](AdResult r) { into.push_back(r); }));
        return &e;
    }
    template <class T>
    T& MakeAd() {
        auto& ad = world.CreateObject("ad").AddComponent<T>();
        ad.eventLoadResult = Event(load);
        ad.eventShowResult = Event(load);
        ad.eventPaidResult = Event(paid);
        ad.refBlockDuration.Value(5.f);
        return ad;
    }
    template <class F>
    bool Until(F&& condition, int frames = 60 * 30) { return world.RunUntil(condition, frames); }
    void StartMax() {
        services::MaxSdk::InitializeSdk();
        ASSERT_TRUE(Until([] { return services::MaxSdk::IsInitialized(); }));
    }
};

// ---- the second network's collapsible banner ----

TEST_F(AdKitBannersTest, CollapsibleRequestsNameTheirEdgeAndCarryANewIdEachTime) {
    auto& banner = MakeAd<AdmobAdCollapsibleBanner>();
    std::set<std::string> ids;
    for (int i = 0; i < 20; ++i) {
        auto request = banner.CreateRequest();
        EXPECT_EQ(request.Extra("collapsible"), "bottom");
        std::string id = request.Extra("collapsible_request_id");
        ASSERT_EQ(id.size(), 36u) << id;
        for (int dash : {8, 13, 18, 23}) EXPECT_EQ(id[dash], '-') << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 20u);
    banner.position = BannerPosition::TopCenter;
    EXPECT_EQ(banner.CreateRequest().Extra("collapsible"), "top");
}

TEST_F(AdKitBannersTest, CollapsibleTakesTopAndBottomOnlyAndRefusesTheRestAtSetUp) {
    const struct { BannerPosition position; bool placed; } cases[] = {
        {BannerPosition::TopCenter, true},  {BannerPosition::BottomCenter, true}, {BannerPosition::TopLeft, false},
        {BannerPosition::TopRight, false},  {BannerPosition::Centered, false},    {BannerPosition::CenterLeft, false},
        {BannerPosition::CenterRight, false}, {BannerPosition::BottomLeft, false}, {BannerPosition::BottomRight, false},
    };
    for (auto c : cases) {
        engine::Log::ClearCaptured();
        auto& banner = MakeAd<AdmobAdCollapsibleBanner>();
        banner.position = c.position;
        banner.Init("collapsible-unit");
        EXPECT_EQ(banner._bannerView != nullptr, c.placed) << static_cast<int>(c.position);
        EXPECT_EQ(world.LoggedError("position"), !c.placed) << static_cast<int>(c.position);
    }
}

TEST_F(AdKitBannersTest, CollapsibleWaitsHiddenBlocksItselfOnShowAndComesBackWithoutReloading) {
    auto& banner = MakeAd<AdmobAdCollapsibleBanner>();
    banner.BlockListOnShow.emplace_back(&banner);
    banner.Init("collapsible-unit");
    ASSERT_TRUE(Until([&] { return !load.empty(); }));
    EXPECT_EQ(load.back().type, AdResultType::Success);
    EXPECT_EQ(load.back().networkName, "AdMob");
    EXPECT_GT(banner.bannerSize.Value().y, 0);
    ASSERT_NE(banner._bannerView, nullptr);
    EXPECT_TRUE(banner._bannerView->IsCollapsible());
    EXPECT_EQ(banner._bannerView->DrawnRect().height, 0) << "a finished load does not show it";
    EXPECT_TRUE(banner.IsReady());

    banner.Show("home");
    EXPECT_GT(banner._bannerView->DrawnRect().height, 0);
    EXPECT_FALSE(banner.IsReady()) << "its own show blocks it";
    world.RunUntilGameTime(engine::Time::timeAsDouble() + 5.1);
    EXPECT_TRUE(banner.IsReady());

    auto* view = banner._bannerView.get();
    banner.HideByOther();
    EXPECT_EQ(view->DrawnRect().height, 0);
    EXPECT_TRUE(banner._isUsed);
    banner.ShowByOther();
    EXPECT_EQ(banner._bannerView.get(), view) << "the same view comes back";
    EXPECT_GT(view->DrawnRect().height, 0);
}

TEST_F(AdKitBannersTest, CollapsibleNotWantedStaysHiddenWhenAnotherAdCloses) {
    auto& banner = MakeAd<AdmobAdCollapsibleBanner>();
    banner.Init("collapsible-unit");
    ASSERT_TRUE(Until([&] { return !load.empty(); }));
    banner.ShowByOther();
    EXPECT_EQ(banner._bannerView->DrawnRect().height, 0);
    banner.adRemoved.Value(true);
    banner.OnAdRemoved();
    EXPECT_EQ(banner._bannerView, nullptr);
    EXPECT_EQ(banner.bannerSize.Value().y, 0);
    EXPECT_FALSE(banner.IsReady());
}

// ---- the first network's banner and MREC ----

TEST_F(AdKitBannersTest, AppLovinBannerIsCreatedAtItsPositionAndRecordsTheAdaptiveHeight) {
    StartMax();
    auto& banner = MakeAd<AppLovinAdBanner>();
    banner.position = BannerPosition::TopCenter;
    banner.Init("max-banner");
    ASSERT_TRUE(Until([&] { return !load.empty(); }));
    EXPECT_EQ(load.back().type, AdResultType::Success);
    EXPECT_EQ(load.back().adUnitId, "max-banner");
    EXPECT_EQ(load.back().adFormat, "banner");
    const float height = services::MaxSdk::GetAdaptiveBannerHeight() * services::MaxSdk::GetDeviceScreenDensity();
    EXPECT_FLOAT_EQ(banner.bannerSize.Value().x, 0);
    EXPECT_FLOAT_EQ(banner.bannerSize.Value().y, height);
    EXPECT_FALSE(services::MaxSdk::IsBannerShowing("max-banner")) << "not wanted yet";

    banner.Show("home");
    ASSERT_TRUE(services::MaxSdk::IsBannerShowing("max-banner"));
    auto rect = services::MaxSdk::BannerRect("max-banner");
    EXPECT_FLOAT_EQ(rect.y + rect.height, static_cast<float>(engine::Screen::height()))
        << "at the top, where its position says";
    EXPECT_NEAR(rect.height, height, 1.0);

    banner.HideByOther();
    EXPECT_FALSE(services::MaxSdk::IsBannerShowing("max-banner"));
    banner.ShowByOther();
    EXPECT_TRUE(services::MaxSdk::IsBannerShowing("max-banner"));
    banner.Hide();
    banner.ShowByOther();
    EXPECT_FALSE(services::MaxSdk::IsBannerShowing("max-banner")) << "comes back only when wanted";
}

TEST_F(AdKitBannersTest, AppLovinBannerIgnoresOtherUnitsAndIsDestroyedWhenAdsGo) {
    services::ServicesConfig::Patch({{"max", {{"callbackThread", "main"}}}});
    StartMax();
    auto& banner = MakeAd<AppLovinAdBanner>();
    banner.Init("max-banner");
    ASSERT_TRUE(Until([&] { return !load.empty(); }));
    const size_t before = load.size();
    services::MaxSdkCallbacks::Banner.OnAdLoadFailedEvent.Invoke("another", services::MaxErrorInfo{204, "no fill"});
    services::MaxSdkCallbacks::Banner.OnAdRevenuePaidEvent.Invoke("another", services::MaxAdInfo{});
    world.RunFrames(3);
    EXPECT_EQ(load.size(), before);
    EXPECT_TRUE(paid.empty());

    services::MaxSdkCallbacks::Banner.OnAdLoadFailedEvent.Invoke("max-banner", services::MaxErrorInfo{204, "no fill"});
    world.RunFrames(3);
    ASSERT_EQ(load.size(), before + 1);
    EXPECT_EQ(load.back().type, AdResultType::Failed);
    EXPECT_EQ(load.back().errorCode, "NoFill");
    EXPECT_EQ(banner._currentRetry, 0) << "the SDK's refresh keeps loading; no retry of its own";

    banner.Show("home");
    banner.OnAdRemoved();
    EXPECT_TRUE(banner._isUsed) << "ads are not turned off: nothing happens";
    banner.adRemoved.Value(true);
    banner.OnAdRemoved();
    EXPECT_FALSE(banner._isUsed);
    EXPECT_FALSE(services::MaxSdk::IsBannerShowing("max-banner"));
    EXPECT_EQ(banner.bannerSize.Value().y, 0);
}

TEST_F(AdKitBannersTest, AppLovinBannerWantedBeforeSetUpShowsOnceSetUp) {
    StartMax();
    auto& banner = MakeAd<AppLovinAdBanner>();
    banner._isUsed = true;
    banner.Init("max-banner");
    EXPECT_TRUE(Until([] { return services::MaxSdk::IsBannerShowing("max-banner"); }));
}

TEST_F(AdKitBannersTest, MrecMapsTheNinePlacesOneToOneAndRefusesAnyOtherValue) {
    using P = services::MaxAdViewPosition;
    const struct { MRECPosition in; P out; } cases[] = {
        {MRECPosition::TopLeft, P::TopLeft},       {MRECPosition::TopCenter, P::TopCenter},
        {MRECPosition::TopRight, P::TopRight},     {MRECPosition::Centered, P::Centered},
        {MRECPosition::CenterLeft, P::CenterLeft}, {MRECPosition::CenterRight, P::CenterRight},
        {MRECPosition::BottomLeft, P::BottomLeft}, {MRECPosition::BottomCenter, P::BottomCenter},
        {MRECPosition::BottomRight, P::BottomRight},
    };
    for (auto c : cases) EXPECT_EQ(AppLovinAdMREC::ToAdViewPosition(c.in), c.out) << static_cast<int>(c.in);
    try {
        AppLovinAdMREC::ToAdViewPosition(static_cast<MRECPosition>(9));
        FAIL() << "no place for 9";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("position"), std::string::npos);
    }
    auto& mrec = MakeAd<AppLovinAdMREC>();
    mrec.position = static_cast<MRECPosition>(12);
    mrec.Init("max-mrec");
    EXPECT_TRUE(world.LoggedError("position"));
    EXPECT_TRUE(mrec._adUnitId.empty());
}

TEST_F(AdKitBannersTest, MrecShowsWhenWantedAndIsDestroyedWhenAdsGo) {
    StartMax();
    auto& mrec = MakeAd<AppLovinAdMREC>();
    mrec.Init("max-mrec");
    ASSERT_TRUE(Until([&] { return !load.empty(); }));
    EXPECT_EQ(load.back().adFormat, "mrec");
    EXPECT_EQ(services::MaxSdk::MRecRect("max-mrec").height, 0);
    mrec.Show("p");
    EXPECT_GT(services::MaxSdk::MRecRect("max-mrec").height, 0);
    mrec.HideByOther();
    EXPECT_EQ(services::MaxSdk::MRecRect("max-mrec").height, 0);
    mrec.ShowByOther();
    EXPECT_GT(services::MaxSdk::MRecRect("max-mrec").height, 0);
    mrec.adRemoved.Value(true);
    mrec.OnAdRemoved();
    EXPECT_EQ(services::MaxSdk::MRecRect("max-mrec").height, 0);
    EXPECT_FALSE(mrec.IsReady());
}

}  // namespace

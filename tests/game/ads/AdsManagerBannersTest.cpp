#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/BaseVariable.h"
#include "services/admob/MobileAds.h"
#include "services/common/AdViews.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using adstest::owner;
using services::MaxSdk;

// A handler on one of the manager's static events for the length of a test, whose locals it reaches.
template <class E, class H>
struct Hearing {
    E& event;
    H handler;
    Hearing(E& e, H h) : event(e), handler(std::move(h)) { event += handler; }
    ~Hearing() { event -= handler; }
};

// What the adaptive slot puts on screen.
bool AdaptiveDrawn(AdsManager& m) {
    return m.adaptiveBanner.bannerView && m.adaptiveBanner.bannerView->DrawnRect().height > 0;
}
bool CollapsibleDrawn(AdsManager& m) {
    return m.collapsibleBanner.bannerView && m.collapsibleBanner.bannerView->DrawnRect().height > 0;
}

class Banners : public AdsTest {
protected:
    // The start-up's banner set-up.
    void SetUpBanners() {
        manager->UsePortraitBanner();
        manager->UseBottomBanner();
        manager->UseAdMobAdaptiveBanner({}, 0.3f);
        manager->UseAdmobCollapsibleBanner({}, 0.3f);
    }
};

// ---- the counter ----

TEST_F(Banners, TheBannerFollowsTheRequestCounterWhichMayGoBelowZero) {
    std::vector<int> updates;
    Hearing heard(AdsManager::OnBannerVisibilityUpdated,
                  engine::Delegate<void(int)>(&owner, [&](int n) { updates.push_back(n); }));
    SetUpBanners();
    ASSERT_TRUE(Until([&] { return manager->adaptiveBanner.IsLoaded(); }));
    Step(2);
    EXPECT_FALSE(AdaptiveDrawn(*manager)) << "loaded with no request: hidden";

    const struct {
        bool show;
        bool visible;
    } steps[] = {{true, true}, {true, true}, {false, true}, {false, false}, {false, false}, {true, false}, {true, true}};
    for (auto s : steps) {
        if (s.show) manager->ShowBanner();
        else manager->HideBanner();
        Step(2);
        EXPECT_EQ(AdaptiveDrawn(*manager), s.visible) << "counter " << manager->isShowingBanner;
        EXPECT_EQ(manager->GetBannerVisibility(), s.visible);
    }
    EXPECT_EQ(updates, (std::vector<int>{1, 2, 1, 0, -1, 0, 1}));
}

TEST_F(Banners, TheAdaptiveSlotLoadsBeforeTheNetworksStartAndShowsOnceLoaded) {
    manager->UseBottomBanner();
    manager->UsePortraitBanner();
    manager->UseAdMobAdaptiveBanner({}, 0.3f);
    manager->ShowBanner();
    EXPECT_FALSE(manager->Initialized());
    ASSERT_TRUE(Until([&] { return AdaptiveDrawn(*manager); }, 5));
    auto rect = manager->adaptiveBanner.bannerView->DrawnRect();
    EXPECT_EQ(rect.y, 0) << "at the bottom edge";
    EXPECT_EQ(manager->adaptiveBanner.bannerView->adUnitId(), "adaptive-default");
    EXPECT_TRUE(manager->adaptiveBanner.isShowing);
}

TEST_F(Banners, IdListsDropEmptyEntriesAndFallBackToTheDefault) {
    const struct {
        std::vector<std::string> ids;
        std::vector<std::string> chain;
    } cases[] = {
        {{"", "x", ""}, {"x"}},
        {{}, {"adaptive-default"}},
        {{"", ""}, {"adaptive-default"}},
        {{"a", "b"}, {"a", "b"}},
    };
    for (auto& c : cases) {
        manager->UseAdMobAdaptiveBanner(c.ids, 0.7f);
        EXPECT_EQ(manager->adaptiveBanner.idChain.ids, c.chain);
        EXPECT_EQ(manager->semiAdaptiveBanner.idChain.ids, c.chain) << "the semi slot gets a chain of its own";
        EXPECT_FLOAT_EQ(manager->adaptiveBanner.idChain.reloadDelayed, 0.7f);
    }
    EXPECT_TRUE(manager->useAdmobBanner);
    EXPECT_EQ(manager->adaptiveBanner.name, "ADAPTIVE");
    EXPECT_EQ(manager->adaptiveBanner.placement, "admob_adaptive");
    EXPECT_FALSE(manager->adaptiveBanner.loadAsCollapsible);
    EXPECT_TRUE(manager->semiAdaptiveBanner.loadAsCollapsible && manager->semiAdaptiveBanner.reloadIfNotCollapsible);
    EXPECT_EQ(manager->semiAdaptiveBanner.bannerView, nullptr) << "configured, never loaded";

    manager->UseAdmobCollapsibleBanner({}, 0.3f);
    EXPECT_EQ(manager->collapsibleBanner.idChain.ids, std::vector<std::string>{"collapsible-default"});
    EXPECT_EQ(manager->collapsibleBanner.format, "COLLAPSIBLE_BANNER");
    EXPECT_TRUE(manager->collapsibleBanner.hideOnClose && manager->collapsibleBanner.reloadOnClose);
    EXPECT_FALSE(manager->collapsibleBanner.reloadIfNotCollapsible);
}

TEST_F(Banners, AFailingChainTriesEachIdThenBacksOffAndNeverLeavesAdmob) {
    Patch({{"admob", {{"startDelay", 0}, {"formats", {{"banner", {{"fill", false}, {"loadDelay", 0}}}}}}}});
    manager->UseAdMobAdaptiveBanner({"a", "b"}, 1.5f);
    std::vector<std::string> units;
    std::vector<double> times;
    double end = Now() + 20;
    while (Now() < end) {
        auto& view = manager->adaptiveBanner.bannerView;
        // The ids alternate, so each new view names another id than the last.
        if (view && (units.empty() || view->adUnitId() != units.back())) {
            units.push_back(view->adUnitId());
            times.push_back(Now());
        }
        Step(1, 0.02);
    }
    ASSERT_GE(units.size(), 6u);
    units.resize(6);
    EXPECT_EQ(units, (std::vector<std::string>{"b", "a", "b", "a", "b", "a"}));
    auto gaps = adstest::Gaps(times);
    std::vector<double> expected = {1.5, 2, 1.5, 4, 1.5};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.1) << "before view " << i + 1;
    EXPECT_EQ(log.Count("INTER: try"), 0);
}

TEST_F(Banners, TheTestIdReplacesTheChainForEveryLaterLoad) {
    manager->UseAdmobTestId(true);
    manager->UseAdMobAdaptiveBanner({"real"}, 1);
    EXPECT_EQ(manager->adaptiveBanner.bannerView->adUnitId(), services::MobileAds::kTestAdaptiveBannerId);
    manager->UseAdmobTestId(false);
    manager->LoadAdmobAdaptiveBannerAd();
    EXPECT_EQ(manager->adaptiveBanner.bannerView->adUnitId(), services::MobileAds::kTestAdaptiveBannerId);
}

TEST_F(Banners, TurningAdsOffZeroesTheCounterAndHidesTheBanners) {
    SetUpBanners();
    manager->ShowBanner();
    manager->ShowBanner();
    ASSERT_TRUE(Until([&] { return AdaptiveDrawn(*manager); }));
    manager->SetRemovedAds(true);
    Step(2);
    EXPECT_EQ(manager->isShowingBanner, 0);
    EXPECT_FALSE(AdaptiveDrawn(*manager));
    EXPECT_TRUE(log.Count("hide applovin banner")) << "asked of both networks, in use or not";
    manager->LoadAdmobAdaptiveBannerAd();
    EXPECT_NE(manager->adaptiveBanner.bannerView, nullptr) << "a load with ads off does nothing";
    EXPECT_FALSE(manager->adaptiveBanner.IsLoaded());
}

// ---- the collapsible banner ----

TEST_F(Banners, ACollapsibleBannerShowsItsDelayAfterTheRequestWithItsPlacement) {
    Patch({{"admob", {{"formats", {{"banner", {{"revenue", 0.00125}, {"currency", "EUR"}}}}}}}});
    std::vector<std::string> reports;
    Hearing heard(AdsManager::OnAdsRevenueRecordedEvent,
        engine::Delegate<void(std::string, std::string, std::string, std::string, std::string, double, std::string)>(
            &owner, [&](std::string m, std::string p, std::string, std::string, std::string f, double, std::string) {
                reports.push_back(m + " " + p + " " + f);
            }));
    SetUpBanners();
    double setUpAt = Now();
    ASSERT_TRUE(Until([&] { return manager->collapsibleBanner.bannerView != nullptr; }, 10));
    EXPECT_NEAR(Now() - setUpAt, 5, 0.05) << "the first collapsible load waits 5 s";
    EXPECT_EQ(manager->collapsibleBanner.bannerView->DrawnRect().height, 0) << "loaded hidden";
    ASSERT_TRUE(Until([&] { return manager->collapsibleBanner.IsCollapsible(); }, 5));
    Step(2);
    EXPECT_FALSE(CollapsibleDrawn(*manager));

    int opened = 0, closed = 0;
    manager->ShowCollapsibleBanner("collapsible_banner_close_setting", engine::Action(&owner, [&] { ++opened; }),
                                   engine::Action(&owner, [&] { ++closed; }));
    Seconds(0.28);
    EXPECT_FALSE(manager->IsShowingCollapsibleBanner());
    Seconds(0.05);
    EXPECT_TRUE(manager->IsShowingCollapsibleBanner());
    Step(3);
    EXPECT_TRUE(CollapsibleDrawn(*manager));
    EXPECT_TRUE(manager->collapsibleBanner.bannerView->IsExpanded());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(manager->collapsibleBanner.placement, "collapsible_banner_close_setting");
    EXPECT_TRUE(log.Count("COLLAPSIBLE: TRUE"));
    EXPECT_FALSE(manager->ShowCollapsibleBanner("collapsible_banner_flip_diary")) << "one is showing";

    // Collapsed: hidden, asked for again, and closed to requests for the interval.
    manager->collapsibleBanner.bannerView->PressCollapse();
    Step(3);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(manager->IsShowingCollapsibleBanner());
    EXPECT_FALSE(manager->doneCollapsibleBannerInterval);
    ASSERT_TRUE(Until([&] { return manager->collapsibleBanner.IsCollapsible(); }, 3));
    Seconds(8);
    EXPECT_FALSE(manager->ShowCollapsibleBanner("collapsible_banner_flip_diary")) << "within the interval";
    Seconds(2.1);
    EXPECT_TRUE(manager->ShowCollapsibleBanner("collapsible_banner_flip_diary"));
    EXPECT_TRUE(std::find(reports.begin(), reports.end(),
                          "admob collapsible_banner_close_setting COLLAPSIBLE_BANNER") != reports.end());
}

TEST_F(Banners, AnOrdinaryAnswerForTheCollapsibleSlotShowsThreeSecondsThenReloads) {
    Patch({{"admob", {{"formats", {{"banner", {{"collapsible", false}}}}}}}});
    SetUpBanners();
    ASSERT_TRUE(Until([&] { return manager->collapsibleBanner.IsLoaded(); }, 10));
    EXPECT_FALSE(manager->collapsibleBanner.IsCollapsible());
    EXPECT_TRUE(manager->ShowCollapsibleBanner("collapsible_banner_close_daily_reward"));
    Step(2);
    EXPECT_TRUE(CollapsibleDrawn(*manager));
    EXPECT_EQ(manager->collapsibleBanner.placement, "") << "the placement is not changed on this path";
    Seconds(2.9);
    EXPECT_TRUE(CollapsibleDrawn(*manager));
    Seconds(0.2);
    EXPECT_FALSE(manager->IsShowingCollapsibleBanner());
    EXPECT_FALSE(manager->collapsibleBanner.IsLoaded()) << "asked for again";
    EXPECT_TRUE(log.Count("COLLAPSIBLE: FALSE"));
    EXPECT_TRUE(Until([&] { return manager->collapsibleBanner.IsLoaded(); }, 3));
    EXPECT_FALSE(CollapsibleDrawn(*manager));
}

// The answer says whether a banner comes on screen: false only with no view or with ads off.
TEST_F(Banners, ACollapsibleRequestAnswersWhetherThereIsAViewToShow) {
    EXPECT_FALSE(manager->ShowCollapsibleBanner("collapsible_banner_close_setting")) << "no view";

    PatchFormat("admob", "banner", {{"loadDelay", 1.0}});
    SetUpBanners();
    ASSERT_TRUE(Until([&] { return manager->collapsibleBanner.bannerView != nullptr; }, 5));
    ASSERT_FALSE(manager->collapsibleBanner.IsLoaded());
    EXPECT_TRUE(manager->ShowCollapsibleBanner("collapsible_banner_close_setting")) << "a view still loading";
    EXPECT_TRUE(Until([&] { return CollapsibleDrawn(*manager); }, 3)) << "it shows once it loads";

    Seconds(7);
    manager->SetAdsEnabled(false);
    EXPECT_FALSE(manager->ShowCollapsibleBanner("collapsible_banner_close_setting")) << "ads disabled";
}

// ---- the AppLovin banner ----

TEST_F(Banners, TheAppLovinBannerFollowsTheCounterAndWaitsOutAnAppOpenAd) {
    std::vector<float> heights;
    Hearing heard(AdsManager::OnBannerResized, engine::Delegate<void(float)>(&owner, [&](float h) { heights.push_back(h); }));
    SetUpBanners();
    manager->ShowBanner();
    manager->UseApplovinBanner();  // start-up's choice for a banner type other than 0
    StartNetworks();
    ASSERT_TRUE(Until([&] { return MaxSdk::IsBannerShowing(ids->applovinBanner); }, 5));
    EXPECT_TRUE(Until([&] { return AdaptiveDrawn(*manager); }, 5)) << "the AdMob adaptive banner stays in use";
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_GT(heights[0], 0);
    bool ready = false;
    EXPECT_FLOAT_EQ(manager->GetMaxBannerHeightInPixels(ready), heights[1]);
    EXPECT_TRUE(ready);

    ASSERT_TRUE(Until([&] { return AppOpenReady(); }));
    ASSERT_TRUE(manager->ShowAppOpenAds());
    Step(2);
    manager->ShowBanner();  // e.g. a game screen starting under the ad
    Step(2);
    EXPECT_FALSE(MaxSdk::IsBannerShowing(ids->applovinBanner)) << "hidden under the app-open ad";
    CloseAd();
    Step(2);
    EXPECT_TRUE(MaxSdk::IsBannerShowing(ids->applovinBanner)) << "shown again when it closes";
}

TEST_F(Banners, TheAdaptiveHeightIsMeasuredOnAViewThatNeverLoads) {
    manager->UsePortraitBanner();
    float h = AdsManager::GetAdaptiveBannerHeightInPixels();
    EXPECT_GT(h, 0);
    EXPECT_EQ(AdsManager::GetAdaptiveBannerHeightInPixels(), h);
    ASSERT_NE(manager->dummyBannerView, nullptr);
    Seconds(3);
    EXPECT_EQ(manager->dummyBannerView->DrawnRect().height, 0);
}

}  // namespace

// The shared banner size follows what is drawn at the edge, and is written only when it changes.
TEST_F(Banners, TheSharedBannerSizeFollowsTheShownBanner) {
    auto& size = engine::Resources::CreateInstance<Tolvo::SOArchitecture::Vector2Variable>();
    int writes = 0;
    size.AddListener(engine::Action(&owner, [&] { ++writes; }));
    manager->bannerSize._variable = &size;
    SetUpBanners();
    ASSERT_TRUE(Until([&] { return manager->adaptiveBanner.IsLoaded(); }));
    Step(2);
    EXPECT_EQ(size.Value().y, 0) << "loaded with no request: hidden, nothing to keep clear of";
    EXPECT_EQ(writes, 0);

    manager->ShowBanner();
    Step(2);
    ASSERT_TRUE(AdaptiveDrawn(*manager));
    auto drawn = manager->adaptiveBanner.bannerView->DrawnRect();
    EXPECT_FLOAT_EQ(size.Value().x, drawn.width);
    EXPECT_FLOAT_EQ(size.Value().y, drawn.height);
    EXPECT_EQ(drawn.height, std::round(services::AdaptiveBannerHeightDp(0, true) * services::ScreenDensity()));
    Step(30);
    EXPECT_EQ(writes, 1) << "an unchanged size is not written again";

    manager->SetRemovedAds(true);
    Step(2);
    EXPECT_EQ(size.Value().y, 0) << "ads turned off: the room is given back";
    EXPECT_EQ(writes, 2);
}

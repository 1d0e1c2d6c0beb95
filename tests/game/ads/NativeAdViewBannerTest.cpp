/*
 * Checks a banner strip that creates one native ad view per key and spreads the views evenly
 * across its width. The fixture sets up the ad configs, a view template and a canvas, while
 * Initiate does the layout, which is why the tests call it before they read the views. Views
 * request their ads at staggered times once the first ad network is ready, so the second test
 * measures those times from the moment it sets that flag.
 */
#include "game/ads/NativeAdViewBanner.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/ads/AdMobNativeAdConfigPool.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using engine::GameObject;
using engine::RectTransform;

// The cast is unchecked, so the object must have been created with a RectTransform.
RectTransform& RectOf(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

class NativeAdViewBannerTest : public AdsTest {
protected:
    NativeAdViewBanner* banner = nullptr;
    std::vector<std::string> keysAtWake;

    NativeAdViewBannerTest() {
        auto& pool = engine::Resources::CreateInstance<AdMobNativeAdConfigPool>();
        pool.configs = {{"a", 30, {"a-1"}}, {"b", 30, {"b-1"}}};
        manager->nativeAdConfigPool = &pool;
        // Runs for each view made from the template and builds a fresh object under the given
        // parent. It fills in only the icon and the headline, the two elements whose layout is
        // checked.
        engine::Resources::RegisterTemplate("TestNativeView", [](engine::Transform* parent) -> GameObject& {
            auto& go = GameObject::Create<RectTransform>("View", parent);
            auto& view = go.AddComponent<NativeAdView>();
            auto& icon = GameObject::Create<RectTransform>("Icon", &go.transform());
            view.iconImage = &icon.AddComponent<engine::RawImage>();
            auto& headline = GameObject::Create<RectTransform>("Headline", &go.transform());
            // The anchors stretch the headline across the top of its parent, so -20 is relative to
            // the parent's width: the left edge starts 20 in and the right edge ends flush.
            RectOf(headline).SetLayout({0, 1}, {1, 1}, {0, 1}, {-20, 40}, {20, 0});
            view.headlineText = &headline.AddComponent<engine::Text>();
            return go;
        });

        auto& canvas = GameObject::Create<RectTransform>("Canvas");
        RectOf(canvas).SetLayout({0, 0}, {0, 0}, {0, 0}, {1080, 1920}, {0, 0});
        auto& strip = GameObject::Create<RectTransform>("Strip", &canvas.transform());
        RectOf(strip).SetLayout({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {1080, 1920}, {0, 0});
        banner = &strip.AddComponent<NativeAdViewBanner>();
        banner->rectTransform = &RectOf(strip);
        banner->viewTemplate = engine::Resources::Load<engine::Prefab>("TestNativeView");
        // The repeated key is deliberate input: a view is made per entry, not per distinct key.
        banner->keys = {"a", "b", "a"};
    }
};

TEST_F(NativeAdViewBannerTest, LaysOutOneViewPerKeySideBySide) {
    float screenHeight = static_cast<float>(engine::Screen::height());
    banner->Initiate(40, 100);
    // Turns a height of 100 screen pixels into canvas units on a canvas 1920 high. On a screen 960
    // high this is 1920 / 960 * 100 = 200.
    float h = 1920 / screenHeight * 100;
    EXPECT_EQ(banner->rectTransform->anchoredPosition(), engine::Vector2(0, 40));
    EXPECT_EQ(banner->rectTransform->sizeDelta(), engine::Vector2(1080, h));
    ASSERT_EQ(banner->views().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto& view = *banner->views()[i];
        auto& rect = RectOf(view.gameObject());
        SCOPED_TRACE(i);
        EXPECT_EQ(view.key, banner->keys[i]);
        EXPECT_EQ(view.placement, "banner");
        // The delays are 0, 5 and 10 seconds, so the requests do not all start together.
        EXPECT_FLOAT_EQ(view.loadDelayTime, 5.f * i);
        EXPECT_EQ(rect.sizeDelta(), engine::Vector2(360, h));
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 360.f * i);
        // The icon is a square a little smaller than the strip's height: 184 units for a height of
        // 200, placed at (100, -100). The headline's left edge then moves from the template's 20
        // to the full height, clear of the icon.
        EXPECT_EQ(view.iconImage->rectTransform()->sizeDelta(), engine::Vector2(0.92f * h, 0.92f * h));
        EXPECT_EQ(view.iconImage->rectTransform()->anchoredPosition(), engine::Vector2(0.5f * h, -0.5f * h));
        EXPECT_FLOAT_EQ(view.headlineText->rectTransform()->offsetMin().x, h);
    }
    banner->Hide();
    EXPECT_FALSE(banner->gameObject().activeSelf());
    banner->Show();
    EXPECT_TRUE(banner->gameObject().activeSelf());
}

TEST_F(NativeAdViewBannerTest, EachViewWakesWithItsKeyAndWaitsItsOwnDelay) {
    banner->Initiate(0, 100);
    // Set after Initiate, so that all three views are already waiting and the delays are measured
    // from one common start.
    manager->isApplovinInitialized = true;
    double from = Now();
    // -1 marks a view that has not asked yet, so a later pass cannot overwrite its first time.
    std::vector<double> requested(3, -1);
    ASSERT_TRUE(Until([&] {
        for (int i = 0; i < 3; ++i)
            if (requested[i] < 0 && banner->views()[i]->adsHandler) requested[i] = Now() - from;
        return requested[2] >= 0;
    }));
    EXPECT_NEAR(requested[0], 0, 3 * kFrame);
    EXPECT_NEAR(requested[1], 5, 3 * kFrame);
    EXPECT_NEAR(requested[2], 10, 3 * kFrame);
    EXPECT_EQ(log.Count("Can not find native ad key"), 0) << "no view asked with an empty key";
}

}  // namespace

#include "content/ads/NativeAdsContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/Content.h"
#include "content/ads/NativeAdsDemo.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Graphics.h"
#include "game/ads/AdMobNativeAdConfigPool.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeAdViewBanner.h"
#include "game/ads/NativeAdViewEngage.h"

namespace {

struct NativeAdsContent : ::testing::Test {
    engine::TestWorld world;
    NativeAdsContent() { content::RegisterAll(); }
    static void KeepShot(const char* name) {
        if (const char* dir = std::getenv("TAMSEL_SHOTS"))
            engine::Graphics::Get().SaveScreenshot(std::string(dir) + "/" + name);
    }
};

TEST_F(NativeAdsContent, ThePoolAndTheFallbackAreBuiltIn) {
    auto* pool = AdMobNativeAdConfigPool::Instance();
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->ContainKey("icon_a"));
    auto& config = pool->GetConfig("icon_a");
    EXPECT_FLOAT_EQ(config.refresh_interval, 30);
    EXPECT_EQ(config.ids.size(), 2u);
    EXPECT_FALSE(pool->fallbackId.empty());
    auto* fallback = engine::Resources::Load<NativeAdViewSO>(content::kNativeAdFallback);
    ASSERT_NE(fallback, nullptr);
    EXPECT_FLOAT_EQ(fallback->data.starRating, 4.5f);
    EXPECT_NE(fallback->data.iconTexture, nullptr);
    EXPECT_EQ(fallback->url, "https://example.com");
}

TEST_F(NativeAdsContent, TheDemoShowsFallbacksInTheStripAndTheOverlayAndClosesIt) {
    ASSERT_TRUE(world.LoadScene(content::kNativeAdsDemoScene));
    world.RunSeconds(6);  // the strip's second view waits 5 s before it asks
    auto* banner = engine::FindObjectOfType<NativeAdViewBanner>();
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->views().size(), 2u);
    for (auto& view : banner->views()) {
        EXPECT_EQ(view->headlineText->text, "Tamsel Runway");
        EXPECT_TRUE(view->container->activeInHierarchy());
    }
    auto* engage = engine::FindObjectOfType<NativeAdViewEngage>();
    ASSERT_NE(engage, nullptr);
    ASSERT_EQ(engage->nativeAdViews.size(), 3u);
    for (auto& view : engage->nativeAdViews) EXPECT_EQ(view->rateScoreText->text, "4.5");
    EXPECT_TRUE(AdsManager::Instance()->isApplovinInitialized);
    EXPECT_TRUE(world.LoggedError("Can not find native ad key (icon_b), return fallback config"));
    KeepShot("native_ads_demo.png");

    ASSERT_TRUE(engage->buttonClose->gameObject().activeInHierarchy());
    engage->buttonClose->onClick.Invoke();
    EXPECT_FALSE(engage->gameObject().activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    auto* demo = engine::FindObjectOfType<content::NativeAdsDemo>();
    ASSERT_NE(demo, nullptr);
    demo->buttonShowEngage->onClick.Invoke();
    EXPECT_TRUE(world.LoggedWarning("no ad loaded, close engage ads now"));
    EXPECT_TRUE(world.Logged("engage ads closed"));
    EXPECT_FALSE(engage->gameObject().activeInHierarchy()) << "nothing loaded: nothing shows";
}

}  // namespace

// The ad views when the window changes size: laid out again for the new screen before the
// frame's pointer events, as a phone lays its views out again on rotation.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/admob/MobileAds.h"
#include "services/common/AdViews.h"
#include "services/max/MaxSdk.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using namespace services;
using engine::Rect;
using servicestest::Stepper;

int owner;

Rect WorldRect(const engine::Component& c) {
    auto k = static_cast<const engine::RectTransform&>(c.transform()).GetWorldCorners();
    return {k[0].x, k[0].y, k[2].x - k[0].x, k[2].y - k[0].y};
}

bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
}

AdViewBox* ExpandedBox() {
    for (auto* b : engine::FindObjectsOfType<AdViewBox>())
        if (b->expanded()) return b;
    return nullptr;
}

// The sizes the game was played at, and back.
constexpr struct {
    int w, h;
} kSizes[] = {{400, 711}, {540, 960}, {450, 800}, {1080, 1920}, {540, 960}};

TEST(AdViewResize, AdMobBannersAndTheExpandedBannerFollowTheWindow) {
    engine::TestWorld world;
    Stepper step{world};
    bool started = false;
    MobileAds::Initialize(
        engine::Delegate<void(InitializationStatus)>(&owner, [&started](InitializationStatus) { started = true; }));
    ASSERT_TRUE(step.Until([&] { return started; }));
    BannerView wide("collapsible", AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth),
                    AdPosition::Bottom);
    AdRequest request;
    request.AddExtra("collapsible", "bottom");
    wide.LoadAd(request);
    BannerView fixed("fixed", AdSize::Banner(), AdPosition::Top);
    fixed.LoadAd({});
    ASSERT_TRUE(step.Until([&] { return wide.IsExpanded() && fixed.DrawnRect().width > 0; }));

    for (auto size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        engine::Graphics::Get().Resize(size.w, size.h);
        ASSERT_EQ(engine::Screen::width(), size.w);
        const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
        // The same frame's pointer events already see the new places.
        Rect strip = wide.DrawnRect();
        EXPECT_EQ(strip.x, 0);
        EXPECT_EQ(strip.y, 0);
        EXPECT_EQ(strip.width, w) << "a full-width banner spans the new width";
        EXPECT_EQ(strip.height, wide.GetHeightInPixels());
        EXPECT_EQ(wide.GetWidthInPixels(), w);

        AdViewBox* box = ExpandedBox();
        ASSERT_NE(box, nullptr);
        Rect panel = box->expandedRect();
        EXPECT_EQ(panel.x, 0);
        EXPECT_EQ(panel.width, w);
        EXPECT_EQ(panel.y, strip.height) << "it opens above the strip";
        EXPECT_LE(panel.height, h / 2);
        ASSERT_NE(box->collapseButton(), nullptr);
        Rect button = WorldRect(*box->collapseButton());
        EXPECT_TRUE(Inside(button, panel)) << "the collapse button lies whole on the panel";
        EXPECT_GE(button.width, w * 0.15f) << "and is not a sliver";
        engine::Vector2 centre{button.x + button.width / 2, button.y + button.height / 2};
        EXPECT_EQ(engine::EventSystem::RaycastTopmost(centre).gameObject.get(), &box->collapseButton()->gameObject());

        Rect top = fixed.DrawnRect();
        EXPECT_EQ(top.width, 320) << "a fixed size keeps its width in dp";
        EXPECT_EQ(top.x, std::round((w - 320) / 2)) << "centred on the new width";
        EXPECT_EQ(top.y, h - top.height) << "at the new top";
        step.Step();
    }

    // After the resizes only the two views are there, each once.
    EXPECT_EQ(engine::FindObjectsOfType<AdViewBox>().size(), 2u);
    wide.PressCollapse();
    step.Step();
    EXPECT_FALSE(wide.IsExpanded());
}

TEST(AdViewResize, AMaxBannerFollowsTheWindow) {
    engine::TestWorld world;
    Stepper step{world};
    MaxSdk::InitializeSdk();
    ASSERT_TRUE(step.Until([] { return MaxSdk::IsInitialized(); }));
    MaxSdk::CreateBanner("banner", MaxAdViewPosition::BottomCenter);
    MaxSdk::SetBannerExtraParameter("banner", "adaptive_banner", "true");
    MaxSdk::SetBannerBackgroundColor("banner", engine::Color(1, 0, 1, 1));
    MaxSdk::ShowBanner("banner");
    ASSERT_TRUE(step.Until([] { return MaxSdk::IsBannerShowing("banner"); }));
    for (auto size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        engine::Graphics::Get().Resize(size.w, size.h);
        step.Step();
        auto boxes = engine::FindObjectsOfType<AdViewBox>();
        ASSERT_EQ(boxes.size(), 1u);
        Rect r = boxes[0]->rect();
        EXPECT_EQ(r, MaxSdk::BannerRect("banner"));
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.y, 0);
        EXPECT_EQ(r.width, size.w);
        // What the screen shows: the strip along the whole bottom edge, the game right above it.
        auto screen = engine::Graphics::Get().ReadScreen();
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->width(), size.w);
        auto magenta = [&](int x, int y) {
            auto c = engine::Color32::From(screen->GetPixel(x, y));
            return c.r == 255 && c.g == 0 && c.b == 255;
        };
        int h = static_cast<int>(r.height);
        EXPECT_TRUE(magenta(1, 0) && magenta(size.w - 2, 0) && magenta(size.w - 2, h - 1));
        EXPECT_FALSE(magenta(size.w - 2, h));
    }
}

}  // namespace

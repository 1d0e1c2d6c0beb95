// Images drawn scaled at one size over several frames are drawn from a copy kept scaled: every
// frame must show the very pixels the first one did, whatever changed around them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/SpriteMask.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

// Colour and alpha that change from texel to texel, so that a stretch that samples other texels,
// or blends in another way, shows.
TexturePtr Pattern(int w, int h, float alphaFloor = 0.f) {
    auto tex = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = alphaFloor + (1 - alphaFloor) * static_cast<float>((x * 7 + y * 3) % 11) / 10.f;
            tex->SetPixel(x, y, Color(static_cast<float>(x) / w, static_cast<float>(y) / h, static_cast<float>((x ^ y) & 15) / 15.f, a));
        }
    tex->Apply();
    return tex;
}

SpritePtr PatternSprite(int w, int h, float alphaFloor = 0.f) {
    return Sprite::Create(Pattern(w, h, alphaFloor), Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

std::vector<uint8_t> Screen() {
    auto tex = Graphics::Get().ReadScreen();
    return std::vector<uint8_t>(tex->RawTopDown(), tex->RawTopDown() + static_cast<size_t>(tex->width()) * tex->height() * 4);
}

// Draws one frame and returns the screen.
std::vector<uint8_t> Draw(TestWorld& world) {
    world.Step();
    return Screen();
}

size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// Draws its sprite clipped to a rect of world space, as a scrolling list clips its items.
struct ClippedSprite : DrawSource {
    SpritePtr sprite;
    std::array<Vector3, 4> corners;
    Rect clip;
    void Collect(DrawList& list, const DrawView& view) override {
        if (!view.camera) return;
        list.SetClipRect(&clip);
        list.AddSprite(*sprite, corners, Color::white());
    }
};

}  // namespace

struct ScaledCase {
    const char* name;
    Vector3 position;
    Vector3 scale;
    Color tint;
    int reusedAtLeast;  // scaled copies drawn from a kept image on the third frame
};

class ScaledCopy : public ::testing::TestWithParam<ScaledCase> {};

// The first frame is the renderer's own scaled copy; later ones come from the kept image.
TEST_P(ScaledCopy, LaterFramesDrawTheFirstFramesPixels) {
    const ScaledCase& c = GetParam();
    TestWorld world(SmallScreen());
    MakeCamera(world, Color(0.3f, 0.1f, 0.2f, 1));
    auto& sr = AddSprite(world, "scaled", PatternSprite(64, 48), c.position);
    sr.transform().localScale(c.scale);
    sr.color = c.tint;
    auto first = Draw(world);
    Draw(world);
    auto third = Draw(world);
    EXPECT_EQ(Differing(first, third), 0u);
    EXPECT_GE(Graphics::Get().stats().scaledReused, c.reusedAtLeast);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, ScaledCopy,
    // One world unit is 10 screen pixels: a scale of 10 shows the 64 x 48 texels as they are.
    ::testing::Values(ScaledCase{"Shrunk", {0.3f, 0.2f, 0}, {6.3f, 7.1f, 1}, Color::white(), 1},
                      ScaledCase{"Grown", {-0.4f, 1.1f, 0}, {13.7f, 19.f, 1}, Color::white(), 1},
                      ScaledCase{"TintedAndHalfSeen", {0, 0, 0}, {13.f, 8.f, 1}, Color(0.9f, 0.4f, 0.7f, 0.55f), 1},
                      ScaledCase{"OverTheLeftEdge", {-5.2f, 3, 0}, {17.f, 17.f, 1}, Color::white(), 1},
                      ScaledCase{"OverTheTopAndRight", {5.1f, 9.4f, 0}, {14.5f, 22.f, 1}, Color(1, 1, 1, 0.8f), 1}),
    [](const ::testing::TestParamInfo<ScaledCase>& info) { return std::string(info.param.name); });

// A scaled copy that its clip rect cuts is stretched by the renderer each time (the clip changes
// which texels it samples); it still matches frame after frame.
TEST(ScaledCopyClip, AClippedCopyIsNotKeptAndDrawsAlike) {
    TestWorld world(SmallScreen());
    MakeCamera(world);
    auto& owner = world.CreateObject("clipped");
    ClippedSprite source;
    source.sprite = PatternSprite(64, 48);
    source.corners = {Vector3{-4.1f, -2.3f, 0}, Vector3{-4.1f, 1.9f, 0}, Vector3{2.6f, 1.9f, 0}, Vector3{2.6f, -2.3f, 0}};
    source.clip = Rect(-1.15f, -0.55f, 2.5f, 1.7f);
    Graphics::Get().AddSource(owner, source);
    auto first = Draw(world);
    Draw(world);
    auto third = Draw(world);
    EXPECT_EQ(Differing(first, third), 0u);
    EXPECT_EQ(Graphics::Get().stats().scaledReused, 0);
    // Unclipped, the same copy is kept.
    source.clip = Rect(-5, -5, 10, 10);
    Draw(world);
    Draw(world);
    EXPECT_GE(Graphics::Get().stats().scaledReused, 1);
    Graphics::Get().RemoveSource(source);
}

// What changes after an image is kept shows as it would have without it: a new tint, new pixels,
// another size, and the same texture drawn unscaled beside it (blended, in its own tint), also
// after a sprite mask that is itself drawn scaled.
TEST(ScaledCopyChanges, ChangesAfterTheImageIsKeptDrawAsAFreshFrameDoes) {
    struct Stage {
        SpritePtr sprite = PatternSprite(40, 30, 0.2f);
        // The same texels at 10 pixels a unit: exactly their own size on the screen.
        SpritePtr asItIs = Sprite::Create(sprite->texture(), Rect(0, 0, 40, 30), {0.5f, 0.5f}, 10);
        SpriteRenderer* scaled = nullptr;
        SpriteRenderer* plain = nullptr;
        SpriteRenderer* masked = nullptr;
        explicit Stage(TestWorld& world) {
            MakeCamera(world, Color(0.1f, 0.4f, 0.3f, 1));
            scaled = &AddSprite(world, "scaled", sprite, {-1.2f, 3, 0});
            scaled->transform().localScale({15.5f, 13.5f, 1});
            plain = &AddSprite(world, "plain", asItIs, {2, 4, 0});
            plain->color = Color(0.5f, 1, 0.8f, 0.9f);
            auto& maskGo = world.CreateObject("mask");
            maskGo.transform().position({0.4f, -3, 0});
            maskGo.transform().localScale({3.7f, 4.1f, 1});
            maskGo.AddComponent<SpriteMask>().sprite = PatternSprite(120, 90);
            masked = &AddSprite(world, "masked", sprite, {0, -3, 0});
            masked->transform().localScale({19.f, 16.f, 1});
            masked->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        }
    };
    struct Change {
        const char* name;
        std::function<void(Stage&)> apply;
    };
    const Change changes[] = {
        {"tint", [](Stage& s) { s.scaled->color = Color(0.3f, 0.9f, 1, 0.6f); }},
        {"pixels",
         [](Stage& s) {
             auto& tex = *s.sprite->texture();
             for (int x = 0; x < tex.width(); ++x) tex.SetPixel(x, 7, Color(1, 1, 0, 1));
             tex.Apply();
         }},
        {"size", [](Stage& s) { s.scaled->transform().localScale({12.f, 17.5f, 1}); }},
        {"none", [](Stage&) {}},
    };
    for (const auto& change : changes) {
        std::vector<uint8_t> fresh, kept;
        {
            TestWorld world(SmallScreen());
            Stage stage(world);
            change.apply(stage);
            fresh = Draw(world);
        }
        {
            TestWorld world(SmallScreen());
            Stage stage(world);
            Draw(world);
            Draw(world);
            ASSERT_GE(Graphics::Get().stats().scaledReused, 3) << change.name;  // scaled, mask, masked
            change.apply(stage);
            kept = Draw(world);
            Draw(world);
            EXPECT_EQ(Differing(kept, Screen()), 0u) << change.name;
        }
        EXPECT_EQ(Differing(fresh, kept), 0u) << change.name;
    }
}

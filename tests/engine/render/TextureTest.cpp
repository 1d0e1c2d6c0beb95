#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using render_test::ColorNear;

TEST(Texture, PixelsCountFromTheBottomLeft) {
    auto t = Texture::Create(3, 2);
    t->SetPixel(0, 0, Color::red());
    t->SetPixel(2, 1, Color::blue());
    const uint8_t* raw = t->RawTopDown();
    EXPECT_EQ(raw[(1 * 3 + 0) * 4 + 0], 255);  // bottom row is stored last
    EXPECT_EQ(raw[(0 * 3 + 2) * 4 + 2], 255);
    auto px = t->GetPixels();
    ASSERT_EQ(px.size(), 6u);
    EXPECT_EQ(px[0], Color::red());
    EXPECT_EQ(px[5], Color::blue());
    EXPECT_EQ(t->GetPixel(-5, 9), t->GetPixel(0, 1));  // clamped to the edge
}

TEST(Texture, PngRoundTripAndBadBytes) {
    TestWorld world;
    auto t = Texture::Create(4, 4, Color(0, 1, 0, 0.5f));
    t->SetPixel(1, 2, Color::red());
    auto png = t->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto back = Texture::FromImage(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 4);
    EXPECT_TRUE(ColorNear(back->GetPixel(1, 2), Color::red()));
    EXPECT_TRUE(ColorNear(back->GetPixel(3, 3), Color(0, 1, 0, 0.5f)));

    auto jpg = t->EncodeToJPG(90);
    auto fromJpg = Texture::FromImage(jpg);
    ASSERT_TRUE(fromJpg);
    EXPECT_EQ(fromJpg->height(), 4);

    std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_FALSE(t->LoadImage(junk));
    EXPECT_EQ(t->width(), 4);  // unchanged
    EXPECT_TRUE(world.LoggedError("not a PNG or JPEG image"));
}

TEST(Texture, SetPixelsBlockAndReinitialize) {
    auto t = Texture::Create(4, 4, Color::white());
    t->SetPixels(1, 1, 2, 2, std::vector<Color>(4, Color::black()));
    EXPECT_EQ(t->GetPixel(1, 1), Color::black());
    EXPECT_EQ(t->GetPixel(2, 2), Color::black());
    EXPECT_EQ(t->GetPixel(3, 3), Color::white());
    EXPECT_TRUE(t->Reinitialize(2, 3));
    EXPECT_EQ(t->GetPixels32().size(), 6u);
    EXPECT_EQ(t->GetPixel(1, 2), Color::clear());
}

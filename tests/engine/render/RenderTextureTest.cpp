/*
 * Checks drawing into render textures, by a camera or by Blit, and reading the result back.
 * ReadPixels takes its pixels from whatever RenderTexture::active points at, so each read sets it
 * first and puts it back to null afterwards. Pixel coordinates count from the bottom-left.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace render_test;

// The photo-capture path: a camera renders once into a render texture, the pixels are read
// back into a texture, and a sprite made from it.
TEST(RenderTexture, CameraRenderOnceAndReadBackHeadless) {
    TestWorld world(SmallScreen());
    MakeCamera(world, Color::black());
    auto& capture = world.CreateObject("Capture Camera");
    capture.transform().position({5, 0, -10});
    auto& cam = capture.AddComponent<Camera>();
    cam.orthographicSize = 1;  // 2 units tall into 64 pixels: 32 pixels a unit
    cam.backgroundColor = Color::white();
    auto rt = RenderTexture::Create(64, 64, 24);
    cam.targetTexture = rt;
    capture.SetActive(false);
    // The subject lies half a unit right of and above the camera's centre, which is 16 pixels, so
    // it is centred on (48, 48). Being half a unit wide, it covers about 40 to 56 on both axes.
    AddSprite(world, "subject", SolidSprite(Color::red(), 50, 50), {5.5f, 0.5f, 0});  // upper right quarter

    // The camera is active just for this one Render call, so the later Step does not draw it
    // again.
    capture.SetActive(true);
    cam.Render();
    capture.SetActive(false);

    auto tex = Texture::Create(rt->width(), rt->height());
    RenderTexture::active = rt;
    tex->ReadPixels(Rect(0, 0, 64, 64), 0, 0);
    tex->Apply();
    RenderTexture::active = nullptr;
    EXPECT_TRUE(ColorNear(tex->GetPixel(48, 48), Color::red()));
    EXPECT_TRUE(ColorNear(tex->GetPixel(16, 16), Color::white()));
    EXPECT_TRUE(ColorNear(tex->GetPixel(48, 16), Color::white()));  // bottom right: origin is bottom-left
    EXPECT_TRUE(ColorNear(tex->GetPixel(16, 48), Color::white()));

    auto photo = Sprite::Create(tex, Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100);
    ASSERT_TRUE(photo);
    EXPECT_NEAR(photo->bounds().size().x, 0.64f, 1e-5);

    // The render texture was not drawn to the screen: the main camera sees only its own view.
    world.Step();
    // The capture's background is white, so black here shows that none of it reached the screen.
    EXPECT_TRUE(ColorNear(ScreenPixel(54, 96), Color::black()));
}

TEST(RenderTexture, AnEnabledCameraWithATargetDrawsEveryFrameIntoIt) {
    TestWorld world(SmallScreen());
    auto& cam = MakeCamera(world, Color::green());
    cam.targetTexture = RenderTexture::Create(8, 8);
    world.Step();
    auto tex = Texture::Create(8, 8);
    RenderTexture::active = cam.targetTexture;
    tex->ReadPixels(Rect(0, 0, 8, 8), 0, 0);
    RenderTexture::active = nullptr;
    EXPECT_TRUE(ColorNear(tex->GetPixel(4, 4), Color::green()));
}

TEST(RenderTexture, TintedBrushBlitStampsOverTheSource) {
    TestWorld world(SmallScreen());
    auto canvas = Texture::Create(40, 20, Color::white());
    canvas->Apply();
    auto brush = Texture::Create(10, 10, Color::white());
    brush->Apply();
    auto paint = RenderTexture::Create(40, 20);
    Graphics::Blit(canvas, paint);

    Material mat(Material::kTintedBrushShader);
    mat.SetTexture("_BrushTex", brush);
    // The stamp's corner is at (5, 5) and its size is 10, so it covers pixels 5 to 14 on both
    // axes. The checks below probe just inside and just outside: 5 is red, 4 and 15 stay white.
    mat.SetVector("_sPos", Vector4(5, 5, 0, 0));
    mat.SetVector("_size", Vector4(10, 10, 0, 0));
    mat.SetColor("_color", Color(1, 0, 0, 1));
    auto buffer = RenderTexture::GetTemporary(40, 20);
    Graphics::Blit(paint, buffer, &mat);
    Graphics::Blit(buffer, paint);
    // Released after the copy back, because a released temporary may be handed out again to the
    // next request of its size.
    RenderTexture::ReleaseTemporary(buffer);

    auto out = Texture::Create(40, 20);
    RenderTexture::active = paint;
    out->ReadPixels(Rect(0, 0, 40, 20), 0, 0);
    RenderTexture::active = nullptr;
    EXPECT_TRUE(ColorNear(out->GetPixel(10, 10), Color::red()));
    EXPECT_TRUE(ColorNear(out->GetPixel(5, 5), Color::red()));
    EXPECT_TRUE(ColorNear(out->GetPixel(4, 10), Color::white()));
    EXPECT_TRUE(ColorNear(out->GetPixel(15, 10), Color::white()));
    EXPECT_TRUE(ColorNear(out->GetPixel(10, 15), Color::white()));

    // Half-transparent paint mixes with what is there.
    mat.SetColor("_color", Color(0, 0, 1, 0.5f));
    mat.SetVector("_sPos", Vector4(25, 5, 0, 0));
    Graphics::Blit(paint, paint, &mat);  // same source and target goes through a copy
    RenderTexture::active = paint;
    out->ReadPixels(Rect(0, 0, 40, 20), 0, 0);
    RenderTexture::active = nullptr;
    // Half blue over white: red and green fall to 0.5 and blue stays 1. This stamp covers x from
    // 25 to 34, so the earlier red one is untouched.
    EXPECT_TRUE(ColorNear(out->GetPixel(30, 10), Color(0.5f, 0.5f, 1, 1), 0.03f));
    EXPECT_TRUE(ColorNear(out->GetPixel(10, 10), Color::red()));
}

TEST(RenderTexture, TemporariesOfTheSameSizeAreReused) {
    TestWorld world(SmallScreen());
    auto a = RenderTexture::GetTemporary(16, 16);
    RenderTexture::ReleaseTemporary(a);
    auto b = RenderTexture::GetTemporary(16, 16);
    EXPECT_EQ(a, b);
    // b has not been released, so a second request of the same size must get another texture.
    auto c = RenderTexture::GetTemporary(16, 16);
    EXPECT_NE(b, c);
}

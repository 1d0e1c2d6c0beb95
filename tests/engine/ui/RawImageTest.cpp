/*
 * Renders a two-pixel texture on an overlay canvas once per uv rect and reads the screen back.
 * Each case builds its own world, steps it once to draw, samples the left half, the right half and
 * a point beside the image, then checks the native size.
 */
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

// A two-pixel texture, red on the left and blue on the right, shown through different uv rects.
TEST(RawImage, ShowsThePartOfItsTexturePickedByTheUvRect) {
    const struct {
        Rect uv;
        Color32 left, right;
        Vector2 nativeSize;
    } cases[] = {
        {Rect(0, 0, 1, 1), Color32(255, 0, 0, 255), Color32(0, 0, 255, 255), {2, 1}},
        {Rect(0.5f, 0, 0.5f, 1), Color32(0, 0, 255, 255), Color32(0, 0, 255, 255), {1, 1}},
        {Rect(0, 0, 0.5f, 1), Color32(255, 0, 0, 255), Color32(255, 0, 0, 255), {1, 1}},
    };
    for (auto& c : cases) {
        TestWorld world{Config540x960()};
        MakeMainCamera().backgroundColor = Color::black();
        Canvas& canvas = MakeOverlayCanvas("Canvas");
        auto tex = Texture::Create(2, 1);
        tex->SetPixel(0, 0, Color::red());
        tex->SetPixel(1, 0, Color::blue());
        // Point filtering keeps the two texels from blending, so the samples are pure red or pure
        // blue.
        tex->filterMode = FilterMode::Point;
        tex->Apply();
        auto& rt = MakeRect("Photo", canvas.transform(), {0, 0}, {200, 100});  // x 170..370, y 430..530
        auto& raw = rt.gameObject().AddComponent<RawImage>();
        raw.texture = tex;
        raw.uvRect = c.uv;
        world.Step();
        auto screen = Graphics::Get().ReadScreen();
        ASSERT_TRUE(screen);
        EXPECT_EQ(Color32::From(screen->GetPixel(200, 480)), c.left) << "uv x " << c.uv.x << " w " << c.uv.width;
        EXPECT_EQ(Color32::From(screen->GetPixel(340, 480)), c.right) << "uv x " << c.uv.x << " w " << c.uv.width;
        EXPECT_EQ(Color32::From(screen->GetPixel(150, 480)), Color32(0, 0, 0, 255)) << "nothing outside its rect";

        // Native size counts only the texels the uv rect picks: a width of 0.5 on 2 texels gives
        // 1.
        raw.SetNativeSize();
        EXPECT_EQ(rt.sizeDelta(), c.nativeSize);
    }
}

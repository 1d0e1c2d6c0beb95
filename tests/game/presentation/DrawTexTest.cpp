#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/presentation/DrawTex.h"

using namespace engine;
using Okv::Draw::BrushStats;
using Okv::Draw::DrawTex;

namespace {

// A 1000 x 800 image in a camera canvas at dimensity 2: one texture pixel is one screen pixel,
// and the brush is a solid 2 x 2 square, so each stamp paints two pixels of a row.
struct Fixture {
    TestWorld world;
    DrawTex draw;
    Vector2 origin;  // screen point of the image's bottom-left corner

    Fixture() {
        auto& cam = world.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().position({0, 0, -10});
        auto& camera = cam.AddComponent<Camera>();
        auto& canvasObject = GameObject::Create<RectTransform>("Canvas");
        auto& canvas = canvasObject.AddComponent<Canvas>();
        canvas.renderMode = RenderMode::ScreenSpaceCamera;
        canvas.worldCamera = &camera;
        canvas.planeDistance = 10;
        canvasObject.AddComponent<CanvasScaler>();
        canvas.UpdateRootPlacement();
        auto& imageObject = GameObject::Create<RectTransform>("Drawing", &canvasObject.transform());
        auto& rt = static_cast<RectTransform&>(imageObject.transform());
        rt.SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 800}, {-500, -400});
        draw.DrawImage(&imageObject.AddComponent<RawImage>());
        draw.Dimensity(2);
        Vector3 corners[4];
        rt.GetWorldCorners(corners);
        origin = RectTransformUtility::WorldToScreenPoint(&camera, corners[0]);
    }
    std::shared_ptr<BrushStats> Brush(float minDis, float maxDis, float spawnDistance) {
        auto square = Texture::Create(2, 2, Color::white());
        square->Apply();
        return std::make_shared<BrushStats>(std::vector<TexturePtr>{square}, 1.f, minDis, maxDis, spawnDistance);
    }
    // Points are pixel centres, away from the pixel edges where rounding up would be a guess.
    void PointerAt(float x, float y) {
        Input::SimulatePointerMove(origin + Vector2{x + 0.5f, y + 0.5f});
        world.Step();
    }
    // The painting as it stands.
    TexturePtr Read() {
        auto rt = draw.CurrentTex();
        auto tex = Texture::Create(rt->width(), rt->height());
        RenderTexture::active = rt;
        tex->ReadPixels(Rect(0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())), 0, 0);
        RenderTexture::active = nullptr;
        return tex;
    }
    static bool Painted(const Texture& t, int x, int y) { return t.GetPixel(x, y).g < 0.5f; }
    // Painted runs along row y: "10-11 15-16 ...".
    static std::string Runs(const Texture& t, int y) {
        std::string s;
        for (int x = 0; x < t.width(); ++x) {
            if (!Painted(t, x, y) || (x > 0 && Painted(t, x - 1, y))) continue;
            int end = x;
            while (end + 1 < t.width() && Painted(t, end + 1, y)) ++end;
            s += (s.empty() ? "" : " ") + std::to_string(x) + "-" + std::to_string(end);
        }
        return s;
    }
};

}  // namespace

TEST(DrawTex, SetupMakesAWhiteCanvasOfTheImageSizeOverDimensity) {
    Fixture f;
    f.draw.Setup({1000, 800}, f.Brush(1, 10, 5));
    EXPECT_EQ(f.draw.TextureDimensions(), (Vector2{500, 400}));
    EXPECT_EQ(f.draw.DrawImage()->texture, f.draw.CurrentTex());
    EXPECT_EQ(f.draw.currentColor, (Color{0, 0, 0, 1}));
    EXPECT_EQ(f.draw.BlitMaterial()->GetVector("_size"), (Vector4{2, 2, 0, 0}));
    auto tex = f.Read();
    EXPECT_EQ(tex->GetPixel(0, 0), Color::white());
    EXPECT_EQ(tex->GetPixel(499, 399), Color::white());
}

TEST(DrawTex, TheColourTakesTheBrushOpacity) {
    Fixture f;
    auto brush = f.Brush(1, 10, 5);
    brush->alpha = 0.5f;
    f.draw.Setup({1000, 800}, brush);
    f.draw.SetColor({1, 0.92f, 0.016f, 1});
    EXPECT_EQ(f.draw.BlitMaterial()->GetColor("_color"), (Color{1, 0.92f, 0.016f, 0.5f}));
}

TEST(DrawTex, AMoveBelowMinDisPaintsNothingAndTheNextIsMeasuredFromTheOlderPoint) {
    Fixture f;
    f.draw.Setup({1000, 800}, f.Brush(5, 100, 10));
    f.PointerAt(10, 10);
    f.draw.StartDrawSession();
    f.PointerAt(13, 10);
    f.draw.UpdateDraw();
    EXPECT_EQ(Fixture::Runs(*f.Read(), 10), "10-11") << "only the first stamp";
    f.PointerAt(16, 10);
    f.draw.UpdateDraw();
    EXPECT_EQ(Fixture::Runs(*f.Read(), 10), "10-11 16-17") << "6 from the first point";
}

TEST(DrawTex, AFastMoveIsFilledWithEvenlySpacedStampsBetweenThePoints) {
    Fixture f;
    // Ten spacings fit the move (a hair under 5 keeps the screen-to-texture rounding out of it).
    f.draw.Setup({1000, 800}, f.Brush(1, 40, 4.99f));
    f.PointerAt(10, 10);
    f.draw.StartDrawSession();
    f.PointerAt(60, 10);
    f.draw.UpdateDraw();
    // Stamps at 10.5, at 60.5 and at 10.5 + 50 i / 11 (i = 1..10), rounded up; each covers [p-1, p].
    EXPECT_EQ(Fixture::Runs(*f.Read(), 10), "10-11 15-16 19-20 24-25 28-29 33-34 37-38 42-43 46-47 51-52 55-56 60-61");
}

TEST(DrawTex, ASpacingOfZeroAddsNoFillStamps) {
    Fixture f;
    f.draw.Setup({1000, 800}, f.Brush(1, 5, 0));
    f.PointerAt(10, 10);
    f.draw.StartDrawSession();
    f.PointerAt(200, 10);
    f.draw.UpdateDraw();
    EXPECT_EQ(Fixture::Runs(*f.Read(), 10), "10-11 200-201");
}

TEST(DrawTex, ResetImageWhitensTheCanvasAndKeepsBrushColourAndSize) {
    Fixture f;
    auto brush = f.Brush(1, 50, 5);
    f.draw.Setup({1000, 800}, brush);
    f.draw.SetColor(Color::red());
    f.draw.SetBrushSize(3);
    f.PointerAt(40, 40);
    f.draw.StartDrawSession();
    EXPECT_TRUE(Fixture::Painted(*f.Read(), 40, 40));
    EXPECT_EQ(f.Read()->GetPixel(40, 40), Color::red());
    f.draw.ResetImage();
    EXPECT_EQ(Fixture::Runs(*f.Read(), 40), "");
    EXPECT_EQ(f.draw.brushStats, brush);
    EXPECT_EQ(f.draw.currentColor, Color::red());
    EXPECT_EQ(f.draw.diameterRatio, 3.f);
    EXPECT_EQ(f.draw.BlitMaterial()->GetVector("_size"), (Vector4{6, 6, 0, 0}));
}

TEST(DrawTex, ItsTexturesAreReleasedWithIt) {
    TestWorld world;
    auto& canvas = GameObject::Create<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    auto& image = GameObject::Create<RectTransform>("Drawing", &canvas.transform()).AddComponent<RawImage>();
    RenderTexturePtr painting;
    {
        DrawTex draw;
        draw.DrawImage(&image);
        auto square = Texture::Create(2, 2, Color::white());
        draw.Setup({300, 300}, std::make_shared<BrushStats>(std::vector<TexturePtr>{square}, 1.f, 1.f, 5.f, 2.f));
        painting = draw.CurrentTex();
        ASSERT_TRUE(painting && painting->IsCreated());
    }
    EXPECT_FALSE(painting->IsCreated());
}

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "engine/render/SpriteMask.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace render_test;

// A small scene drawn headless and written as a PNG: the colours are where the scene put them.
TEST(Screenshot, HeadlessFrameHasTheSceneColoursInPlace) {
    TestWorld world(SmallScreen());
    MakeCamera(world, Color(0.2f, 0.2f, 0.2f, 1));
    AddSprite(world, "left-red", SolidSprite(Color::red()), {-3, 5, 0});
    AddSprite(world, "right-blue", SolidSprite(Color::blue()), {3, -5, 0});
    auto& tinted = AddSprite(world, "tinted", SolidSprite(Color::white()), {0, 0, 0});
    tinted.color = Color(1, 1, 0, 0.5f);  // half-transparent yellow over grey

    auto path = (world.dataDir() / "frame.png").string();
    Graphics::Get().RequestScreenshot(path, 2);
    world.RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(path));
    world.RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(world.Logged("Screenshot of frame 2 written to"));

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto shot = Texture::FromImage(bytes);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 108);
    ASSERT_EQ(shot->height(), 192);
    struct Case { int x, y; Color c; };
    const Case cases[] = {
        {54 - 30, 96 + 50, Color::red()},         {54 + 30, 96 - 50, Color::blue()},
        {54, 96, Color(0.6f, 0.6f, 0.1f, 1)},     {54 - 30, 96 - 50, Color(0.2f, 0.2f, 0.2f, 1)},
        {54 - 30 - 4, 96 + 50 + 4, Color::red()}, {54 - 30 - 6, 96 + 50, Color(0.2f, 0.2f, 0.2f, 1)},
    };
    for (auto& c : cases) EXPECT_TRUE(ColorNear(shot->GetPixel(c.x, c.y), c.c, 0.03f)) << c.x << "," << c.y;
}

namespace {

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes past `bytes` fail as on a full disk (EFBIG, with SIGXFSZ ignored) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit low = old_;
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace

// A write that fails part way (a full disk) fails the screenshot and leaves the old file whole;
// one that succeeds replaces it, readable by all as a file made by hand would be.
TEST(Screenshot, AWriteCutShortFailsAndKeepsTheOldFile) {
    TestWorld world(SmallScreen());
    MakeCamera(world, Color::red());
    world.Step();
    auto folder = world.dataDir() / "shots";
    std::filesystem::create_directories(folder);
    auto path = folder / "shot.png";
    std::ofstream(path) << "the old shot";
    {
        FileSizeLimit limit(64);
        EXPECT_FALSE(Graphics::Get().SaveScreenshot(path.string()));
    }
    EXPECT_EQ(FileBytes(path), "the old shot");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file is left";
    EXPECT_TRUE(world.LoggedError("Could not write the screenshot " + path.string() + ": "));
    EXPECT_FALSE(world.Logged("written to"));

    ASSERT_TRUE(Graphics::Get().SaveScreenshot(path.string()));
    auto bytes = FileBytes(path);
    auto shot = Texture::FromImage(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(shot);
    EXPECT_TRUE(ColorNear(shot->GetPixel(54, 96), Color::red()));
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(Screenshot, FlipAndRotationAboutYAreDrawnAsProjections) {
    TestWorld world(SmallScreen());
    MakeCamera(world);
    // Left half red, right half green.
    auto tex = Texture::Create(100, 100, Color::red());
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) tex->SetPixel(x, y, Color::green());
    tex->Apply();
    auto sprite = Sprite::Create(tex, Rect(0, 0, 100, 100));
    auto& sr = AddSprite(world, "card", sprite, {0, 0, 0});
    sr.transform().localScale({4, 4, 1});  // 40 pixels wide
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 10, 96), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 + 10, 96), Color::green()));

    sr.flipX = true;
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 10, 96), Color::green()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 + 10, 96), Color::red()));
    sr.flipX = false;

    // 60 degrees about y: half as wide (cos 60), still centred.
    sr.transform().localEulerAngles({0, 60, 0});
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 8, 96), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 + 8, 96), Color::green()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 12, 96), Color::black()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 + 12, 96), Color::black()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 8, 96 + 18), Color::red()));  // full height

    // Past 90 degrees the back shows: mirrored.
    sr.transform().localEulerAngles({0, 180, 0});
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 10, 96), Color::green()));

    // 60 degrees about x: half as tall.
    sr.transform().localEulerAngles({60, 0, 0});
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 10, 96 + 8), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 10, 96 + 12), Color::black()));
}

TEST(Screenshot, SpriteMasksShowInsideOrOutside) {
    TestWorld world(SmallScreen());
    MakeCamera(world);
    // A mask covering the left half of the middle area.
    auto& maskGo = world.CreateObject("mask");
    maskGo.transform().position({-1, 0, 0});
    auto& mask = maskGo.AddComponent<SpriteMask>();
    mask.sprite = SolidSprite(Color::white(), 200, 600);
    auto& inside = AddSprite(world, "inside", SolidSprite(Color::red(), 400, 100), {0, 2, 0});
    inside.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto& outside = AddSprite(world, "outside", SolidSprite(Color::green(), 400, 100), {0, -2, 0});
    outside.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    AddSprite(world, "plain", SolidSprite(Color::blue(), 400, 100), {0, 0, 0});
    world.Step();
    // The mask spans x in [-2, 0] world units: pixels 34..54.
    EXPECT_TRUE(ColorNear(ScreenPixel(44, 96 + 20), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(64, 96 + 20), Color::black()));
    EXPECT_TRUE(ColorNear(ScreenPixel(44, 96 - 20), Color::black()));
    EXPECT_TRUE(ColorNear(ScreenPixel(64, 96 - 20), Color::green()));
    EXPECT_TRUE(ColorNear(ScreenPixel(44, 96), Color::blue()));  // not masked
    EXPECT_TRUE(ColorNear(ScreenPixel(64, 96), Color::blue()));
    // The mask itself draws nothing.
    EXPECT_TRUE(ColorNear(ScreenPixel(44, 96 + 28), Color::black()));

    // A custom range that leaves the red sprite out: no mask applies, so inside-only is hidden.
    mask.isCustomRangeActive = true;
    mask.backSortingOrder = 5;
    mask.frontSortingOrder = 10;
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(44, 96 + 20), Color::black()));
    EXPECT_TRUE(ColorNear(ScreenPixel(44, 96 - 20), Color::green()));  // outside-only shows whole
    inside.sortingOrder = 7;
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(44, 96 + 20), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(64, 96 + 20), Color::black()));
}

// A mask whose texture is far larger than the pixels it covers (a full-screen backdrop mask on a
// small screen) is drawn by whole texels, never sampled past its last row or column.
TEST(Screenshot, ALargeMaskShrunkOnTheScreenMasksInPlace) {
    TestWorld world(SmallScreen(540, 960));
    MakeCamera(world);
    auto& mask = world.CreateObject("mask").AddComponent<SpriteMask>();
    mask.sprite = SolidSprite(Color::white(), 1080, 1500);  // 540 x 750 pixels here
    auto& inside = AddSprite(world, "inside", SolidSprite(Color::red(), 1600, 2400), {0, 0, 0});
    inside.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(270, 480), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(270, 480 + 370), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(270, 480 + 380), Color::black()));  // above the mask's top
    EXPECT_TRUE(ColorNear(ScreenPixel(270, 480 - 380), Color::black()));
    // Turned a little, it is drawn as triangles.
    mask.transform().localEulerAngles({0, 0, 10});
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(270, 480), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(270, 480 - 420), Color::black()));
}

TEST(Screenshot, MaskCutoffUsesTheMaskSpritesAlpha) {
    TestWorld world(SmallScreen());
    MakeCamera(world);
    auto tex = Texture::Create(100, 100, Color(1, 1, 1, 0.1f));  // faint everywhere
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) tex->SetPixel(x, y, Color::white());
    tex->Apply();
    auto& mask = world.CreateObject("mask").AddComponent<SpriteMask>();
    mask.sprite = Sprite::Create(tex, Rect(0, 0, 100, 100));
    mask.transform().localScale({4, 4, 1});
    auto& sr = AddSprite(world, "s", SolidSprite(Color::red(), 400, 400), {0, 0, 0});
    sr.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 10, 96), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 + 10, 96), Color::black()));
    mask.alphaCutoff = 0.05f;
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(54 + 10, 96), Color::red()));
}

TEST(Screenshot, WorldTextIsDrawnAlignedOnItsTransform) {
    TestWorld world(SmallScreen(216, 384));  // 20 pixels a unit
    MakeCamera(world);
    auto& go = world.CreateObject("label");
    auto& text = go.AddComponent<TextRenderer>();
    text.text = "HELLO";
    text.fontSize = 100;  // one unit tall
    text.color = Color::white();
    text.alignment = TextAnchor::MiddleLeft;
    world.Step();
    Vector2 size = text.textSize();
    EXPECT_GT(size.x, 2.5f);
    EXPECT_NEAR(size.y, 1.2f, 0.25f);
    Bounds b = text.bounds();
    EXPECT_NEAR(b.min().x, 0, 1e-5);
    EXPECT_NEAR(b.center.y, 0, 1e-5);
    // Ink to the right of the centre, none to the left.
    auto screen = Graphics::Get().ReadScreen();
    int right = 0, left = 0;
    for (int x = 0; x < 216; ++x)
        for (int y = 182; y < 202; ++y) (x < 108 ? left : right) += screen->GetPixel(x, y).r > 0.5f;
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 50);
}

TEST(Screenshot, OverlaySourcesDrawInScreenPixelsAfterCameras) {
    TestWorld world(SmallScreen());
    MakeCamera(world);
    AddSprite(world, "world", SolidSprite(Color::red(), 1000, 1000), {0, 0, 0}).sortingOrder = 30000;
    // A source of the kind a UI canvas is: overlay items in screen pixels.
    struct Overlay : DrawSource {
        void Collect(DrawList& list, const DrawView& view) override {
            if (!view.overlay) return;
            list.SetSorting(0, -100);
            list.AddQuad(nullptr, Rect(10, 20, 30, 40), Rect(0, 0, 1, 1), Color::green());
            Rect clip(10, 20, 10, 10);
            list.SetClipRect(&clip);
            list.AddQuad(nullptr, Rect(0, 0, 108, 192), Rect(0, 0, 1, 1), Color::blue());
        }
    } overlay;
    auto& owner = world.CreateObject("canvas");
    Graphics::Get().AddSource(owner, overlay);
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(15, 25), Color::blue()));
    EXPECT_TRUE(ColorNear(ScreenPixel(30, 50), Color::green()));
    EXPECT_TRUE(ColorNear(ScreenPixel(45, 50), Color::red()));
    Graphics::Get().RemoveSource(overlay);
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(30, 50), Color::red()));
}

TEST(Screenshot, MeshesDrawWhatTheirTrianglesCover) {
    TestWorld world(SmallScreen());
    MakeCamera(world);
    struct Meshes : DrawSource {
        void Collect(DrawList& list, const DrawView& view) override {
            if (!view.overlay) return;
            // A rectangle in an unusual vertex order.
            const DrawVertex rect[4] = {{{40, 10, 0}, {1, 1}, Color::red()}, {{10, 10, 0}, {0, 1}, Color::red()},
                                        {{10, 30, 0}, {0, 0}, Color::red()}, {{40, 30, 0}, {1, 0}, Color::red()}};
            const uint32_t both[6] = {0, 1, 2, 0, 2, 3};
            list.AddMesh(nullptr, rect, both);
            // The same triangle twice covers only half of its rectangle.
            const DrawVertex half[4] = {{{60, 10, 0}, {0, 0}, Color::green()}, {{60, 40, 0}, {0, 1}, Color::green()},
                                        {{90, 40, 0}, {1, 1}, Color::green()}, {{90, 10, 0}, {1, 0}, Color::green()}};
            const uint32_t twice[6] = {0, 1, 2, 0, 1, 2};
            list.AddMesh(nullptr, half, twice);
            // An index past the vertices drops its triangle only.
            const uint32_t broken[6] = {0, 1, 9, 0, 2, 3};
            const DrawVertex low[4] = {{{10, 100, 0}, {0, 0}, Color::blue()}, {{10, 130, 0}, {0, 1}, Color::blue()},
                                       {{40, 130, 0}, {1, 1}, Color::blue()}, {{40, 100, 0}, {1, 0}, Color::blue()}};
            list.AddMesh(nullptr, low, broken);
        }
    } meshes;
    Graphics::Get().AddSource(world.CreateObject("canvas"), meshes);
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(12, 12), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(38, 28), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(62, 35), Color::green()));   // upper-left half
    EXPECT_TRUE(ColorNear(ScreenPixel(85, 15), Color::black()));   // the half left out
    EXPECT_TRUE(ColorNear(ScreenPixel(35, 105), Color::blue()));   // triangle 0, 2, 3 kept
    EXPECT_TRUE(ColorNear(ScreenPixel(13, 125), Color::black()));  // triangle 0, 1, 9 dropped
    Graphics::Get().RemoveSource(meshes);
}

TEST(Screenshot, SlicedSpriteKeepsItsBorders) {
    TestWorld world(SmallScreen(216, 384));  // 20 pixels a unit
    MakeCamera(world);
    // 30 x 30 pixels: a 10-pixel red border around a green middle.
    auto tex = Texture::Create(30, 30, Color::red());
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) tex->SetPixel(x, y, Color::green());
    tex->Apply();
    auto sprite = Sprite::Create(tex, Rect(0, 0, 30, 30), {0.5f, 0.5f}, 10, Vector4(10, 10, 10, 10));
    auto& sr = AddSprite(world, "panel", sprite, {0, 0, 0});
    sr.drawMode = SpriteDrawMode::Sliced;
    sr.size = {6, 4};  // 120 x 80 screen pixels; borders stay 1 unit = 20 pixels
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(108 - 50, 192), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(108 - 30, 192), Color::green()));
    EXPECT_TRUE(ColorNear(ScreenPixel(108 + 30, 192 + 15), Color::green()));
    EXPECT_TRUE(ColorNear(ScreenPixel(108 + 30, 192 + 30), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(108 + 70, 192), Color::black()));
}

TEST(Screenshot, RotationAboutZDrawsTheTurnedImage) {
    TestWorld world(SmallScreen());
    MakeCamera(world);
    auto tex = Texture::Create(100, 100, Color::red());  // left half red, right half green
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) tex->SetPixel(x, y, Color::green());
    tex->Apply();
    auto& sr = AddSprite(world, "card", Sprite::Create(tex, Rect(0, 0, 100, 100)), {0, 0, 0});
    sr.transform().localScale({2, 2, 1});  // 20 x 20 pixels
    sr.transform().localEulerAngles({0, 0, 90});  // a quarter turn anticlockwise: left goes down
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(54, 96 - 5), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54, 96 + 5), Color::green()));

    sr.transform().localEulerAngles({0, 0, 45});  // a diamond reaching 14 pixels out
    world.Step();
    EXPECT_FALSE(ColorNear(ScreenPixel(54 + 12, 96), Color::black()));
    EXPECT_FALSE(ColorNear(ScreenPixel(54 - 12, 96), Color::black()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 + 9, 96 + 9), Color::black()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 9, 96 - 9), Color::black()));
}

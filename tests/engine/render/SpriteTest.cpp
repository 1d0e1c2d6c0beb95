/*
 * Checks sprites from art file to outline. Art is looked up by name under a folder, and a name
 * whose file is missing, broken or too big for the budget yields a placeholder and a log line. The
 * art folder, the budget and the cache are static in Sprite, so a test that changes the folder or
 * budget has to put it back before the next one runs. The later tests build sprites straight from
 * textures and check pivot, bounds and the polygons traced from the alpha. Counts of a log line
 * show whether a file was tried again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/ContentPath.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/ImageFiles.h"

using namespace engine;

namespace {

// Even-odd test: a ray runs from p towards +x and each edge it crosses toggles the answer.
// Comparing both ends with the same strict > counts a shared corner once and skips level edges, so
// the division never meets a zero height. For the square from 3.2 to 3.8 and p = (3.5, 3.5), only
// the edge at x = 3.8 lies to the right: one toggle, inside. An empty polygon gives false, since
// the wrapped j is never used.
bool PointInPolygon(const std::vector<Vector2>& poly, Vector2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

// An art folder of its own for one test, and the art's budget as it was, both given back.
struct ArtFolder {
    std::filesystem::path folder;
    // Read as the object is built, so the ArtFolder must exist before a test calls SetArtBudget,
    // or the changed budget would be the one restored.
    std::size_t budget = Sprite::ArtBudget();
    explicit ArtFolder(const TestWorld& world) : folder(world.dataDir() / "art") {
        std::filesystem::create_directories(folder);
        Sprite::SetArtFolder(folder.string());
    }
    // Also runs when a failed ASSERT leaves the test early, so the next test does not inherit a
    // tiny budget or a folder of this world.
    ~ArtFolder() {
        Sprite::SetArtBudget(budget);
        Sprite::SetArtFolder(ContentPath("art").string());
    }
    void Png(const std::string& name, int w, int h) {
        render_test::WriteBytes(folder / (name + ".png"), Texture::Create(w, h, Color::blue())->EncodeToPNG());
    }
};

}  // namespace

TEST(Sprite, AFailedArtFileIsReadAndReportedOnceWhereverItIsAskedFor) {
    TestWorld world;
    ArtFolder art(world);
    render_test::WriteBytes(art.folder / "broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3});
    // The second ask changes the size, the third the pivot, and the fourth repeats the first. A
    // memory of failures kept per size or pivot would read the file again on the second or third;
    // one kept per file reads it once.
    const struct {
        Vector2 size, pivot;
    } asks[] = {{{10, 10}, {0.5f, 0.5f}}, {{20, 30}, {0.5f, 0.5f}}, {{10, 10}, {0, 0}}, {{10, 10}, {0.5f, 0.5f}}};
    for (const auto& a : asks) {
        auto s = Sprite::Load("broken", a.size, a.pivot);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->isPlaceholder());
        // The remembered failure must not fix the placeholder's size: the second ask gets 20
        // pixels although the first got 10.
        EXPECT_EQ(s->texture()->width(), static_cast<int>(a.size.x));
    }
    EXPECT_EQ(Log::Count("Texture.LoadImage"), 1) << "decoded once";
    EXPECT_EQ(Log::Count("No art for sprite 'broken'"), 1);

    // A good file is read once too: sprites of other pivots share its texture.
    art.Png("good", 8, 8);
    auto a = Sprite::Load("good", {}, {0.5f, 0.5f});
    auto b = Sprite::Load("good", {}, {0, 1});
    ASSERT_FALSE(a->isPlaceholder());
    EXPECT_NE(a, b);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(b->pivotNormalized(), Vector2(0, 1));
}

TEST(Sprite, ArtPastItsBudgetIsDrawnAsItsPlaceholderWithOneLine) {
    TestWorld world;
    ArtFolder art(world);
    // Room for exactly two images of 64 x 64 at 4 bytes a pixel: 16384 each, 32768 together. So a
    // and b fit with nothing left, which shows that reaching the budget is allowed, and c would
    // need 49152.
    Sprite::SetArtBudget(2 * 64 * 64 * 4);
    for (const char* name : {"a", "b", "c"}) art.Png(name, 64, 64);
    render_test::WriteBytes(art.folder / "huge.png", render_test::BlackPng(8192, 8192));
    EXPECT_FALSE(Sprite::Load("a")->isPlaceholder());
    EXPECT_FALSE(Sprite::Load("b")->isPlaceholder());
    for (Vector2 pivot : {Vector2(0.5f, 0.5f), Vector2(0, 0)}) {
        auto c = Sprite::Load("c", {30, 20}, pivot);
        EXPECT_TRUE(c->isPlaceholder());
        EXPECT_EQ(c->texture()->width(), 30);
    }
    EXPECT_EQ(Log::Count("The art for sprite 'c' (64x64 pixels) would take the art past its budget"), 1);
    // A new pivot makes a new sprite, but its texture is already counted, so a full budget does
    // not refuse it.
    EXPECT_FALSE(Sprite::Load("a", {}, {0, 0})->isPlaceholder()) << "art already read stays";

    // With the budget as the game has it, one image of 8192 x 8192 pixels is too much by itself:
    // it is refused by its header, never decoded.
    Sprite::SetArtBudget(Sprite::kDefaultArtBudget);
    Sprite::ClearCache();
    EXPECT_TRUE(Sprite::Load("huge")->isPlaceholder());
    // At 4 bytes a pixel the image would take 8192 * 8192 * 4 bytes = 256 MiB, twice the budget.
    EXPECT_EQ(Log::Count("The art for sprite 'huge' (8192x8192 pixels) would take the art past its budget of 128 MiB"), 1);
    // A refused image uses up none of the budget, so a small one still loads after it.
    EXPECT_FALSE(Sprite::Load("a")->isPlaceholder());

    // A file of a format whose header is not read, bigger than the budget: refused by its size.
    render_test::WriteBytes(art.folder / "disguised.png", {'B', 'M'});
    // The shift is done in uintmax_t because 2 << 30 does not fit a 32-bit int. With no width and
    // height known, the log line gives the size in bytes instead.
    std::filesystem::resize_file(art.folder / "disguised.png", std::uintmax_t{2} << 30);
    EXPECT_TRUE(Sprite::Load("disguised")->isPlaceholder());
    EXPECT_EQ(Log::Count("The art for sprite 'disguised' (2147483648 bytes) would take the art past its budget"), 1);
}

TEST(Sprite, MissingArtGivesANamedPlaceholderOnceWithAnInfoLine) {
    TestWorld world;
    auto s = Sprite::Load("items/hat_red_01", {120, 80});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "items/hat_red_01");
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_EQ(s->texture()->width(), 120);
    EXPECT_EQ(s->texture()->height(), 80);
    EXPECT_TRUE(world.Logged("No art for sprite 'items/hat_red_01'; drawing a placeholder."));
    auto again = Sprite::Load("items/hat_red_01", {120, 80});
    EXPECT_EQ(again, s);
    EXPECT_EQ(Log::Count("No art for sprite 'items/hat_red_01'"), 1);

    // Rounded corners are clear, the middle is opaque, and colours differ by name.
    EXPECT_EQ(s->texture()->GetPixel(0, 0).a, 0.f);
    EXPECT_EQ(s->texture()->GetPixel(60, 40).a, 1.f);
    auto other = Sprite::Load("items/shoe_blue_02");
    EXPECT_NE(other->texture()->GetPixel(5, 40), s->texture()->GetPixel(5, 40));
    EXPECT_EQ(other->texture()->width(), Sprite::kDefaultPlaceholderSize);
}

TEST(Sprite, PlaceholderCarriesItsNameAsText) {
    TestWorld world;
    auto s = Sprite::Placeholder("Label", {200, 100});
    // Some pixels inside differ from the fill: the written name.
    Color fill = s->texture()->GetPixel(10, 50);
    int differing = 0;
    // Scans the middle row between the margins, adding 1 for each pixel unlike the fill. The low
    // threshold asks for some ink without depending on the shape of the letters.
    for (int x = 30; x < 170; ++x) differing += s->texture()->GetPixel(x, 50) != fill;
    EXPECT_GT(differing, 5);
}

TEST(Sprite, NamesThatLeaveTheArtFolderAreRefused) {
    TestWorld world;
    // One name for each way out: climbing, an absolute path, going one folder in and two up, and a
    // backslash, which is refused even where it is no separator.
    for (const char* bad : {"../secret", "/etc/passwd", "a/../../b", "a\\b"}) {
        auto s = Sprite::Load(bad);
        ASSERT_TRUE(s) << bad;
        EXPECT_TRUE(s->isPlaceholder()) << bad;
        EXPECT_EQ(s->name, bad);
    }
    EXPECT_TRUE(world.LoggedError("is not a plain name inside the art folder"));
}

TEST(Sprite, LoadsPngFromTheArtFolder) {
    TestWorld world;
    auto folder = world.dataDir() / "art";
    std::filesystem::create_directories(folder / "sub");
    auto tex = Texture::Create(6, 4, Color::blue());
    auto png = tex->EncodeToPNG();
    {
        // The block closes the stream, so the bytes are on file before Load reads them.
        std::ofstream out(folder / "sub" / "thing.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    Sprite::SetArtFolder(folder.string());
    auto s = Sprite::Load("sub/thing");
    // Put back before the first ASSERT, which could otherwise return with the folder still
    // changed.
    Sprite::SetArtFolder(engine::ContentPath("art").string());
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_EQ(s->name, "sub/thing");
    EXPECT_EQ(s->texture()->width(), 6);
    // 6 pixels at the default 100 pixels a unit.
    EXPECT_NEAR(s->bounds().size().x, 0.06f, 1e-6);
}

TEST(Sprite, CreateChecksTheRectAndKeepsPivotAndScale) {
    TestWorld world;
    auto tex = Texture::Create(100, 50, Color::white());
    tex->name = "sheet";
    // The right half of the sheet at 50 pixels a unit, so one unit square. The pivot (0, 1) is its
    // top left corner: (0, 50) in pixels counted from the rect, not from the sheet. The bounds
    // therefore run from 0 to 1 in x and from -1 to 0 in y.
    auto s = Sprite::Create(tex, Rect(50, 0, 50, 50), {0, 1}, 50);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "sheet");
    EXPECT_EQ(s->pivot(), Vector2(0, 50));
    Bounds b = s->bounds();
    EXPECT_NEAR(b.min().x, 0, 1e-6);
    EXPECT_NEAR(b.max().y, 0, 1e-6);
    EXPECT_NEAR(b.min().y, -1, 1e-6);
    // 60 + 50 = 110 passes the sheet's width of 100, so no sprite is made.
    EXPECT_FALSE(Sprite::Create(tex, Rect(60, 0, 50, 50)));
    EXPECT_TRUE(world.LoggedError("outside the texture"));
}

TEST(Sprite, OutlineFollowsTheAlpha) {
    TestWorld world;
    // An L shape and a separate small square, in a 40 x 40 texture at 10 pixels a unit.
    auto tex = Texture::Create(40, 40);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 10; ++x) tex->SetPixel(x, y, Color::white());
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 30; ++x) tex->SetPixel(x, y, Color::white());
    for (int y = 32; y < 38; ++y)
        for (int x = 32; x < 38; ++x) tex->SetPixel(x, y, Color::white());
    tex->Apply();
    auto s = Sprite::Create(tex, Rect(0, 0, 40, 40), {0, 0}, 10);
    ASSERT_EQ(s->GetPhysicsShapeCount(), 2);
    std::vector<Vector2> l, square;
    EXPECT_EQ(s->GetPhysicsShape(0, l), 6);  // the larger region comes first
    EXPECT_EQ(s->GetPhysicsShape(1, square), 4);
    struct Case { Vector2 p; bool inL; bool inSquare; };
    // With the pivot at the corner, a point is its pixel divided by 10. (2.5, 2.5) lies in the
    // notch of the L, which a plain bounding box would wrongly include, and (3.1, 0.5) lies just
    // past the foot that ends at 3.0.
    const Case cases[] = {
        {{0.5f, 2.5f}, true, false}, {{2.5f, 0.5f}, true, false}, {{2.5f, 2.5f}, false, false},
        {{3.5f, 3.5f}, false, true}, {{3.1f, 0.5f}, false, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(PointInPolygon(l, c.p), c.inL) << c.p.x << "," << c.p.y;
        EXPECT_EQ(PointInPolygon(square, c.p), c.inSquare) << c.p.x << "," << c.p.y;
    }
    // Corners lie on the outer edges of the pixels, not their centres: columns 32 to 37 give 3.2
    // and 3.8.
    for (auto& v : square) {
        EXPECT_TRUE(std::fabs(v.x - 3.2f) < 1e-5 || std::fabs(v.x - 3.8f) < 1e-5);
        EXPECT_TRUE(std::fabs(v.y - 3.2f) < 1e-5 || std::fabs(v.y - 3.8f) < 1e-5);
    }
    std::vector<Vector2> none;
    EXPECT_EQ(s->GetPhysicsShape(2, none), 0);
}

TEST(Sprite, OutlineOfARoundShapeIsSimplifiedButClose) {
    TestWorld world;
    auto tex = Texture::Create(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (std::hypot(x + 0.5f - 32, y + 0.5f - 32) < 28) tex->SetPixel(x, y, Color::white());
    auto outlines = TraceAlphaOutlines(*tex, Rect(0, 0, 64, 64));
    ASSERT_EQ(outlines.size(), 1u);
    // The disc's stepped edge is about 8 * 28 = 224 pixel sides long, so fewer than 120 points
    // means steps were merged, while more than 12 keeps it from becoming a crude polygon.
    EXPECT_LT(outlines[0].size(), 120u);
    EXPECT_GT(outlines[0].size(), 12u);
    for (auto& v : outlines[0]) EXPECT_NEAR(std::hypot(v.x - 32, v.y - 32), 28, 2.0);
    // A placeholder's outline is its rounded rectangle.
    auto p = Sprite::Placeholder("shape", {100, 60}, {0.5f, 0.5f});
    ASSERT_GE(p->GetPhysicsShapeCount(), 1);
    std::vector<Vector2> pts;
    p->GetPhysicsShape(0, pts);
    float minX = 1e9f, maxX = -1e9f;
    for (auto& v : pts) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    // 100 pixels about a central pivot reach half a unit each way; the tolerance is just over one
    // pixel, 0.01.
    EXPECT_NEAR(minX, -0.5f, 0.011f);
    EXPECT_NEAR(maxX, 0.5f, 0.011f);
}

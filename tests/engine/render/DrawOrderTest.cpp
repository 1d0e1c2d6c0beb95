/*
 * Builds small sprite scenes and checks which renderers a frame draws, in what order and with what
 * values. A drawing test sets up its world, camera and sprites, calls Step to draw a frame, and
 * then reads either the draw log, through DrawnNames or directly, or the screen's pixels. The log
 * describes the last frame, so it has to be read after the Step it is meant to judge. Sorting
 * layers are set through static calls, so the tests that need particular layers define their own
 * list first.
 */
#include <gtest/gtest.h>

#include "engine/render/SortingLayers.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

// Names of the objects whose items the last frame drew, in draw order.
std::vector<std::string> DrawnNames() {
    std::vector<std::string> out;
    for (auto& r : Graphics::Get().drawLog()) {
        // The log's pointer is taken as a DrawSource before the step down to Renderer, because the
        // two base addresses within one object may differ. Every logged source must be a Renderer
        // that is still alive.
        auto* rend = static_cast<const Renderer*>(static_cast<const DrawSource*>(r.source));
        out.push_back(rend->gameObject().name);
    }
    return out;
}

}  // namespace

TEST(SortingLayers, OrderIsContentDefinedAndIdsStayWithNames) {
    SortingLayers::Define({"Background", "Default", "Character", "UI"});
    int character = SortingLayers::NameToID("Character");
    // An ID is not a position: Default has ID 0 although it stands second in the list, where its
    // layer value is 1.
    EXPECT_EQ(SortingLayers::NameToID("Default"), 0);
    EXPECT_EQ(SortingLayers::GetLayerValueFromName("Background"), 0);
    EXPECT_EQ(SortingLayers::GetLayerValueFromName("Default"), 1);
    EXPECT_EQ(SortingLayers::GetLayerValueFromID(character), 2);
    EXPECT_EQ(SortingLayers::NameToID("Nope"), -1);

    SortingLayers::Define({"UI", "Character"});  // "Default" goes first, Background is gone
    // Redefining the list keeps the ID given to a name earlier, so an ID held from before still
    // finds its layer. Values are counted anew: UI drops from 3 to 1.
    EXPECT_EQ(SortingLayers::NameToID("Character"), character);
    EXPECT_EQ(SortingLayers::GetLayerValueFromName("Default"), 0);
    EXPECT_EQ(SortingLayers::GetLayerValueFromName("UI"), 1);
    EXPECT_EQ(SortingLayers::GetLayerValueFromID(character), 2);
    // A name dropped from the list answers -1, just like one that was never defined.
    EXPECT_EQ(SortingLayers::NameToID("Background"), -1);
}

TEST(DrawOrder, ByLayerThenOrderThenHierarchy) {
    SortingLayers::Define({"Back", "Default", "Front"});
    TestWorld world(SmallScreen());
    MakeCamera(world);
    auto sprite = SolidSprite(Color::red());
    // Created in an order that differs from the expected draw order.
    struct Case { const char* name; const char* layer; int order; const char* parent; };
    const Case cases[] = {
        {"front0", "Front", 0, nullptr},  {"default5", "Default", 5, nullptr}, {"back9", "Back", 9, nullptr},
        {"parent", "Default", 0, nullptr}, {"childB", "Default", 0, "parent"}, {"default-3", "Default", -3, nullptr},
        {"childA", "Default", 0, "parent"}, {"after", "Default", 0, nullptr},  {"grandchild", "Default", 0, "childB"},
    };
    for (auto& c : cases) {
        // The parent is looked up by name while the rows are being created, so its row must come
        // before those of its children; a failed lookup would be dereferenced here.
        Transform* parent = c.parent ? &GameObject::Find(c.parent)->transform() : nullptr;
        auto& sr = AddSprite(world, c.name, sprite, {0, 0, 0}, parent);
        sr.sortingLayerName(c.layer);
        sr.sortingOrder = c.order;
    }
    world.Step();
    // The layer decides first, so back9 leads in spite of its order 9. Within Default the orders
    // run -3, 0, 5, and the five items of order 0 follow the hierarchy depth first: grandchild
    // comes right after childB and before childA.
    const std::vector<std::string> expected = {"back9",  "default-3",  "parent", "childB", "grandchild",
                                               "childA", "after",      "default5", "front0"};
    EXPECT_EQ(DrawnNames(), expected);

    // Moving a child changes the hierarchy order, and with it the draw order.
    GameObject::Find("childA")->transform().SetSiblingIndex(0);
    world.Step();
    // The grandchild moves along with childB, since it is placed by its parent's position.
    const std::vector<std::string> moved = {"back9",  "default-3", "parent", "childA", "childB",
                                            "grandchild", "after",  "default5", "front0"};
    EXPECT_EQ(DrawnNames(), moved);
}

TEST(DrawOrder, DisabledInactiveAndCulledRenderersAreNotDrawn) {
    TestWorld world(SmallScreen());
    auto& cam = MakeCamera(world);
    auto sprite = SolidSprite(Color::red());
    auto& a = AddSprite(world, "a", sprite, {0, 0, 0});
    auto& b = AddSprite(world, "b", sprite, {0, 0, 0});
    auto& c = AddSprite(world, "c", sprite, {0, 0, 0});
    auto& d = AddSprite(world, "d", sprite, {0, 0, 0});
    // b, c and d each drop out for a different reason: a disabled component, an inactive object,
    // and a layer the camera leaves out.
    b.enabled = false;
    c.gameObject().SetActive(false);
    d.gameObject().layer = 5;
    // Clears bit 5 alone, so the camera still sees objects on the other layers.
    cam.cullingMask = ~(1 << 5);
    world.Step();
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"a"});
    Object::DestroyImmediate(&a.gameObject());
    b.enabled = true;
    // This frame has to come before the next DrawnNames, as the log of the previous one still
    // points at the destroyed renderer of a.
    world.Step();
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"b"});
}

TEST(DrawOrder, LaterItemCoversEarlierOnScreen) {
    TestWorld world(SmallScreen());
    MakeCamera(world);
    auto& top = AddSprite(world, "top", SolidSprite(Color::green()), {0, 0, 0});
    auto& under = AddSprite(world, "under", SolidSprite(Color::red(), 300, 100), {0, 0, 0});
    // top was created first, so by hierarchy alone under would cover it; the higher order reverses
    // that.
    top.sortingOrder = 1;
    (void)under;
    world.Step();
    // At 10 screen pixels a unit, top reaches 5 pixels either side of the centre (54, 96) and
    // under, 3 units wide, reaches 15. So 12 to the left shows red and 20 shows the background.
    EXPECT_TRUE(ColorNear(ScreenPixel(54, 96), Color::green()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 12, 96), Color::red()));   // only the wide one reaches here
    EXPECT_TRUE(ColorNear(ScreenPixel(54 - 20, 96), Color::black()));  // past both
}

TEST(DrawOrder, UnknownSortingLayerFallsBackToDefaultWithWarning) {
    TestWorld world(SmallScreen());
    auto& sr = AddSprite(world, "x", SolidSprite(Color::red()), {0, 0, 0});
    sr.sortingLayerName("NoSuchLayer");
    EXPECT_EQ(sr.sortingLayerID(), 0);
    EXPECT_EQ(sr.sortingLayerName(), "Default");
    EXPECT_TRUE(world.LoggedWarning("Sorting layer 'NoSuchLayer' does not exist"));
}

// The log tells how each upright item went to the backend: target pixels, texels, mirroring and
// tint; a turned one, sent as triangles, is not told as a copy.
TEST(DrawLog, TellsEachUprightCopyAsTheBackendGotIt) {
    TestWorld world(SmallScreen());
    auto& cam = MakeCamera(world);
    auto& plain = AddSprite(world, "plain", SolidSprite(Color::red()), {0, 0, 0});
    auto& tinted = AddSprite(world, "tinted", SolidSprite(Color::white(), 60, 40), {1, 2, 0});
    tinted.color = Color(0.5f, 1, 0, 0.25f);
    tinted.flipX = true;
    // Orders 0, 1 and 2 fix the places in the log, so that log[i] belongs to cases[i] and the
    // turned sprite is log[2].
    tinted.sortingOrder = 1;
    auto& turned = AddSprite(world, "turned", SolidSprite(Color::green()), {-1, -2, 0});
    turned.transform().rotation(Quaternion::Euler(0, 0, 30));
    turned.sortingOrder = 2;
    world.Step();

    const auto& log = Graphics::Get().drawLog();
    // Stops the test here on a wrong count, because the entries are indexed below.
    ASSERT_EQ(log.size(), 3u);
    float ppu = cam.pixelsPerUnit();
    struct Case {
        const SpriteRenderer* source;
        Rect target, texels;
        bool flipX;
        std::array<uint8_t, 4> rgba;
    };
    // Targets count y downwards from the top: at 10 pixels a unit, tinted at (1, 2) is centred on
    // (64, 76) and gives Rect(61, 74, 6, 4). The rgba is the tint and not the texture's colour, so
    // the red sprite logs white; 0.5 becomes 128 and 0.25 becomes 64.
    const Case cases[] = {
        {&plain, Rect(54 - ppu / 2, 96 - ppu / 2, ppu, ppu), Rect(0, 0, 100, 100), false, {255, 255, 255, 255}},
        {&tinted, Rect(54 + ppu - 0.3f * ppu, 96 - 2 * ppu - 0.2f * ppu, 0.6f * ppu, 0.4f * ppu), Rect(0, 0, 60, 40), true,
         {128, 255, 0, 64}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& rec = log[i];
        const auto& c = cases[i];
        EXPECT_EQ(rec.source, static_cast<const DrawSource*>(c.source));
        EXPECT_TRUE(rec.copied);
        EXPECT_NEAR(rec.target.x, c.target.x, 0.01f);
        EXPECT_NEAR(rec.target.y, c.target.y, 0.01f);
        EXPECT_NEAR(rec.target.width, c.target.width, 0.01f);
        EXPECT_NEAR(rec.target.height, c.target.height, 0.01f);
        EXPECT_EQ(rec.texels, c.texels);
        EXPECT_EQ(rec.flipX, c.flipX);
        EXPECT_FALSE(rec.flipY);
        EXPECT_EQ(rec.rgba, c.rgba);
        EXPECT_FALSE(rec.clipped);
    }
    EXPECT_EQ(log[2].source, static_cast<const DrawSource*>(&turned));
    EXPECT_FALSE(log[2].copied);
}

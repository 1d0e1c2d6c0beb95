#include <gtest/gtest.h>

#include <string>

#include "engine/core/TestWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/UIImageToSpriteRendererConverter.h"

using namespace engine;

namespace {

RectTransform& Element(const std::string& name, Transform& parent, Vector2 pos, bool image = true) {
    auto& go = GameObject::Create<RectTransform>(name, &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.anchoredPosition(pos);
    if (image) go.AddComponent<Image>().sprite = Sprite::Placeholder(name);
    return rt;
}

std::string Names(const Transform& t) {
    std::string s;
    for (auto* c : t.children()) s += (s.empty() ? "" : " ") + c->gameObject().name;
    return s;
}

}  // namespace

TEST(UIImageToSpriteRendererConverter, TurnsAUiTreeIntoPairedSortedSprites) {
    TestWorld world;
    auto& canvas = GameObject::Create<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    auto& root = Element("Room", canvas.transform(), {0, 0}, false);
    auto& cont = Element("cont-furniture", root, {100, 0}, false);
    Element("sofa-behind", cont, {50, 0});
    Element("sofa", cont, {60, 10});
    auto& lamp = Element("lamp", root, {-200, 300});
    Element("shade", lamp, {0, 50});
    auto& centre = Element("rug", root, {300, -100});
    Element("hidden", root, {0, 0}).gameObject().SetActive(false);

    auto& tool = world.CreateObject("Converter");
    tool.transform().position({5, 5, 0});
    auto& conv = tool.AddComponent<UIImageToSpriteRendererConverter>();
    conv.uiRectTransform = &root;
    conv.centerRectTransform = &centre;
    Transform* out = conv.Convert();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->parent(), &tool.transform());
    EXPECT_EQ(out->localPosition(), (Vector3{0, 0, 0}));

    // Containers are gone, sprites sit directly under the root, each part paired by name.
    EXPECT_EQ(Names(*out), "lamp rug sofa shade");
    Transform* sofa = out->Find("sofa");
    ASSERT_TRUE(sofa);
    EXPECT_EQ(Names(*sofa), "front back");
    // Positions in world units from the anchored positions, shifted so the centre node is at 0.
    EXPECT_NEAR(sofa->Find("front")->localPosition().x, 0, 1e-4);
    EXPECT_NEAR(sofa->localPosition().x, 1.6f - 3.f, 1e-4) << "the group stands where its front part does";
    EXPECT_NEAR(sofa->Find("back")->localPosition().x, -0.1f, 1e-4);
    Transform* rug = out->Find("rug");
    EXPECT_EQ(rug->Find("front")->position(), out->position()) << "the centre element ends at the origin";
    EXPECT_NEAR(out->Find("shade")->Find("front")->position().y - out->position().y, 3.5f + 1.f, 1e-4);

    // Drawing order: parents below children, earlier siblings below later ones.
    auto order = [&](const char* group) { return out->Find(group)->Find("front")->GetComponent<SpriteRenderer>()->sortingOrder; };
    EXPECT_EQ(out->Find("sofa")->Find("back")->GetComponent<SpriteRenderer>()->sortingOrder, 1);
    EXPECT_EQ(order("sofa"), 2);
    EXPECT_EQ(order("lamp"), 3);
    EXPECT_EQ(order("shade"), 4);
    EXPECT_EQ(order("rug"), 5);
}

TEST(UIImageToSpriteRendererConverter, ExcludedNamesAreSplitAtCommasWithoutTrimming) {
    TestWorld world;
    auto& canvas = GameObject::Create<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    auto& root = Element("Root", canvas.transform(), {0, 0}, false);
    for (const char* n : {"a", "a-behind", "b", " b", "c"}) Element(n, root, {0, 0});
    auto& conv = world.CreateObject("Converter").AddComponent<UIImageToSpriteRendererConverter>();
    conv.uiRectTransform = &root;
    conv.excludes = "a, b";
    Transform* out = conv.Convert();
    EXPECT_EQ(conv.excludeList, (std::vector<std::string>{"a", " b"}));
    EXPECT_EQ(Names(*out), "b c") << "\"a\" goes with its back part; the space made the second name \" b\"";
    EXPECT_TRUE(world.Logged("a-behind"));
    EXPECT_TRUE(world.Logged(" b"));
}

TEST(UIImageToSpriteRendererConverter, WithoutATreeItLogsAndMakesNothing) {
    TestWorld world;
    auto& conv = world.CreateObject("Converter").AddComponent<UIImageToSpriteRendererConverter>();
    EXPECT_EQ(conv.Convert(), nullptr);
    EXPECT_TRUE(world.LoggedError("no UI tree"));
}

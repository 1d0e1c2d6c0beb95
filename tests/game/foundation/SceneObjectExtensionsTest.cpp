#include "game/foundation/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"

namespace {

struct Marker : engine::Component {};

TEST(SceneObjectExtensions, LowestChildFollowsTheLastActiveChild) {
    engine::TestWorld world;
    auto& root = world.CreateObject("Root");
    auto& a = world.CreateObject("A", &root.transform());
    auto& a1 = world.CreateObject("A1", &a.transform());
    auto& b = world.CreateObject("B", &root.transform());
    world.CreateObject("B1", &b.transform());
    b.SetActive(false);

    EXPECT_EQ(SceneObjectExtensions::GetLowestChild(&root), &a1) << "the inactive last child is passed over";
    EXPECT_EQ(SceneObjectExtensions::GetLowestChild(&a1), &a1) << "no children: the object itself";
    a1.SetActive(false);
    EXPECT_EQ(SceneObjectExtensions::GetLowestChild(&root), &a) << "no active child: the node itself";
}

TEST(SceneObjectExtensions, ComponentSearchStartsOnTheObjectItself) {
    engine::TestWorld world;
    auto& root = world.CreateObject("Root");
    auto& mid = world.CreateObject("Mid", &root.transform());
    auto& leaf = world.CreateObject("Leaf", &mid.transform());
    auto& onRoot = root.AddComponent<Marker>();
    auto& onLeaf = leaf.AddComponent<Marker>();

    Marker* found = nullptr;
    ASSERT_TRUE(SceneObjectExtensions::TryGetComponentAllParent(&leaf, found));
    EXPECT_EQ(found, &onLeaf);
    ASSERT_TRUE(SceneObjectExtensions::TryGetComponentAllParent(&mid, found));
    EXPECT_EQ(found, &onRoot);
    engine::GameObject& loose = world.CreateObject("Loose");
    EXPECT_FALSE(SceneObjectExtensions::TryGetComponentAllParent(&loose, found));
    EXPECT_EQ(found, nullptr);
}

TEST(SceneObjectExtensions, SceneObjectsAreNotTemplatesAndNullIsAnArgumentError) {
    engine::TestWorld world;
    auto& go = world.CreateObject("InScene");
    EXPECT_FALSE(SceneObjectExtensions::IsObjectTemplate(&go));

    Marker* found = nullptr;
    try {
        SceneObjectExtensions::GetLowestChild(nullptr);
        FAIL() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("sceneObject"), std::string::npos);
    }
    EXPECT_THROW(SceneObjectExtensions::IsObjectTemplate(nullptr), std::invalid_argument);
    EXPECT_THROW(SceneObjectExtensions::TryGetComponentAllParent<Marker>(nullptr, found), std::invalid_argument);
}

}  // namespace

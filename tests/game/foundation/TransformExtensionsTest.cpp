#include "game/foundation/TransformExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestWorld.h"

namespace {

using Tolvo::Utils::TransformExtensions;

class TransformExtensionsTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    engine::GameObject& parent = world.CreateObject("Parent");
    void AddChildren(int n) {
        for (int i = 0; i < n; ++i) world.CreateObject("C" + std::to_string(i), &parent.transform());
    }
};

TEST_F(TransformExtensionsTest, WalksChildrenInOrderAndActionsFromTheLast) {
    AddChildren(3);
    std::vector<std::string> forward, backward;
    for (auto* child : TransformExtensions::Children(parent.transform())) forward.push_back(child->gameObject().name);
    TransformExtensions::ForEveryChild(parent.transform(),
                                       [&](engine::Transform* c) { backward.push_back(c->gameObject().name); });
    EXPECT_EQ(forward, (std::vector<std::string>{"C0", "C1", "C2"}));
    EXPECT_EQ(backward, (std::vector<std::string>{"C2", "C1", "C0"}));
}

TEST_F(TransformExtensionsTest, DestroysAndSwitchesChildren) {
    AddChildren(3);
    TransformExtensions::DisableChildren(parent.transform());
    for (auto* c : parent.transform().children()) EXPECT_FALSE(c->gameObject().activeSelf());
    TransformExtensions::EnableChildren(parent.transform());
    for (auto* c : parent.transform().children()) EXPECT_TRUE(c->gameObject().activeSelf());

    TransformExtensions::DestroyChildren(parent.transform());
    EXPECT_EQ(parent.transform().childCount(), 3) << "gone at the end of the frame";
    world.Step();
    EXPECT_EQ(parent.transform().childCount(), 0);

    AddChildren(2);
    TransformExtensions::DestroyChildrenImmediate(parent.transform());
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(TransformExtensionsTest, ResetPutsTheObjectAtTheWorldOrigin) {
    parent.transform().position({5, 5, 0});
    auto& child = world.CreateObject("Child", &parent.transform());
    child.transform().localPosition({1, 2, 3});
    child.transform().localEulerAngles({0, 0, 45});
    child.transform().localScale({2, 2, 2});
    TransformExtensions::Reset(child.transform());
    EXPECT_EQ(child.transform().position(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(child.transform().localEulerAngles(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(child.transform().localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace

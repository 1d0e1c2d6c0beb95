#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AlphaHit.h"
#include "game/foundation/Master.h"

using Okv::Common::Master;
using engine::EventTriggerType;

namespace {
struct Listener {
    std::vector<std::string> log;
    void Down(engine::PointerEventData&) { log.push_back("down"); }
    void Up(engine::PointerEventData&) { log.push_back("up"); }
};
}  // namespace

TEST(MasterUi, EventTriggerHelpersKeepOneEntryPerEvent) {
    engine::TestWorld world;
    auto& trigger = world.CreateObject("Item").AddComponent<engine::EventTrigger>();
    Listener l;
    engine::EventTrigger::Callback down(&l, &Listener::Down), up(&l, &Listener::Up);
    Master::AddEventTriggerListener(&trigger, EventTriggerType::PointerDown, down);
    Master::AddEventTriggerListener(&trigger, EventTriggerType::PointerDown, up);
    Master::AddEventTriggerListener(&trigger, EventTriggerType::PointerUp, up);
    EXPECT_EQ(trigger.triggers.size(), 2u);
    EXPECT_EQ(trigger.ListenerCount(EventTriggerType::PointerDown), 2);

    Master::RemoveEventTriggerListener(&trigger, EventTriggerType::PointerDown, up);
    Master::RemoveEventTriggerListener(&trigger, EventTriggerType::Drag, up);  // no entry: nothing
    EXPECT_EQ(trigger.ListenerCount(EventTriggerType::PointerDown), 1);
    Master::RemoveAllEventTriggerListener(&trigger, EventTriggerType::PointerDown);
    EXPECT_EQ(trigger.ListenerCount(EventTriggerType::PointerDown), 0);
    EXPECT_EQ(trigger.ListenerCount(EventTriggerType::PointerUp), 1);
}

TEST(MasterUi, ChangeAlphaKeepsTheColour) {
    engine::TestWorld world;
    auto& ui = engine::GameObject::Create<engine::RectTransform>("UI");
    auto& image = ui.AddComponent<engine::Image>();
    image.color = engine::Color(0.2f, 0.4f, 0.6f, 1);
    Master::ChangeAlpha(&image, 0.25f);
    EXPECT_EQ(image.color, engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
    auto& sprite = world.CreateObject("S").AddComponent<engine::SpriteRenderer>();
    sprite.color = engine::Color(1, 0, 0, 1);
    Master::ChangeAlpha(&sprite, 0);
    EXPECT_EQ(sprite.color, engine::Color(1, 0, 0, 0));
    auto& text = engine::GameObject::Create<engine::RectTransform>("T").AddComponent<engine::Text>();
    Master::ChangeAlpha(&text, 0.5f);
    EXPECT_EQ(text.color.a, 0.5f);
}

TEST(MasterUi, CanvasLookupsAndAlphaHit) {
    engine::TestWorld world;
    auto& outer = engine::GameObject::Create<engine::RectTransform>("Outer");
    auto& outerCanvas = outer.AddComponent<engine::Canvas>();
    auto& inner = engine::GameObject::Create<engine::RectTransform>("Inner", &outer.transform());
    auto& innerCanvas = inner.AddComponent<engine::Canvas>();
    auto& leaf = engine::GameObject::Create<engine::RectTransform>("Leaf", &inner.transform());
    auto& image = leaf.AddComponent<engine::Image>();
    EXPECT_EQ(Master::GetTopmostCanvas(&image), &outerCanvas);
    EXPECT_EQ(Master::GetNearestCanvas(&image), &innerCanvas);
    auto& loose = world.CreateObject("Loose");
    EXPECT_EQ(Master::GetTopmostCanvas(&loose.transform()), nullptr);

    leaf.AddComponent<Okv::Common::AlphaHit>();
    EXPECT_FLOAT_EQ(image.alphaHitTestMinimumThreshold, 0.1f);
}

TEST(MasterUi, SetPivotLeavesTheRectangleWhereItWas) {
    engine::TestWorld world;
    auto& parent = engine::GameObject::Create<engine::RectTransform>("Parent");
    auto& go = engine::GameObject::Create<engine::RectTransform>("Box", &parent.transform());
    auto& rect = static_cast<engine::RectTransform&>(go.transform());
    rect.sizeDelta({200, 100});
    rect.anchoredPosition({30, -20});
    rect.localScale({2, 1, 1});
    rect.localEulerAngles({0, 0, 30});
    auto before = rect.GetWorldCorners();
    Master::SetPivot(&rect, {0, 1});
    EXPECT_EQ(rect.pivot(), (engine::Vector2{0, 1}));
    auto after = rect.GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3) << "corner " << i;
    }
}

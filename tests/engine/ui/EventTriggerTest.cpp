/*
 * Exercises the trigger component's listener lists by calling its pointer handlers directly, with
 * no event system involved. Listeners append a labelled string to a shared vector, so comparing
 * that vector shows who ran, in which order and how often. It is cleared between steps so that a
 * comparison covers just the calls made since.
 */
#include "engine/ui/EventTrigger.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"

using namespace engine;

namespace {

// Points at the test's vector without owning it, so the vector is declared before the listeners
// and outlives them.
struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void OnDown(PointerEventData&) { out->push_back(name + ".down"); }
    void OnUp(PointerEventData&) { out->push_back(name + ".up"); }
};

}  // namespace

TEST(EventTrigger, EntriesRunInAddOrderWithDuplicatesAndRemovalByIdentity) {
    TestWorld world;
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    auto& trigger = world.CreateObject("T").AddComponent<EventTrigger>();
    PointerEventData data;

    trigger.AddListener(EventTriggerType::PointerDown, Delegate(&a, &Listener::OnDown));
    trigger.AddListener(EventTriggerType::PointerDown, Delegate(&b, &Listener::OnDown));
    trigger.AddListener(EventTriggerType::PointerDown, Delegate(&a, &Listener::OnDown));
    trigger.AddListener(EventTriggerType::PointerUp, Delegate(&a, &Listener::OnUp));
    EXPECT_EQ(trigger.triggers.size(), 2u) << "one entry per type when added through the helper";
    // An entry appended by hand for the same type runs after the first one.
    EventTrigger::Entry extra;
    extra.eventID = EventTriggerType::PointerDown;
    // OnUp is registered under PointerDown, so b.up after a press can come only from this
    // hand-made entry.
    extra.callback.AddListener(Delegate(&b, &Listener::OnUp));
    trigger.triggers.push_back(std::move(extra));

    trigger.OnPointerDown(data);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.down", "b.down", "a.down", "b.up"}));
    // Three from the helper's entry, with the repeated one counted twice, plus one from the
    // appended entry.
    EXPECT_EQ(trigger.ListenerCount(EventTriggerType::PointerDown), 4);

    calls.clear();
    // The delegate is built anew, so it matches by target and method. This one call drops both
    // registrations of a.down, as the next dispatch shows.
    EXPECT_TRUE(trigger.RemoveListener(EventTriggerType::PointerDown, Delegate(&a, &Listener::OnDown)));
    EXPECT_FALSE(trigger.RemoveListener(EventTriggerType::Drag, Delegate(&a, &Listener::OnDown)));
    trigger.OnPointerDown(data);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.down", "b.up"}));

    calls.clear();
    trigger.RemoveAllListeners(EventTriggerType::PointerDown);
    trigger.OnPointerDown(data);
    trigger.OnPointerUp(data);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.up"})) << "every entry of the type went, the others stay";
}

TEST(EventTrigger, DispatchRunsOverTheListsAsTheyStoodAndADisabledTriggerGetsNothing) {
    TestWorld world;
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    auto& trigger = world.CreateObject("T").AddComponent<EventTrigger>();
    PointerEventData data;
    // The first listener removes every press listener and adds another; this press still
    // reaches b, the next reaches only the new one.
    trigger.AddListener(EventTriggerType::PointerDown, Delegate<void(PointerEventData&)>(&a, [&](PointerEventData&) {
                            calls.push_back("first");
                            // This empties the list while it is being run, so dispatch has to work
                            // from a copy that also keeps the running lambda alive.
                            trigger.RemoveAllListeners(EventTriggerType::PointerDown);
                            trigger.AddListener(EventTriggerType::PointerDown, Delegate(&a, &Listener::OnDown));
                        }));
    trigger.AddListener(EventTriggerType::PointerDown, Delegate(&b, &Listener::OnDown));
    trigger.OnPointerDown(data);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "b.down"}));
    calls.clear();
    trigger.OnPointerDown(data);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.down"}));

    calls.clear();
    trigger.enabled = false;
    trigger.OnPointerDown(data);
    EXPECT_TRUE(calls.empty());
    trigger.enabled = true;
    // The component is enabled again first, so the inactive object alone is what silences it here.
    trigger.gameObject().SetActive(false);
    trigger.OnPointerDown(data);
    EXPECT_TRUE(calls.empty());
}

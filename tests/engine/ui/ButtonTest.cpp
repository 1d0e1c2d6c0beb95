/*
 * Checks the listener list behind click events, and then the button that raises it. The list tests
 * log calls into a vector and compare their order after each raise. The button test builds a
 * canvas with one image, sends pointer input at its middle and counts clicks while interaction is
 * switched off and on at the button and at a group above it.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {
// Writes into a vector owned by the test, so calls from several listeners end up in one ordered
// log.
struct Counter {
    std::vector<std::string>* out;
    void A() { out->push_back("A"); }
    void B() { out->push_back("B"); }
};
}  // namespace

TEST(ListenerList, AddOrderDuplicatesRemovalAndSnapshots) {
    TestWorld world;
    std::vector<std::string> calls;
    Counter c{&calls};
    ListenerList<> list;
    list.AddListener(Delegate(&c, &Counter::A));
    list.AddListener(Delegate(&c, &Counter::B));
    list.AddListener(Delegate(&c, &Counter::A));  // duplicates are kept
    EXPECT_EQ(list.Count(), 3);
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));

    // The delegate is built anew, so entries are matched by object and method and not by identity.
    // Both A entries go and B stays.
    EXPECT_EQ(list.RemoveListener(Delegate(&c, &Counter::A)), 2) << "removal takes every equal entry";
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));

    // A listener that changes the list changes the next raise, not this one.
    ListenerList<> self;
    // Clears and refills the list from inside a raise. B still runs in that raise although it was
    // removed, and the new A waits for the next.
    self.AddListener(Delegate<void()>(&c, [&] {
        calls.push_back("clear");
        self.RemoveAllListeners();
        self.AddListener(Delegate(&c, &Counter::A));
    }));
    self.AddListener(Delegate(&c, &Counter::B));
    calls.clear();
    self.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"clear", "B"}));
    calls.clear();
    self.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    EXPECT_TRUE(self.HasAny());
    self.RemoveAllListeners();
    EXPECT_FALSE(self.HasAny());
}

TEST(ListenerList, AThrowingListenerIsLoggedAndTheRestRun) {
    TestWorld world;
    std::vector<std::string> calls;
    Counter c{&calls};
    ListenerList<int> list;
    list.AddListener(Delegate<void(int)>(&c, [](int) { throw std::runtime_error("bad listener"); }));
    // Added after the throwing listener, so it runs only if the exception is caught per listener
    // and not around the whole raise.
    list.AddListener(Delegate<void(int)>(&c, [&](int v) { calls.push_back(std::to_string(v)); }));
    list.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"7"}));
    EXPECT_TRUE(world.LoggedError("bad listener"));
}

TEST(Button, ClicksRunListenersOnlyWhileInteractable) {
    TestWorld world{Config540x960()};
    Canvas& canvas = MakeOverlayCanvas("Canvas");
    Image& img = MakeImage("Button", canvas.transform(), {0, 0}, {200, 100});
    auto& button = img.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener(Delegate<void()>(&button, [&] { ++clicks; }));
    // The middle of the 540 by 960 screen, where the image is placed with no offset.
    Vector2 centre{270, 480};

    Tap(world, centre);
    EXPECT_EQ(clicks, 1);

    button.interactable(false);
    Tap(world, centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img.tintColor(), button.colors.disabledColor);

    button.interactable(true);
    // Sits on the canvas, the button's parent, so the button's own flag stays true while clicks
    // are refused.
    auto& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(world, centre);
    EXPECT_EQ(clicks, 1) << "a canvas group above can turn interaction off";
    group.interactable = true;

    // Pressed look while held, normal again after.
    Input::SimulatePointerDown(centre);
    // Simulated input is handled by the step, so press and release each need one before the tint
    // is read.
    world.Step();
    EXPECT_EQ(img.tintColor(), button.colors.pressedColor);
    Input::SimulatePointerUp(centre);
    world.Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_NE(img.tintColor(), button.colors.pressedColor);

    // A listener on a destroyed object is skipped.
    GameObject& owner = GameObject::Create("Owner");
    // Adds 100 so that a wrong call cannot pass for a click: the count must be 3, not 103.
    button.onClick.AddListener(Delegate<void()>(&owner, [&] { clicks += 100; }));
    Object::DestroyImmediate(&owner);
    Tap(world, centre);
    EXPECT_EQ(clicks, 3);
}

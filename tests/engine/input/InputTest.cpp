/*
 * Feeds made-up presses, moves, keys and SDL events into Input and checks what game code polling
 * it sees in the frames that follow. Input is static: fed events wait until world.Step() takes
 * them in and runs Update on the probes, so a test must step after feeding and before asserting.
 * Probes record or total what Update saw, which catches states that last one frame. The later
 * tests add a press claim, a function that takes presses by where they land, and compare polling
 * with the list of pointers.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>

#include "engine/core/Behaviour.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Platform.h"

using namespace engine;

namespace {

// What Update saw of the primary pointer, frame by frame.
struct PointerProbe : Behaviour {
    struct Seen {
        bool down, held, up;
        int touches;
        TouchPhase phase;
        Vector2 pos;
    };
    std::vector<Seen> frames;
    void Update() override {
        // The phase is asked for only while there is a touch, because GetTouch logs an error for
        // an index out of range. Canceled just fills the gap.
        Seen s{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0), Input::touchCount(),
               Input::touchCount() > 0 ? Input::GetTouch(0).phase : TouchPhase::Canceled,
               Vector2(Input::mousePosition())};
        frames.push_back(s);
    }
};

}  // namespace

TEST(Input, PressMoveReleaseAreEachSeenForOneFrameAsMouseAndTouch) {
    TestWorld world;
    auto& probe = world.CreateObject("Probe").AddComponent<PointerProbe>();
    world.Step();  // probe starts
    // Drops what was recorded while the probe started, so frames[0] is the frame of the press.
    probe.frames.clear();

    Input::SimulatePointerDown({10, 20});
    world.Step();
    // A second step with no new input: the press must turn from Began to Stationary and stop
    // counting as down.
    world.Step();
    Input::SimulatePointerMove({30, 40});
    world.Step();
    Input::SimulatePointerUp({35, 45});
    world.Step();
    // One idle step after the release, to see up and the touch vanish while the position stays at
    // {35, 45}.
    world.Step();

    const struct {
        bool down, held, up;
        int touches;
        TouchPhase phase;
        Vector2 pos;
    } expected[] = {
        {true, true, false, 1, TouchPhase::Began, {10, 20}},
        {false, true, false, 1, TouchPhase::Stationary, {10, 20}},
        {false, true, false, 1, TouchPhase::Moved, {30, 40}},
        {false, false, true, 1, TouchPhase::Ended, {35, 45}},
        {false, false, false, 0, TouchPhase::Canceled, {35, 45}},
    };
    // Ends the test on a mismatch, since the loop below indexes frames by the expected count.
    ASSERT_EQ(probe.frames.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        auto& s = probe.frames[i];
        auto& e = expected[i];
        EXPECT_EQ(s.down, e.down) << "frame " << i;
        EXPECT_EQ(s.held, e.held) << "frame " << i;
        EXPECT_EQ(s.up, e.up) << "frame " << i;
        EXPECT_EQ(s.touches, e.touches) << "frame " << i;
        if (e.touches) {
            EXPECT_EQ(s.phase, e.phase) << "frame " << i;
        }
        EXPECT_EQ(s.pos, e.pos) << "frame " << i;
    }
}

TEST(Input, APressAndReleaseArrivingInOneFrameAreSpreadOverTwo) {
    TestWorld world;
    auto& probe = world.CreateObject("Probe").AddComponent<PointerProbe>();
    world.Step();
    probe.frames.clear();
    Input::SimulateTap({5, 5});  // both queued before the same frame
    world.RunFrames(3);
    ASSERT_EQ(probe.frames.size(), 3u);
    EXPECT_TRUE(probe.frames[0].down);
    EXPECT_FALSE(probe.frames[0].up);
    EXPECT_TRUE(probe.frames[1].up);
    EXPECT_FALSE(probe.frames[1].down);
    EXPECT_FALSE(probe.frames[2].held);
}

TEST(Input, FingersAreTouchesWithTheirOwnIdsAndTheFirstDrivesTheMouseButton) {
    TestWorld world;
    Input::SimulatePointerDown({100, 100}, 1);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger 1 is still down, so it keeps index 0 and the new finger comes at index 1.
    Input::SimulatePointerDown({200, 200}, 2);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second finger is no new press of the primary pointer";
    Input::SimulatePointerUp(1);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "finger 2 still holds";
    // A lifted finger stays in the list for the frame of its release, so index 0 is still finger
    // 1.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::SimulatePointerUp(2);
    world.Step();
    // Button 0 goes up with the last finger, not with the one that pressed it.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, KeyDownIsTrueInOneFrameOnly) {
    TestWorld world;
    Input::SimulateKeyPress(KeyCode::Escape);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    // One SimulateKeyPress covers both halves: down in the first frame, up in the second, nothing
    // in the third.
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    world.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST(Input, GetTouchOutOfRangeLogsAndGivesADefault) {
    TestWorld world;
    world.Step();
    Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(world.LoggedError("GetTouch"));
}

TEST(Input, StateDoesNotLeakIntoTheNextEngine) {
    {
        TestWorld world;
        // No release follows before the scope ends, so the next world would start with the button
        // held if state were kept.
        Input::SimulatePointerDown({1, 1});
        world.Step();
        EXPECT_TRUE(Input::GetMouseButton(0));
    }
    TestWorld world;
    world.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, WindowEventsBecomePointerAndKeyInput) {
    TestWorld world;
    Input::EnsureInstalled();  // as the app does once its engine exists
    // Zeroed, so button.which is 0 and this counts as a real mouse, unlike the synthetic event
    // below.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 900;  // window rows run downwards
    Platform::InjectEvent(e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;  // the phone's back key
    Platform::InjectEvent(k);
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;  // a finger's copy: it comes as a touch instead
    // The right button keeps this event apart from the real left press: if it got through, it
    // would show on button 1.
    synthetic.button.button = SDL_BUTTON_RIGHT;
    Platform::InjectEvent(synthetic);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Vector3 p = Input::mousePosition();
    // The position must match the platform's own conversion, which turns window y, counted from
    // the top, into screen y, counted from the bottom.
    EXPECT_EQ(Vector2(p), Platform::WindowToScreen(100, 900));
    EXPECT_GT(p.y, 0.f);
    EXPECT_LT(p.y, 480.f) << "near the bottom of the screen";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

namespace {

// A platform view over the left part of the screen that takes the presses landing on it.
bool LeftStripClaims(Vector2 at) { return at.x < 100; }

void Steps(TestWorld& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
}

// What polling saw over a gesture, and whether the event system still saw the press.
struct GestureProbe : Behaviour {
    // Sums over the frames the probe has seen, a true flag adding 1; a test resets those it wants
    // to measure afresh.
    int downs = 0, ups = 0, heldFrames = 0, rightDowns = 0, rightHeld = 0, rightUps = 0, maxTouches = 0;
    int pointerPresses = 0;
    std::vector<int> touchIds;
    void Update() override {
        downs += Input::GetMouseButtonDown(0);
        ups += Input::GetMouseButtonUp(0);
        heldFrames += Input::GetMouseButton(0);
        rightDowns += Input::GetMouseButtonDown(1);
        rightHeld += Input::GetMouseButton(1);
        rightUps += Input::GetMouseButtonUp(1);
        maxTouches = std::max(maxTouches, Input::touchCount());
        for (auto& t : Input::touches())
            if (t.phase == TouchPhase::Began) touchIds.push_back(t.fingerId);
        // pointers() keeps claimed presses that touches() and the button calls leave out, so this
        // count goes up for both kinds.
        for (auto& p : Input::pointers()) pointerPresses += p.pressedThisFrame;
    }
};

}  // namespace

// A press a platform view claims is not polled for its whole gesture, wherever it moves to; a
// press elsewhere is polled as ever, even when it ends over the view.
TEST(Input, APressAClaimHasTakenIsWithheldFromPollingForItsWholeGesture) {
    const Vector2 on{50, 50}, off{300, 50};
    const struct {
        const char* name;
        Vector2 from, to;
        int pointer;  // 0 the mouse, 1 a finger
        // For a press on the game heldFrames is 2: the press and move frames count, the release
        // frame does not.
        int downs, ups, heldFrames, maxTouches;
    } cases[] = {
        {"mouse on the view, dragged off", on, off, 0, 0, 0, 0, 0},
        {"finger on the view, dragged off", on, off, 1, 0, 0, 0, 0},
        {"mouse on the game, dragged onto the view", off, on, 0, 1, 1, 2, 1},
        {"finger on the game, dragged onto the view", off, on, 1, 1, 1, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        // Registered before the press, because the place where a press lands decides the whole
        // gesture; the move to c.to does not change it.
        Input::AddPressClaim(&LeftStripClaims);
        auto& probe = world.CreateObject("Probe").AddComponent<GestureProbe>();
        world.Step();
        Input::SimulatePointerDown(c.from, c.pointer);
        world.Step();
        Input::SimulatePointerMove(c.to, c.pointer);
        world.Step();
        Input::SimulatePointerUp(c.to, c.pointer);
        // The release frame and one more, so a second up or a late touch would be counted.
        Steps(world, 2);
        EXPECT_EQ(probe.downs, c.downs);
        EXPECT_EQ(probe.ups, c.ups);
        EXPECT_EQ(probe.heldFrames, c.heldFrames);
        EXPECT_EQ(probe.maxTouches, c.maxTouches);
        EXPECT_EQ(probe.pointerPresses, 1) << "the event system still sees the press";
        EXPECT_EQ(Vector2(Input::mousePosition()), c.to) << "the pointer's position still moves";
        // The next press, on the game, is polled again.
        probe.downs = probe.ups = 0;
        Input::SimulateTap(off, c.pointer);
        // A tap needs two frames, press then release; the third would reveal a repeat.
        Steps(world, 3);
        EXPECT_EQ(probe.downs, 1);
        EXPECT_EQ(probe.ups, 1);
        Input::RemovePressClaim(&LeftStripClaims);
    }
}

TEST(Input, AClaimTakesOnlyThePressesOnItsView) {
    TestWorld world;
    Input::AddPressClaim(&LeftStripClaims);
    Input::AddPressClaim(&LeftStripClaims);  // once however often asked
    auto& probe = world.CreateObject("Probe").AddComponent<GestureProbe>();
    world.Step();
    // One finger on the view, one on the game: only the second is a touch, and it is the press.
    Input::SimulatePointerDown({50, 50}, 1);
    Input::SimulatePointerDown({300, 50}, 2);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    ASSERT_EQ(probe.touchIds.size(), 1u);
    // The claimed finger takes up no index, so the game's finger is touch 0 though it pressed
    // second.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 50));
    Input::SimulatePointerUp(2);
    // Finger 1 is still down on the view, but being claimed it does not hold button 0.
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the game's finger went up";
    Input::SimulatePointerUp(1);
    Steps(world, 2);
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.ups, 1);
    // The right button on the view is taken too; off it, it is polled.
    Input::FeedMouseButton(1, true, {50, 50});
    world.Step();
    Input::FeedMouseButton(1, false, {50, 50});
    world.Step();
    // The counters never fall, so a sum of 0 means all three are 0.
    EXPECT_EQ(probe.rightDowns + probe.rightHeld + probe.rightUps, 0);
    Input::FeedMouseButton(1, true, {300, 50});
    world.Step();
    Input::FeedMouseButton(1, false, {300, 50});
    world.Step();
    EXPECT_EQ(probe.rightDowns, 1);
    EXPECT_EQ(probe.rightUps, 1);
    // Once the claim is gone, presses on that place are polled.
    Input::RemovePressClaim(&LeftStripClaims);
    probe.downs = 0;
    // One removal undid both adds: x 50 is on the strip, yet the tap is polled.
    Input::SimulateTap({50, 50});
    Steps(world, 3);
    EXPECT_EQ(probe.downs, 1);
}

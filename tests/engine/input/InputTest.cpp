#include "engine/input/Input.h"

#include <gtest/gtest.h>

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
    probe.frames.clear();

    Input::SimulatePointerDown({10, 20});
    world.Step();
    world.Step();
    Input::SimulatePointerMove({30, 40});
    world.Step();
    Input::SimulatePointerUp({35, 45});
    world.Step();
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
    Input::SimulatePointerDown({200, 200}, 2);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second finger is no new press of the primary pointer";
    Input::SimulatePointerUp(1);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "finger 2 still holds";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::SimulatePointerUp(2);
    world.Step();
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
    synthetic.button.button = SDL_BUTTON_RIGHT;
    Platform::InjectEvent(synthetic);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Vector3 p = Input::mousePosition();
    EXPECT_EQ(Vector2(p), Platform::WindowToScreen(100, 900));
    EXPECT_GT(p.y, 0.f);
    EXPECT_LT(p.y, 480.f) << "near the bottom of the screen";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

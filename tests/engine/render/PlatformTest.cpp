#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/Platform.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

class PauseProbe : public Behaviour {
public:
    std::vector<std::string> notices;

protected:
    void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { notices.push_back("quit"); }
};

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

}  // namespace

TEST(Platform, WindowEventsBecomeApplicationNoticesAndReachListeners) {
    TestWorld world(SmallScreen());
    Graphics::Get();
    auto& probe = world.CreateObject("probe").AddComponent<PauseProbe>();
    std::vector<Uint32> seen;
    Platform::onSdlEvent.Add(Delegate<void(const SDL_Event&)>(&probe, [&seen](const SDL_Event& e) { seen.push_back(e.type); }));

    Platform::InjectEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Platform::InjectEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // once only
    Platform::InjectEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Platform::InjectEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));  // not minimised: nothing
    EXPECT_EQ(probe.notices, (std::vector<std::string>{"pause", "resume"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Platform::InjectEvent(quit);
    EXPECT_TRUE(world.engine().quitRequested());
    Platform::NotifyQuitOnce();  // the executable's own shutdown sends nothing more
    EXPECT_EQ(probe.notices, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_EQ(seen.size(), 5u);
    Platform::onSdlEvent.Clear();
    Platform::ResetQuitNotice();
}

TEST(Platform, ScreenIsTheGameAreaAndWindowPointsFlipToBottomLeft) {
    TestWorld world(SmallScreen(270, 480));
    EXPECT_EQ(Screen::width(), 270);
    EXPECT_EQ(Screen::height(), 480);
    Graphics::Get();
    EXPECT_EQ(Screen::width(), 270);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 270, 480));
    Rect notch(0, 0, 270, 440);
    Screen::SetSafeArea(&notch);
    EXPECT_EQ(Screen::safeArea(), notch);
    Screen::SetSafeArea(nullptr);
    EXPECT_EQ(Platform::WindowToScreen(10, 30), Vector2(10, 450));
    EXPECT_EQ(Platform::NormalizedToScreen(0.5f, 0.25f), Vector2(135, 360));
    EXPECT_FALSE(Platform::hasWindow());
}

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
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

TEST(Platform, SafeAreaAndDpiSetForOneEngineEndWithIt) {
    {
        TestWorld world(SmallScreen(270, 480));
        Rect notch(0, 40, 270, 400);
        Screen::SetSafeArea(&notch);
        Screen::SetDpi(480);
        EXPECT_EQ(Screen::safeArea(), notch);
        EXPECT_EQ(Screen::dpi(), 480.f);
    }
    TestWorld world(SmallScreen(480, 270));
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 480, 270)) << "the next engine sees its whole screen";
    EXPECT_EQ(Screen::dpi(), 160.f) << "off-screen dpi";
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(Platform, TheWindowShowsTheWholeGameAreaLetterboxed) {
    const struct {
        int w, h;
        Rect area;
    } cases[] = {
        {540, 960, Rect(0, 0, 540, 960)},      // the default window is all game
        {1000, 960, Rect(230, 0, 540, 960)},   // wider: bars left and right
        {540, 1200, Rect(0, 120, 540, 960)},   // taller: bars above and below
        {1080, 1920, Rect(0, 0, 1080, 1920)},  // a high-dpi drawable of the same window
        {1, 1, Rect(0, 0, 1, 1)},              // never empty
    };
    for (auto& c : cases) EXPECT_EQ(Graphics::LetterboxArea(c.w, c.h), c.area) << c.w << "x" << c.h;
}

// SDL on X11 drops a press that comes with the window's focus unless told not to; a phone has no
// such focus click. The hint has to be set before the window opens: the dummy video driver walks
// the same path and then draws off-screen.
TEST(Platform, TheWindowActsOnThePressThatBringsItFocus) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_ResetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH);
    ASSERT_FALSE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
    {
        EngineConfig config;
        config.headless = false;
        config.dataDir = ::testing::TempDir() + "tamsel-focus-click";
        Engine eng(config);
        EXPECT_TRUE(Graphics::Get().headless());
        EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
    }
    SDL_ResetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH);
    if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
}

// Events in SDL's queue go through the engine's pump even without a window: the window gaining
// focus and the press that gave it are one poll, and the press acts.
TEST(Platform, ThePumpReadsSdlsQueueAndAPressWithTheFocusActs) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        TestWorld world(SmallScreen(270, 480));
        Graphics::Get();
        Input::EnsureInstalled();
        SDL_Event focus = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        SDL_PushEvent(&focus);
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        press.button.x = 20;
        press.button.y = 30;
        SDL_PushEvent(&press);
        world.Step();
        EXPECT_TRUE(Application::isFocused());
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_EQ(Input::mousePosition(), Vector3(20, 450, 0));
        Application::NotifyFocus(true);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(Platform, AWindowTooLargeForTheDisplayOpensScaledDownWithItsAspect) {
    const struct {
        int w, h;
        Rect usable;
        Vector2 shown;
    } cases[] = {
        {540, 960, Rect(0, 0, 1264, 976), Vector2(540, 960)},     // fits: as asked
        {1080, 1920, Rect(0, 0, 1264, 976), Vector2(549, 976)},   // too tall: the height decides
        {1920, 1080, Rect(0, 0, 1264, 976), Vector2(1264, 711)},  // too wide: the width decides
        {1080, 1920, Rect(0, 0, 1080, 1920), Vector2(1080, 1920)},
        {100, 8000, Rect(0, 0, 1264, 976), Vector2(12, 976)},
    };
    for (auto& c : cases) EXPECT_EQ(Graphics::FitSize(c.w, c.h, c.usable), c.shown) << c.w << "x" << c.h;
}

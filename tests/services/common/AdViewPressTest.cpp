// Presses on an ad view, fed as SDL events through the engine's event pump in the orders a real
// mouse makes them: whatever the order, a press the view takes never reaches the game under it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/MainThread.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/common/AdViews.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using namespace services;
using engine::Vector2;
using servicestest::Stepper;

// SDL's event queue without a window, as the pump reads it; emptied and closed again after.
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // A left-button event at a screen point (origin bottom-left), in window coordinates.
    static void PushButton(bool down, Vector2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(static_cast<float>(engine::Screen::height()) - at.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void Press(Vector2 at) { PushButton(true, at); }
    static void Release(Vector2 at) { PushButton(false, at); }
    static void Move(Vector2 to) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<Sint32>(to.x);
        e.motion.y = static_cast<Sint32>(static_cast<float>(engine::Screen::height()) - to.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};

// What the game's polling saw: as a swipe check reads it, the press and release points.
struct Poller : engine::Behaviour {
    int downs = 0, ups = 0, heldFrames = 0;
    Vector2 downAt, upAt;
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) {
            ++downs;
            downAt = Vector2(engine::Input::mousePosition());
        }
        if (engine::Input::GetMouseButtonUp(0)) {
            ++ups;
            upAt = Vector2(engine::Input::mousePosition());
        }
        heldFrames += engine::Input::GetMouseButton(0);
    }
    int seen() const { return downs + ups + heldFrames; }
};

// The game: one button over the whole screen that counts its clicks.
struct Game {
    int clicks = 0;
    engine::Button* button = nullptr;
    Poller* poll = nullptr;
    Game() {
        auto& go = engine::GameObject::Create<engine::RectTransform>("Game Canvas");
        go.AddComponent<engine::Canvas>().UpdateRootPlacement();
        poll = &go.AddComponent<Poller>();
        auto& b = engine::GameObject::Create<engine::RectTransform>("Done", &go.transform());
        static_cast<engine::RectTransform&>(b.transform()).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        b.AddComponent<engine::Image>();
        button = &b.AddComponent<engine::Button>();
        button->onClick.AddListener(engine::Delegate<void()>(button, [this] { ++clicks; }));
    }
};

// A bottom banner, expanded; the point over its collapse button.
struct Banner {
    AdViewBox* box = nullptr;
    int collapses = 0;
    Banner() {
        box = &AdViewBox::Create("Test banner", "Test banner");
        box->Place(AnchoredRect(AdAnchor::BottomCenter, {static_cast<float>(engine::Screen::width()), 84}));
        box->SetVisible(true);
        box->Expand(300, [this] { ++collapses; });
    }
    Vector2 CollapsePoint() const {
        engine::Rect p = box->expandedRect();
        for (auto& r : engine::EventSystem::RaycastAll({p.x + p.width - 30, p.y + p.height - 30}))
            if (r.gameObject->GetComponent<engine::Button>()) return r.screenPosition;
        ADD_FAILURE() << "no collapse button at the panel's top right";
        return {};
    }
};

// The orders, one letter a step: P a press and R a release pushed at the collapse button, F a
// frame, C the view collapsing by itself in the next frame (its timer, in the dispatcher phase,
// after the frame has polled what came before).
TEST_F(SdlEvents, APressTheExpandedBannerTakesNeverReachesTheGameUnderIt) {
    const struct {
        const char* order;
        int collapses;  // by the button
    } cases[] = {
        {"PRF", 1},      // a click within one frame: the release comes a frame later
        {"PFRF", 1},     // press and release in two frames
        {"PRPRF", 1},    // a double click: the second press comes after the view has gone
        {"PFRPRF", 1},   // a second click right after the first one's release
        {"PCFRF", 0},    // the press was made while the view showed, it went before the press came in
        {"PFCFRF", 0},   // held while the view went
        {"PRCF", 0},     // a click queued in the frame the view went
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        engine::TestWorld world;
        Stepper step{world};
        Game game;
        Banner banner;
        step.Step();
        Vector2 at = banner.CollapsePoint();
        for (const char* k = c.order; *k; ++k) {
            switch (*k) {
                case 'P': Press(at); break;
                case 'R': Release(at); break;
                case 'C': engine::MainThread::Post([&banner] { banner.box->Collapse(); }); break;
                default: step.Step(); break;
            }
        }
        step.Step(8);
        EXPECT_EQ(banner.collapses, c.collapses);
        EXPECT_FALSE(banner.box->expanded());
        EXPECT_EQ(game.clicks, 0) << "the press went to the game's button under the view";
        EXPECT_EQ(game.poll->seen(), 0) << "the game's polling saw the press the view took";
        // Once the view has gone from the screen, the game is there again.
        Press(at);
        Release(at);
        step.Step(3);
        EXPECT_EQ(game.clicks, 1) << "a new click where the view was reaches the game";
        EXPECT_EQ(game.poll->downs, 1);
        EXPECT_EQ(game.poll->ups, 1);
    }
}

// Presses queued after the view went are the game's, from the very next frame.
TEST_F(SdlEvents, AClickQueuedAfterTheViewWentReachesTheGameAtOnce) {
    engine::TestWorld world;
    Stepper step{world};
    Game game;
    Banner banner;
    step.Step();
    Vector2 at = banner.CollapsePoint();
    Press(at);
    Release(at);
    step.Step(2);
    ASSERT_EQ(banner.collapses, 1);
    Press(at);
    Release(at);
    step.Step(2);
    EXPECT_EQ(game.clicks, 1);
}

// The same for a full-screen ad: a double click on its close button leaves the game untouched.
TEST_F(SdlEvents, ADoubleClickOnAFullScreenAdsCloseStaysWithTheAd) {
    engine::TestWorld world;
    Stepper step{world};
    Game game;
    bool closed = false;
    FullScreenAdOverlay::Spec spec;
    spec.onClosed = [&closed] { closed = true; };
    FullScreenAdOverlay::Open(spec);
    step.Step();
    auto corners = static_cast<engine::RectTransform&>(FullScreenAdOverlay::Current()->closeButton()->transform())
                       .GetWorldCorners();
    Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    Press(at);
    Release(at);
    Press(at);
    Release(at);
    step.Step(8);
    EXPECT_TRUE(closed);
    EXPECT_EQ(game.clicks, 0);
    EXPECT_EQ(game.poll->downs, 0);
    EXPECT_EQ(game.poll->ups, 0);
    EXPECT_EQ(game.poll->heldFrames, 0);
    Press(at);
    Release(at);
    step.Step(3);
    EXPECT_EQ(game.clicks, 1);
}

// A sideways drag along the bottom banner, or from it onto the game, is the banner's: the game's
// polling (a page-turn swipe) never sees it. A drag on the game is the game's, even when it ends
// over the banner.
TEST_F(SdlEvents, ADragThatStartsOnTheBannerIsNotPolledByTheGame) {
    const struct {
        const char* name;
        float fromY, toY;  // as fractions of the banner's height: 0.5 on it, 3 above it
        bool polled;
    } cases[] = {
        {"along the banner", 0.5f, 0.5f, false},
        {"from the banner onto the game", 0.5f, 3, false},
        {"on the game", 3, 3, true},
        {"from the game onto the banner", 3, 0.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TestWorld world;
        Stepper step{world};
        Game game;
        auto& box = AdViewBox::Create("Test banner", "Test banner");
        const float w = static_cast<float>(engine::Screen::width());
        box.Place(AnchoredRect(AdAnchor::BottomCenter, {w, 84}));
        box.SetVisible(true);
        step.Step();
        const Vector2 from{w * 0.8f, 84 * c.fromY}, to{w * 0.2f, 84 * c.toY};
        Press(from);
        step.Step();
        Move((from + to) * 0.5f);
        step.Step();
        Move(to);
        step.Step();
        Release(to);
        step.Step(3);
        EXPECT_EQ(game.poll->downs, c.polled ? 1 : 0);
        EXPECT_EQ(game.poll->ups, c.polled ? 1 : 0);
        EXPECT_EQ(game.poll->heldFrames, c.polled ? 3 : 0);
        if (c.polled) {
            EXPECT_EQ(game.poll->downAt, from);
            EXPECT_EQ(game.poll->upAt, to);
        }
        EXPECT_EQ(engine::Input::touchCount(), 0);
        // A press on the banner while it is out of sight is the game's.
        box.SetVisible(false);
        step.Step(2);
        game.poll->downs = 0;
        Press({w / 2, 40});
        Release({w / 2, 40});
        step.Step(3);
        EXPECT_EQ(game.poll->downs, 1) << "a hidden banner takes no press";
    }
}

// The banner's touches, too: a finger on it is no touch of the game's.
TEST_F(SdlEvents, AFingerOnTheBannerIsNoTouchOfTheGame) {
    engine::TestWorld world;
    Stepper step{world};
    Game game;
    auto& box = AdViewBox::Create("Test banner", "Test banner");
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    box.Place(AnchoredRect(AdAnchor::BottomCenter, {w, 84}));
    box.SetVisible(true);
    step.Step();
    auto finger = [h, w](Uint32 type, SDL_FingerID id, Vector2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / w;
        e.tfinger.y = 1 - at.y / h;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    finger(SDL_FINGERDOWN, 1, {w * 0.5f, 40});
    finger(SDL_FINGERDOWN, 2, {w * 0.5f, h * 0.5f});
    step.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_GT(engine::Input::GetTouch(0).position.y, h * 0.4f) << "the game's own finger";
    finger(SDL_FINGERUP, 1, {w * 0.2f, h * 0.5f});
    finger(SDL_FINGERUP, 2, {w * 0.5f, h * 0.5f});
    step.Step(3);
    EXPECT_EQ(game.poll->downs, 1);
    EXPECT_EQ(game.poll->ups, 1);
}

}  // namespace

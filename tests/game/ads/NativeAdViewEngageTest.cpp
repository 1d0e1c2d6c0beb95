/*
 * Checks a full overlay of native ads that stops game time and sound while it is up, counts down
 * on real time and then offers a close button. The fixture builds one overlay with one view,
 * LoadView brings that view to a known loaded state and hides the overlay, and Show takes the
 * callback that must hear the close. Time scale and the listener's pause are global, so the tests
 * look at what Show saves and Close gives back. A last test checks the canvas scale calculation in
 * a world of its own.
 */
#include "game/ads/NativeAdViewEngage.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdMobNativeAdConfigPool.h"
#include "game/ads/NativeAdsHandler.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using engine::GameObject;
using engine::RectTransform;

class NativeAdViewEngageTest : public AdsTest {
protected:
    NativeAdViewEngage* engage = nullptr;
    NativeAdView* view = nullptr;
    int closedCount = 0;

    NativeAdViewEngageTest() {
        auto& pool = engine::Resources::CreateInstance<AdMobNativeAdConfigPool>();
        pool.configs = {{"icon_a", 30, {"a-1"}}};
        manager->nativeAdConfigPool = &pool;
        // Set before the view exists, so its load does not have to wait for a network and LoadView
        // soon finds a handler.
        manager->isApplovinInitialized = true;

        // Stays open to the end of the constructor, so that the overlay and its view wake with
        // their fields filled in.
        engine::BuildScope scope;
        auto& root = GameObject::Create<RectTransform>("Engage");
        engage = &root.AddComponent<NativeAdViewEngage>();
        engage->dontDestroyOnLoad = false;
        engage->rectTransform = static_cast<RectTransform*>(&root.transform());
        auto child = [&](const char* name) -> GameObject& { return GameObject::Create<RectTransform>(name, &root.transform()); };
        engage->textCoutdown = &child("Countdown").AddComponent<engine::Text>();
        engage->imageFilled = &child("Fill").AddComponent<engine::Image>();
        engage->buttonClose = &child("Close").AddComponent<engine::Button>();
        auto& viewObject = child("View");
        view = &viewObject.AddComponent<NativeAdView>();
        view->key = "icon_a";
        engage->nativeAdViews.emplace_back(view);
    }
    // The listener's pause is the process's, not the world's.
    ~NativeAdViewEngageTest() override { engine::AudioListener::pause = false; }

    // Hidden, once its view has asked for its ad; `loaded` as a load step would leave it.
    void LoadView(bool loaded = true) {
        // The wait must come before the overlay is hidden, since the handler is what receives the
        // loaded flag. ASSERT_TRUE returns from the function it stands in, which is why this
        // helper returns void.
        ASSERT_TRUE(Until([&] { return view->adsHandler != nullptr; }));
        view->adsHandler->loaded = loaded;
        engage->gameObject().SetActive(false);
    }
    // The count tells a callback that never ran from one that ran twice.
    engine::Action OnClosed() {
        return engine::Action(&adstest::owner, [this] { ++closedCount; });
    }
};

TEST_F(NativeAdViewEngageTest, WithoutALoadedViewTheCallerHearsAtOnceAndNothingPauses) {
    LoadView(false);
    // No frame is stepped after Show, so the callback must be called from inside it.
    engage->Initiate();
    engage->Show(OnClosed());
    EXPECT_EQ(closedCount, 1);
    EXPECT_TRUE(world.LoggedWarning("no ad loaded, close engage ads now"));
    EXPECT_FALSE(engage->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(NativeAdViewEngageTest, TheCountdownRunsOnRealTimeAndTheCloseButtonShowsAfterFiveAndAHalfSeconds) {
    LoadView();
    engage->Initiate();
    engage->Show(OnClosed());
    double shownAt = Now(), gameAt = GameNow();
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_TRUE(engine::AudioListener::pause);
    EXPECT_FALSE(engage->buttonClose->gameObject().activeSelf());

    // The samples lie 50 ms on either side of a change. The 5 stays for 1.5 seconds, then 4, 3, 2
    // and 1 get one second each, which makes 5.5 seconds until the button appears.
    const struct {
        double at;
        const char* text;
    } expected[] = {{0.1, "5"}, {1.45, "5"}, {1.55, "4"}, {2.55, "3"}, {3.55, "2"}, {4.55, "1"}, {5.45, "1"}};
    for (auto e : expected) {
        RunTo(shownAt + e.at);
        EXPECT_EQ(engage->textCoutdown->text, e.text) << "at " << e.at << " s";
        EXPECT_FALSE(engage->buttonClose->gameObject().activeSelf()) << "at " << e.at << " s";
    }
    ASSERT_TRUE(Until([&] { return engage->buttonClose->gameObject().activeSelf(); }));
    EXPECT_NEAR(Now() - shownAt, 5.5, 1.5 * kFrame);
    EXPECT_FALSE(engage->textCoutdown->gameObject().activeSelf());
    EXPECT_EQ(GameNow(), gameAt) << "game time stood still";
    EXPECT_EQ(closedCount, 0);

    // Goes through the button rather than calling Close, so it also proves that the click is wired
    // to closing.
    engage->buttonClose->onClick.Invoke();
    EXPECT_EQ(closedCount, 1);
    EXPECT_FALSE(engage->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(NativeAdViewEngageTest, ClosingGivesBackExactlyWhatWasThereAndReloadsTheViews) {
    LoadView();
    // Neither value is the usual one. An overlay that simply set the scale to 1 and the pause to
    // false on closing would fail the checks below.
    engine::Time::timeScale = 0.5f;
    engine::AudioListener::pause = true;
    engage->Initiate();
    engage->Show(OnClosed());
    // Holding the old handler keeps it alive, so a new one cannot reuse its address and pass for
    // the same object.
    auto before = view->adsHandler;
    engage->Close();
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    EXPECT_TRUE(engine::AudioListener::pause);
    ASSERT_TRUE(Until([&] { return view->adsHandler != before; })) << "a fresh request for the next show";
}

TEST_F(NativeAdViewEngageTest, ASecondShowWhileUpWaitsForTheOverlayAndHearsItsClose) {
    LoadView();
    // While the overlay is up the scale is 0. If the second Show saved the current scale again,
    // closing would bring back 0 and leave the game standing still.
    engine::Time::timeScale = 0.75f;
    // Initiate is not called here, so Show has to work without it.
    engage->Show(OnClosed());
    Seconds(1);
    // No frame runs between this reading and the next one, so the two times must match exactly; a
    // restarted countdown would jump back to its full length.
    float timeLeft = engage->time;
    int second = 0;
    engage->Show(engine::Action(&adstest::owner, [&] { ++second; }));
    EXPECT_FLOAT_EQ(engage->time, timeLeft) << "the countdown goes on";
    engage->Close();
    EXPECT_EQ(engine::Time::timeScale, 0.75f) << "the first show's time scale, not the paused one";
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(second, 1) << "every caller hears the close";
    // The first Close must drop its callbacks, or this one would call both again.
    engage->Close();
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(second, 1) << "once";
}

TEST_F(NativeAdViewEngageTest, DestroyedWhileUpTheGameRunsAndSoundsAgain) {
    LoadView();
    engage->Show(OnClosed());
    engine::Object::Destroy(&engage->gameObject());
    // Destroy is followed by two frames so that the removal is carried out before the globals are
    // read. Close was not called, so the removal itself has to restore them.
    Step(2);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(NativeAdViewEngageTest, ANoDurationOverlayIsClosableAtOnceAndSitsAboveTheBanner) {
    LoadView();
    // Set before Show, which reads it: the button must be there when Show returns, without a frame
    // in between.
    engage->duration = 0;
    engage->Show(OnClosed());
    EXPECT_TRUE(engage->buttonClose->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(engage->rectTransform->anchoredPosition().y, AdsManager::GetAdaptiveBannerHeightInPixels() + 10)
        << "no canvas scaler: a scale of 1";
}

// The panel's bottom edge, in screen pixels, sits 10 canvas units above the banner's top, whatever
// the canvas scales by: the screen here is 540 x 960, so a 1080 x 1920 reference halves the units.
TEST_F(NativeAdViewEngageTest, ThePanelSitsRightAboveTheBannerAtEveryCanvasScale) {
    LoadView();
    auto& scaler = engage->gameObject().AddComponent<engine::CanvasScaler>();
    engage->canvasScaler = &scaler;
    const float banner = AdsManager::GetAdaptiveBannerHeightInPixels();
    ASSERT_GT(banner, 0);
    // Pixels per unit is 540 divided by the reference width, and the heights give the same ratio,
    // so the width or height match plays no part. At 0.5, a banner of 100 pixels would put the
    // panel at 200 + 10 = 210 units, which is 105 pixels.
    const struct { engine::Vector2 reference; float pixelsPerUnit; } cases[] = {
        {{540, 960}, 1.f}, {{1080, 1920}, 0.5f}, {{270, 480}, 2.f}};
    for (auto c : cases) {
        scaler.referenceResolution = c.reference;
        engage->Show(OnClosed());
        const float bottomInPixels = engage->rectTransform->anchoredPosition().y * c.pixelsPerUnit;
        EXPECT_NEAR(bottomInPixels, banner + 10 * c.pixelsPerUnit, 1e-3) << c.reference.x;
        engage->Close();
        // Puts the overlay back into the hidden state before the next case shows it with another
        // reference size.
        engage->gameObject().SetActive(false);
    }
}

// Needs a screen whose width and height ratios differ, so it creates its own world instead of
// using the fixture.
TEST(NativeAdViewEngageScale, TheCanvasScalersOwnFactor) {
    engine::EngineConfig config;
    config.width = 1080;  // the reference width, half its height: the match decides
    config.height = 960;
    engine::TestWorld world(config);
    auto& go = world.CreateObject("Canvas");
    auto& scaler = go.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    // Here w is 1080 / 1080 = 1 and h is 960 / 1920 = 0.5.
    float w = static_cast<float>(engine::Screen::width()) / 1080, h = static_cast<float>(engine::Screen::height()) / 1920;
    for (float match : {0.f, 0.5f, 1.f, 2.f}) {
        scaler.matchWidthOrHeight = match;
        float m = std::clamp(match, 0.f, 1.f);
        // The blend is made on logarithms, so a match of 0.5 gives the geometric mean, about
        // 0.707, and not 0.75. A match of 0 gives 1, a match of 1 gives 0.5, and 2 is clamped to 1
        // and gives 0.5 as well.
        float expected = std::pow(2.f, std::log2(w) * (1 - m) + std::log2(h) * m);
        EXPECT_NEAR(NativeAdViewEngage::CalculateScreenToCanvasScale(&scaler), expected, 1e-5) << match;
    }
    EXPECT_EQ(NativeAdViewEngage::CalculateScreenToCanvasScale(nullptr), 1.f);
}

}  // namespace

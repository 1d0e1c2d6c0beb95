#include <gtest/gtest.h>

#include "content/foundation/FoundationContent.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/TweenMaster.h"

using Okv::Common::TweenMaster;
using engine::Vector2;
using engine::Vector3;

namespace {

struct TweenShortcuts : ::testing::Test {
    engine::TestWorld world;
    engine::GameObject& ui = engine::GameObject::Create<engine::RectTransform>("UI");
    engine::RectTransform& rect = static_cast<engine::RectTransform&>(ui.transform());
    engine::Transform& trans = world.CreateObject("Thing").transform();
};

}  // namespace

TEST(TweenMasterAsset, LoadsByNameAndSetsTheLibraryUp) {
    engine::TestWorld world;
    EXPECT_EQ(TweenMaster::Instance(), nullptr);
    EXPECT_TRUE(world.LoggedError("Tween master"));
    content::RegisterFoundation();
    EXPECT_NE(TweenMaster::Instance(), nullptr);
}

// The flash: alpha from a start value, game time.
TEST_F(TweenShortcuts, TheImageAlphaStartFormSetsTheStartThenFades) {
    auto& image = ui.AddComponent<engine::Image>();
    image.color = engine::Color(1, 0, 0, 0.7f);
    auto t = TweenMaster::TweenChangeAlphaImage(&image, 0.f, 1.f, 0.5f).SetEase(engine::Ease::Linear);
    EXPECT_EQ(image.color.a, 0.f);
    world.RunUntilGameTime(0.25);
    EXPECT_NEAR(image.color.a, 0.5f, 0.05f);
    world.RunUntilGameTime(0.6);
    EXPECT_EQ(image.color.a, 1.f);
    EXPECT_EQ(image.color.r, 1.f);
    EXPECT_FALSE(t.IsActive());
}

// The tutorial hand: world move at a speed, from a start point.
TEST_F(TweenShortcuts, TheVelocityMoveLastsTheDistanceOverTheSpeed) {
    trans.position({1, 1, 0});
    auto plain = TweenMaster::TweenMoveVelocity(&trans, Vector3{1, 4, 0}, 2.f);
    EXPECT_FLOAT_EQ(plain.Duration(), 1.5f);
    plain.Kill();
    auto fromStart = TweenMaster::TweenMoveVelocity(&trans, Vector3{0, 0, 0}, Vector3{3, 4, 0}, 2.f);
    EXPECT_EQ(trans.position(), (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(fromStart.Duration(), 2.5f);
    fromStart.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    world.RunUntilGameTime(2.5);
    EXPECT_NEAR(trans.position().x, 3, 0.05f);
    world.RunUntilGameTime(5.0);
    EXPECT_NEAR(trans.position().x, 0, 0.05f);
    EXPECT_TRUE(fromStart.IsActive());
}

// The tutorial focus: a canvas group fade and the hole's size, from start values.
TEST_F(TweenShortcuts, TheFocusFadesAGroupAndSizesARectangle) {
    auto& group = ui.AddComponent<engine::CanvasGroup>();
    auto fade = TweenMaster::TweenChangeAlphaCanvasGroup(&group, 0.f, 0.8f, 0.25f);
    auto size = TweenMaster::TweenSizeDelta(&rect, Vector2{300, 300}, Vector2{150, 120}, 0.25f);
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_EQ(rect.sizeDelta(), (Vector2{300, 300}));
    world.RunUntilGameTime(0.3);
    EXPECT_FLOAT_EQ(group.alpha, 0.8f);
    EXPECT_EQ(rect.sizeDelta(), (Vector2{150, 120}));
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(size.IsActive());
}

TEST_F(TweenShortcuts, DurationsOfTheOtherForms) {
    auto& text = ui.AddComponent<engine::Text>();
    auto& sprite = world.CreateObject("S").AddComponent<engine::SpriteRenderer>();
    trans.localScale({1, 1, 1});
    rect.anchoredPosition({0, 0});
    const struct {
        const char* name;
        std::function<engine::TweenHandle()> start;
        float duration;
    } cases[] = {
        {"scale velocity from a start", [&] { return TweenMaster::TweenScaleVelocity(&trans, 1.f, 0.5f, 1.f); }, 0.5f},
        {"text by letters", [&] { return TweenMaster::TweenRunTextVelocity(&text, "abcdefghij", 0.05f); }, 0.5f},
        {"text time", [&] { return TweenMaster::TweenRunTextTime(&text, "hello", 2.f); }, 2.f},
        {"move x velocity", [&] { return TweenMaster::TweenMoveVelocityX(&trans, 0.f, 6.f, 2.f); }, 3.f},
        {"anchor velocity", [&] { return TweenMaster::TweenMoveAnchorVelocity(&rect, Vector2{30, 40}, 10.f); }, 5.f},
        {"anchor y velocity", [&] { return TweenMaster::TweenMoveAnchorVelocityY(&rect, 10.f, 30.f, 5.f); }, 4.f},
        {"fill velocity", [&] {
             auto& image = ui.GetComponent<engine::Image>() ? *ui.GetComponent<engine::Image>() : ui.AddComponent<engine::Image>();
             return TweenMaster::TweenFillImageVelocity(&image, 0.f, 1.f, 0.5f);
         }, 2.f},
        {"float velocity", [&] { return TweenMaster::TweenFloatVelocity(2, -2, 2, engine::Delegate<void(float)>(nullptr)); }, 2.f},
        {"sprite alpha", [&] { return TweenMaster::TweenChangeAlphaSpriteRend(&sprite, 0.f, 0.3f); }, 0.3f},
        {"show", [&] { return TweenMaster::ScaleToShow(&trans); }, 0.4f},
        {"fail shake", [&] { return engine::TweenHandle(TweenMaster::ShakeFail(&trans)); }, 0.4f},
        {"confirm", [&] { return engine::TweenHandle(TweenMaster::ScaleConfirm(&trans, {})); }, 0.3f},
        {"fall", [&] { return engine::TweenHandle(TweenMaster::FallToGroundAnim(&trans)); }, 0.25f},
        {"jump", [&] { return engine::TweenHandle(TweenMaster::JumpTo(&trans, Vector3{1, 0, 0})); }, 0.5f},
    };
    for (auto& c : cases) {
        engine::TweenHandle t = c.start();
        EXPECT_NEAR(t.Duration(), c.duration, 1e-4) << c.name;
        TweenMaster::KillTween(t);
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

// Each property shortcut from a start value: it lands on its end on the clock it was given and
// is keyed by the component it animates.
TEST_F(TweenShortcuts, PropertyShortcutsLandOnTheirEndKeyedByTheirComponent) {
    auto& image = ui.AddComponent<engine::Image>();
    auto& text = engine::GameObject::Create<engine::RectTransform>("Label").AddComponent<engine::Text>();
    auto& sprite = world.CreateObject("S").AddComponent<engine::SpriteRenderer>();
    auto& camera = world.CreateObject("C").AddComponent<engine::Camera>();
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    const struct {
        const char* name;
        const void* key;
        std::function<engine::Tween(bool)> start;
        std::function<bool()> atStart, atEnd;
    } cases[] = {
        {"image colour", &image, [&](bool rt) { return TweenMaster::TweenColorImage(&image, red, blue, 0.5f, rt); },
         [&] { return image.color == red; }, [&] { return image.color == blue; }},
        {"image fill", &image, [&](bool rt) { return TweenMaster::TweenFillImageTime(&image, 0.2f, 0.9f, 0.5f, rt); },
         [&] { return image.fillAmount == 0.2f; }, [&] { return image.fillAmount == 0.9f; }},
        {"text colour", &text, [&](bool rt) { return TweenMaster::TweenerColorText(&text, red, blue, 0.5f, rt); },
         [&] { return text.color == red; }, [&] { return text.color == blue; }},
        {"text alpha", &text, [&](bool rt) { return TweenMaster::TweenChangeAlphaText(&text, 1.f, 0.25f, 0.5f, rt); },
         [&] { return text.color.a == 1.f; }, [&] { return text.color.a == 0.25f; }},
        {"sprite colour", &sprite, [&](bool rt) { return TweenMaster::TweenColorSpriteRend(&sprite, red, blue, 0.5f, rt); },
         [&] { return sprite.color == red; }, [&] { return sprite.color == blue; }},
        {"rect height", &rect, [&](bool rt) { return TweenMaster::TweenSizeDeltaY(&rect, 10.f, 70.f, 0.5f, rt); },
         [&] { return rect.sizeDelta().y == 10.f; }, [&] { return rect.sizeDelta().y == 70.f; }},
        {"anchor x", &rect, [&](bool rt) { return TweenMaster::TweenMoveAnchorTimeX(&rect, -5.f, 15.f, 0.5f, rt); },
         [&] { return rect.anchoredPosition().x == -5.f; }, [&] { return rect.anchoredPosition().x == 15.f; }},
        {"camera size", &camera, [&](bool rt) {
             camera.orthographicSize = 4;
             return TweenMaster::TweenOrthoCameraSize(&camera, 6.f, 0.5f, rt);
         },
         [&] { return camera.orthographicSize == 4.f; }, [&] { return camera.orthographicSize == 6.f; }},
    };
    for (bool realTime : {false, true}) {
        engine::Time::timeScale = realTime ? 0.f : 1.f;
        for (auto& c : cases) {
            engine::Tween t = c.start(realTime);
            EXPECT_TRUE(c.atStart()) << c.name;
            EXPECT_TRUE(engine::Tweens::IsTweening(c.key)) << c.name;
            world.RunSeconds(0.6);
            EXPECT_TRUE(c.atEnd()) << c.name << (realTime ? " in real time" : " in game time");
            EXPECT_FALSE(t.IsActive()) << c.name;
        }
    }
    engine::Time::timeScale = 1;
}

TEST_F(TweenShortcuts, AZeroVelocityLogsAnErrorAndStartsNothing) {
    trans.position({0, 0, 0});
    auto t = TweenMaster::TweenMoveVelocity(&trans, Vector3{1, 0, 0}, 0.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(world.LoggedError("speed"));
    world.RunFrames(5);
    EXPECT_EQ(trans.position(), (Vector3{0, 0, 0}));
}

TEST_F(TweenShortcuts, RealTimeShortcutsRunWhileGameTimeIsPaused) {
    engine::Time::timeScale = 0;
    auto game = TweenMaster::TweenScale(&trans, 2.f, 0.5f);
    auto& other = world.CreateObject("Other").transform();
    auto real = TweenMaster::TweenScale(&other, 2.f, 0.5f, true);
    world.RunUntilRealTime(1.0);
    EXPECT_EQ(trans.localScale().x, 1.f);
    EXPECT_EQ(other.localScale().x, 2.f);
    EXPECT_TRUE(game.IsActive());
    EXPECT_FALSE(real.IsActive());
}

TEST_F(TweenShortcuts, KillTweenStopsWithoutCompletingAndIgnoresFinishedOnes) {
    int completed = 0;
    auto t = TweenMaster::TweenScale(&trans, 2.f, 1.f);
    t.OnComplete(&completed, [&] { ++completed; });
    world.RunUntilGameTime(0.5);
    TweenMaster::KillTween(t);
    float at = trans.localScale().x;
    world.RunUntilGameTime(2.0);
    EXPECT_EQ(trans.localScale().x, at);
    EXPECT_EQ(completed, 0);
    TweenMaster::KillTween(t);  // finished: nothing happens

    auto delayed = TweenMaster::TweenDelay(0.2f, engine::Action(&completed, [&] { ++completed; }));
    world.RunUntilGameTime(2.3);
    EXPECT_EQ(completed, 1);
    TweenMaster::KillTween(delayed);
    EXPECT_FLOAT_EQ(TweenMaster::TweenEasedValue(0, 10, 0.5f, engine::Ease::Linear), 5.f);
}

// The canned sequences belong to their transform: when it goes, their callbacks never run and a
// wait on them ends, as for a single tween of it.
TEST_F(TweenShortcuts, CannedSequencesDieWithTheirTransform) {
    const struct {
        const char* name;
        std::function<engine::Sequence(engine::Transform*, engine::Action)> start;
    } cases[] = {
        {"confirm", [](engine::Transform* t, engine::Action done) { return TweenMaster::ScaleConfirm(t, done); }},
        {"fail shake", [](engine::Transform* t, engine::Action done) { return TweenMaster::ShakeFail(t).OnComplete(done); }},
        {"fall", [](engine::Transform* t, engine::Action done) { return TweenMaster::FallToGroundAnim(t).OnComplete(done); }},
    };
    for (auto& c : cases) {
        auto& go = world.CreateObject(c.name);
        int completed = 0;
        engine::Sequence s = c.start(&go.transform(), engine::Action(&completed, [&] { ++completed; }));
        auto wait = s.AwaitCondition();
        world.RunFrames(3);
        engine::Object::DestroyImmediate(&go);
        EXPECT_FALSE(s.IsActive()) << c.name;
        EXPECT_TRUE(wait()) << c.name;
        world.RunFrames(40);
        EXPECT_EQ(completed, 0) << c.name;
        EXPECT_FALSE(engine::Tweens::IsTweening(&go)) << c.name;
    }
}

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/fx/Animation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Skeleton.h"

using namespace engine;

namespace {

ParticleSystem& MakeBurst(TestWorld& world, int count, float lifetime, bool playOnAwake = false) {
    auto& go = world.CreateObject("Burst");
    go.SetActive(false);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 0.1f;
    ps.main.startLifetime = lifetime;
    ps.main.playOnAwake = playOnAwake;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0, count}};
    go.SetActive(true);
    return ps;
}

struct StopListener : Behaviour, IParticleSystemStoppedHandler {
    int stops = 0;
    void OnParticleSystemStopped() override { ++stops; }
};

}  // namespace

TEST(Particles, BurstCountAndLifetimeThenOneStoppedNotice) {
    TestWorld world;
    auto& ps = MakeBurst(world, 12, 0.5f);
    ps.main.stopAction = ParticleSystemStopAction::Callback;
    auto& listener = ps.gameObject().AddComponent<StopListener>();
    int events = 0;
    ps.onStopped.Add(Delegate<void()>(&ps, [&] { ++events; }));
    world.Step();  // started
    ps.Play();
    world.Step();
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_TRUE(ps.isPlaying());
    world.RunUntilGameTime(Time::time() + 0.45);
    EXPECT_EQ(ps.particleCount(), 12) << "still alive before their lifetime";
    EXPECT_EQ(events, 0);
    world.RunUntilGameTime(Time::time() + 0.1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(listener.stops, 1);
    world.RunFrames(10);
    EXPECT_EQ(events, 1) << "the notice comes once";
}

TEST(Particles, PlayOnEnableAndStopOnDeactivation) {
    TestWorld world;
    auto& ps = MakeBurst(world, 5, 10, true);
    world.RunFrames(2);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5);
    ps.gameObject().SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
    ps.gameObject().SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(ps.particleCount(), 5) << "plays again when switched back on";
}

TEST(Particles, StopEmittingKeepsLiveParticlesAndClearEndsAtOnce) {
    TestWorld world;
    auto& go = world.CreateObject("Rain");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.startLifetime = 1;
    ps.emission.rateOverTime = 60;
    world.RunUntilGameTime(0.5);
    int n = ps.particleCount();
    EXPECT_NEAR(n, 30, 2);
    ps.Stop();
    world.Step();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_LE(ps.particleCount(), n);
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(Particles, GravityPullsDownInWorldSpace) {
    TestWorld world;
    auto& ps = MakeBurst(world, 1, 5);
    ps.main.startSpeed = 0;
    ps.shape.enabled = false;
    ps.main.gravityModifier = 1;
    ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.transform().position({2, 3, 0});
    ps.Play();
    world.RunUntilGameTime(1.0);
    ASSERT_EQ(ps.particleCount(), 1);
    auto p = ps.particles()[0].position;
    EXPECT_NEAR(p.x, 2, 1e-3);
    EXPECT_LT(p.y, 3 - 4) << "about g/2 after a second";
}

TEST(Skeleton, LoopingClipCompletesEachPassAndOnceClipEndsAtItsDuration) {
    TestWorld world;
    auto data = SkeletonData::Load("tutorial_hand");
    ASSERT_TRUE(data);
    AnimationState state(data);
    Skeleton skel(data);
    std::vector<std::string> events;
    state.Start.Add(Delegate<void(TrackEntry*)>(&events, [&](TrackEntry* e) { events.push_back("start " + e->animationName); }));
    state.Complete.Add(Delegate<void(TrackEntry*)>(&events, [&](TrackEntry* e) { events.push_back("complete " + e->animationName); }));
    state.End.Add(Delegate<void(TrackEntry*)>(&events, [&](TrackEntry* e) { events.push_back("end " + e->animationName); }));

    state.SetAnimation(0, "tap", true);
    for (int i = 0; i < 75; ++i) state.Update(1.f / 60);  // 1.25 s: two passes of 0.6 s
    EXPECT_EQ(events, (std::vector<std::string>{"start tap", "complete tap", "complete tap"}));
    events.clear();
    state.SetAnimation(0, "hold", false);
    EXPECT_EQ(events, (std::vector<std::string>{"end tap", "start hold"}));
    events.clear();
    for (int i = 0; i < 59; ++i) state.Update(1.f / 60);
    EXPECT_TRUE(events.empty());
    for (int i = 0; i < 30; ++i) state.Update(1.f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"complete hold"}));

    state.SetAnimation(0, "tap", false);
    state.Update(0.2f);
    state.Apply(skel);
    int hand = data->FindBone("hand");
    EXPECT_NEAR(skel.bones()[hand].position.y, -0.15f, 1e-4);
    EXPECT_NEAR(skel.bones()[hand].scale.x, 0.9f, 1e-4);
    skel.SetToSetupPose();
    EXPECT_EQ(skel.bones()[hand].position.y, 0);
}

TEST(Skeleton, MissingClipOrDataIsAnError) {
    TestWorld world;
    EXPECT_FALSE(SkeletonData::Load("no_such_skeleton"));
    EXPECT_TRUE(world.LoggedError("no_such_skeleton"));
    EXPECT_FALSE(SkeletonData::Parse("{\"bones\": [{\"name\": \"a\", \"parent\": \"b\"}]}", "bad"));
    auto data = SkeletonData::Load("tutorial_hand");
    AnimationState state(data);
    EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(world.LoggedError("dance"));
}

TEST(Skeleton, DataNestedTooDeepOrOfTheWrongShapeIsRefusedInOneLine) {
    TestWorld world;
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"{\"x\":" + std::string(150000, '[') + std::string(150000, ']') + "}", "is nested more than 64 levels deep"},
        {R"({"animations": {"tap": [1]}})", "is not an object"},
        {R"({"bones": [{"name": "hand"}], "animations": {"tap": {"bones": {"hand": 3}}}})", "is not an object"},
    };
    for (const auto& c : cases) {
        Log::ClearCaptured();
        EXPECT_FALSE(SkeletonData::Parse(c.text, "hostile")) << c.says;
        EXPECT_EQ(Log::Captured().size(), 1u) << c.says;
        EXPECT_TRUE(world.LoggedError("Skeleton data 'hostile'")) << c.says;
        EXPECT_TRUE(world.LoggedError(c.says)) << c.says;
    }
}

TEST(Skeleton, DataThatCannotBeHadIsReportedOnceAnEngine) {
    for (int run = 0; run < 2; ++run) {
        TestWorld world;
        EXPECT_FALSE(SkeletonData::Load("no_such_skeleton_twice"));
        EXPECT_FALSE(SkeletonData::Load("no_such_skeleton_twice"));
        EXPECT_EQ(Log::Count("no_such_skeleton_twice"), 1) << "run " << run;
    }
}

TEST(Skeleton, TinyClipsAndHugeStepsCompleteAFewTimesAnUpdateAtMost) {
    TestWorld world;
    const struct {
        const char* name;
        float duration;
        bool loop;
        float step;
        int updates;
    } cases[] = {
        {"1e-30 s loop", 1e-30f, true, 1.f / 60, 60},
        {"1e-7 s loop", 1e-7f, true, 1.f / 60, 60},
        {"1e-30 s once", 1e-30f, false, 1.f / 60, 60},
        {"1e-7 s once", 1e-7f, false, 1.f / 60, 60},
        {"0.6 s loop after a long pause", 0.6f, true, 1e10f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = SkeletonData::Parse(
            fmt::format(R"({{"bones": [{{"name": "root"}}, {{"name": "hand", "parent": "root"}}],
                "animations": {{"blink": {{"duration": {}, "bones": {{"hand": {{
                    "translate": [{{"time": 0, "x": 1, "y": 2}}]}}}}}}}}}})",
                        c.duration),
            "tiny");
        ASSERT_TRUE(data);
        AnimationState state(data);
        Skeleton skel(data);
        int completes = 0;
        state.Complete.Add(Delegate<void(TrackEntry*)>(&completes, [&](TrackEntry*) { ++completes; }));
        ASSERT_TRUE(state.SetAnimation(0, "blink", c.loop));
        for (int i = 0; i < c.updates; ++i) {
            state.Update(c.step);
            state.Apply(skel);
        }
        if (c.loop) {
            EXPECT_GE(completes, c.updates) << "every update passes the end at least once";
            EXPECT_LE(completes, c.updates * 8);
        } else {
            EXPECT_EQ(completes, 1);
        }
        EXPECT_EQ(skel.bones()[1].position, Vector2(1, 2));
    }
}

TEST(AnimationClips, ClipMovesATransformThroughItsKeys) {
    TestWorld world;
    auto& go = world.CreateObject("Arrow");
    auto& child = world.CreateObject("Tip", &go.transform());
    auto& anim = go.AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    clip->Key("Tip", AnimatedProperty::PositionX, {{0, 0}, {1, 2}}).Key("", AnimatedProperty::RotationZ, {{0, 0}, {1, 90}});
    anim.AddClip(clip, "SpinArrow");
    anim.playAutomatically = false;
    EXPECT_FALSE(anim.Play("Nope"));
    ASSERT_TRUE(anim.Play("SpinArrow"));
    EXPECT_TRUE(anim.IsPlaying("SpinArrow"));
    world.RunUntilGameTime(0.5);
    EXPECT_NEAR(child.transform().localPosition().x, 1, 0.05);
    EXPECT_NEAR(go.transform().localEulerAngles().z, 45, 2);
    world.RunUntilGameTime(1.1);
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, 2);
    EXPECT_FALSE(anim.isPlaying()) << "a clip that does not loop ends";
    clip->wrapMode = WrapMode::Loop;
    anim.Play("SpinArrow");
    world.RunUntilGameTime(Time::time() + 1.25);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_NEAR(child.transform().localPosition().x, 0.5, 0.1);
    anim.Stop();
    EXPECT_FALSE(anim.IsPlaying("SpinArrow"));
}

#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/fx/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

TEST(FxDrawing, ParticlesAndSkeletonBonesAreDrawnHeadless) {
    TestWorld world;
    world.CreateObject("Camera").AddComponent<Camera>();
    auto& ps = MakeBurst(world, 3, 5);
    auto& pr = ps.gameObject().AddComponent<ParticleSystemRenderer>();
    auto& skelObj = world.CreateObject("Hand");
    skelObj.SetActive(false);
    auto& skel = skelObj.AddComponent<SkeletonAnimation>();
    skel.skeletonDataName = "tutorial_hand";
    skelObj.SetActive(true);
    ps.Play();
    world.RunFrames(2);
    int particles = 0, bones = 0;
    for (auto& rec : Graphics::Get().drawLog()) {
        if (rec.source == static_cast<const DrawSource*>(&pr)) ++particles;
        for (auto* r : skelObj.GetComponentsInChildren<SpriteRenderer>())
            if (rec.source == static_cast<const DrawSource*>(r)) ++bones;
    }
    EXPECT_EQ(particles, 3);
    EXPECT_EQ(bones, 2) << "the root bone has no sprite";
}

#include "engine/fx/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

TEST(FxDrawing, UiSkeletonPosesImagesInCanvasUnits) {
    TestWorld world;
    auto& canvasObj = GameObject::Create<RectTransform>("Canvas");
    canvasObj.AddComponent<Canvas>();
    auto& handObj = GameObject::Create<RectTransform>("Hand", &canvasObj.transform());
    handObj.SetActive(false);
    auto& skel = handObj.AddComponent<SkeletonGraphic>();
    skel.skeletonDataName = "tutorial_hand";
    handObj.SetActive(true);
    ASSERT_TRUE(skel.valid());
    skel.animationState()->SetAnimation(0, "tap", false);
    world.RunUntilGameTime(0.2);
    GameObject* hand = skel.BoneObject(skel.skeleton()->data().FindBone("hand"));
    ASSERT_NE(hand, nullptr);
    EXPECT_NE(dynamic_cast<RectTransform*>(&hand->transform()), nullptr);
    EXPECT_NEAR(hand->transform().localPosition().y, -15, 1.0) << "0.15 units at 100 canvas units each";
    auto* image = hand->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite->name, "tutorial_hand");
    EXPECT_FALSE(image->raycastTarget);
}

TEST(AnimationClips, ColourTracksFadeAChildSprite) {
    TestWorld world;
    auto& go = world.CreateObject("Arrow");
    auto& tip = world.CreateObject("Tip", &go.transform());
    auto& sprite = tip.AddComponent<SpriteRenderer>();
    auto& anim = go.AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    clip->Key("Tip", AnimatedProperty::ColorA, {{0, 1}, {1, 0}}).Key("Tip", AnimatedProperty::ColorG, {{0, 1}, {0.5f, 0}}, true);
    anim.AddClip(clip, "Fade");
    anim.Play("Fade");
    world.RunUntilGameTime(0.5);
    EXPECT_NEAR(sprite.color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(sprite.color.g, 0) << "a stepped track jumps at its key";
    EXPECT_FLOAT_EQ(sprite.color.r, 1) << "untouched channels stay";
}

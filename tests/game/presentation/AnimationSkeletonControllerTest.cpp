#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestWorld.h"
#include "engine/fx/SkeletonAnimation.h"
#include "engine/fx/SkeletonGraphic.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/AnimationSkeletonController.h"

using namespace engine;
using Okv::Animation::AnimationSkeletonController;
using Okv::Animation::SkeletonClip;

namespace {

// A hand that has not woken when the wrapper is set up, and a log of every notice it raises.
struct Fixture {
    TestWorld world;
    GameObject* go = nullptr;
    AnimationSkeletonController* anim = nullptr;
    std::vector<std::string> log;

    explicit Fixture(bool ui = false) {
        if (ui) {
            auto& canvas = GameObject::Create<RectTransform>("Canvas");
            canvas.AddComponent<Canvas>();
            go = &GameObject::Create<RectTransform>("Hand", &canvas.transform());
        } else {
            go = &world.CreateObject("Hand");
        }
        go->SetActive(false);
        SkeletonRendererBase* r = ui ? static_cast<SkeletonRendererBase*>(&go->AddComponent<SkeletonGraphic>())
                                     : &go->AddComponent<SkeletonAnimation>();
        r->skeletonDataName = "tutorial_hand";
        anim = &go->AddComponent<AnimationSkeletonController>();
        anim->InitValue();
        go->SetActive(true);
        anim->OnStartAnim.Add(Delegate<void(std::string)>(&log, [this](std::string n) { log.push_back("start " + n); }));
        anim->OnEvent.Add(Delegate<void(std::string, int)>(&log, [this](std::string n, int i) {
            log.push_back("event " + n + " " + std::to_string(i));
        }));
        anim->OnEndAnim.Add(Delegate<void(std::string, bool)>(&log, [this](std::string n, bool cut) {
            log.push_back("end " + n + (cut ? " cut" : ""));
        }));
    }
    Action Note(std::string line) {
        return Action(&log, [this, line] { log.push_back(line); });
    }
    // Seconds of game time until the log holds `line`, or -1.
    double TimeUntil(const std::string& line, double limit = 5) {
        double start = Time::timeAsDouble();
        while (Time::timeAsDouble() - start < limit) {
            for (auto& l : log)
                if (l == line) return Time::timeAsDouble() - start;
            world.Step();
        }
        return -1;
    }
};

// The shipped hand: "hold" lasts 1 s, "tap" 0.6 s, "point" 0.8 s.
SkeletonClip Clip(std::string name, std::vector<float> events = {}) { return {std::move(name), std::move(events)}; }

}  // namespace

TEST(AnimationSkeletonController, InitialisesAnUnwokenRendererOnce) {
    for (bool ui : {false, true}) {
        SCOPED_TRACE(ui ? "UI renderer" : "world renderer");
        Fixture f(ui);
        EXPECT_TRUE(f.anim->isInit);
        ASSERT_TRUE(f.anim->AnimationState());
        ASSERT_TRUE(f.anim->Skeleton());
        EXPECT_EQ(f.anim->timerHost.get(), f.anim) << "the wrapper hosts its timers when given none";
        EXPECT_EQ(ui, static_cast<bool>(f.anim->skeletonGraphic));
        EXPECT_EQ(!ui, static_cast<bool>(f.anim->skeletonAnimation));
        auto& host = f.world.CreateObject("Host").AddComponent<AnimationSkeletonController>();
        f.anim->InitValue(&host);
        EXPECT_EQ(f.anim->timerHost.get(), f.anim) << "later calls do nothing";
    }
}

TEST(AnimationSkeletonController, APlayedClipReportsItsEndThenCompletes) {
    Fixture f;
    f.anim->PlayAnimation(Clip("hold"), false, false, f.Note("complete"));
    EXPECT_EQ(f.anim->currentAnim, "hold");
    EXPECT_NEAR(f.TimeUntil("complete"), 1.0, 2 * TestWorld::kFrame);
    EXPECT_EQ(f.log, (std::vector<std::string>{"start hold", "end hold", "complete"}));
    EXPECT_TRUE(f.anim->currentAnim.empty());
    EXPECT_EQ(f.anim->AnimationState()->GetCurrent(0), nullptr) << "the tracks are cleared";
}

TEST(AnimationSkeletonController, AReplacedClipIsCutOffBeforeTheNewOneStarts) {
    Fixture f;
    f.anim->PlayAnimation(Clip("hold"), false, false, f.Note("old complete"));
    f.world.RunSeconds(0.5);
    f.anim->PlayAnimation(Clip("point"), false, false, f.Note("new complete"));
    f.world.RunSeconds(2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"start hold", "end hold cut", "start point", "end point", "new complete"}));
}

TEST(AnimationSkeletonController, PausingDelaysTheEndByThePause) {
    Fixture f;
    f.anim->PlayAnimation(Clip("hold"), false, false, f.Note("complete"));
    f.world.RunSeconds(0.5);
    f.anim->PauseAnim(true);
    EXPECT_EQ(f.anim->AnimationState()->timeScale, 0.f) << "the state's clock stops";
    EXPECT_EQ(f.anim->skeletonAnimation->timeScale, 1.f) << "not the renderer's";
    f.world.RunSeconds(2);
    EXPECT_TRUE(f.log.size() == 1) << "nothing ends while paused";
    f.anim->PauseAnim(false);
    EXPECT_EQ(f.anim->AnimationState()->timeScale, 1.f);
    EXPECT_NEAR(f.TimeUntil("complete"), 0.5, 2 * TestWorld::kFrame) << "2 s late in all";
}

TEST(AnimationSkeletonController, EventsFireAtTheirTimesOnTheFirstPassOnly) {
    Fixture f;
    f.anim->PlayAnimation(Clip("tap", {0.2f, 0.5f}), true, true);
    EXPECT_NEAR(f.TimeUntil("event tap 0"), 0.2, 2 * TestWorld::kFrame);
    EXPECT_NEAR(f.TimeUntil("event tap 1"), 0.3, 2 * TestWorld::kFrame);
    f.world.RunSeconds(2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"start tap", "event tap 0", "event tap 1"}))
        << "a looping clip never ends by itself";
    f.anim->StopCurrentAnimation();
    EXPECT_EQ(f.log.back(), "end tap cut");
    EXPECT_NE(f.anim->AnimationState()->GetCurrent(0), nullptr) << "the clip stays on the state";
}

TEST(AnimationSkeletonController, StopWhenIdleAndAnUnknownClipRaiseNothing) {
    Fixture f;
    f.anim->StopCurrentAnimation();
    f.anim->PlayAnimation(Clip("dance", {0.1f}), false, true, f.Note("complete"));
    EXPECT_TRUE(f.world.LoggedError("dance"));
    EXPECT_TRUE(f.anim->currentAnim.empty());
    f.world.RunSeconds(2);
    f.anim->StopCurrentAnimation();
    EXPECT_TRUE(f.log.empty());
}

TEST(AnimationSkeletonController, TimersStopSilentlyWithTheirHost) {
    Fixture f;
    auto& hostObject = f.world.CreateObject("Timer host");
    auto& host = hostObject.AddComponent<AnimationSkeletonController>();
    auto& other = f.world.CreateObject("Other hand");
    other.SetActive(false);
    other.AddComponent<SkeletonAnimation>().skeletonDataName = "tutorial_hand";
    auto& anim = other.AddComponent<AnimationSkeletonController>();
    other.SetActive(true);
    anim.InitValue(&host);
    std::vector<std::string> log;
    anim.OnEndAnim.Add(Delegate<void(std::string, bool)>(&log, [&](std::string n, bool) { log.push_back(n); }));
    anim.PlayAnimation(Clip("hold", {0.5f}), false, true, Action(&log, [&] { log.push_back("complete"); }));
    hostObject.SetActive(false);
    f.world.RunSeconds(2);
    EXPECT_TRUE(log.empty());
    // Playing while the host is off is refused by the engine: the clip shows, its timers do not run.
    anim.PlayAnimation(Clip("hold"), false, false);
    EXPECT_TRUE(f.world.LoggedError("inactive"));
}

TEST(AnimationSkeletonController, SkinAndSortingGoToTheRendererThatHasThem) {
    SortingLayers::Define({"Default", "Tutorial"});
    {
        Fixture f;
        f.anim->SetAnimOrder("Tutorial", 7);
        EXPECT_EQ(f.anim->skeletonAnimation->sortingLayerName(), "Tutorial");
        EXPECT_EQ(f.anim->skeletonAnimation->sortingOrder(), 7);
        f.anim->SetAnimOrder("Default");
        EXPECT_EQ(f.anim->skeletonAnimation->sortingOrder(), 7);
        EXPECT_EQ(f.anim->skeletonAnimation->sortingLayerName(), "Default");
        f.anim->SetSkin("default");
        EXPECT_EQ(f.anim->Skeleton()->skinName(), "default");
    }
    {
        Fixture f(true);
        f.anim->SetAnimOrder("Tutorial", 7);
        EXPECT_TRUE(f.world.LoggedWarning("sorts with its canvas"));
    }
}

TEST(AnimationSkeletonController, EveryClipStartsFromTheSetupPose) {
    Fixture f;
    int hand = f.anim->Skeleton()->data().FindBone("hand");
    f.anim->Skeleton()->bones()[hand].position = {5, 5};
    f.anim->PlayAnimation(Clip("hold"), false, false);
    EXPECT_EQ(f.anim->Skeleton()->bones()[hand].position, (Vector2{0, 0}));
}

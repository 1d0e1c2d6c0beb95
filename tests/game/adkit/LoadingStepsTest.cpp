#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "game/adkit/LoadingSteps.h"
#include "game/adkit/TolvoAdManager.h"
#include "game/foundation/BaseVariable.h"

using namespace Tolvo::Ad;
using namespace Game::Scripts::Core::Loading;

namespace {

int owner;

// An app-open ad that answers its shows when told to.
class ScriptedAppOpen : public TAdAppOpen {
public:
    std::vector<std::string> shows;
    AdvertiserType _advertiserType() const override { return AdvertiserType::Applovin; }
    void Init(const std::string& id) override { _adUnitId = id; }
    void Load() override {}
    bool IsReady() const override { return true; }
    void OnAdRemoved() override {}
    void Show(const std::string& placement, AdResultCallback onShowed) override {
        shows.push_back(placement);
        _actionShowed = std::move(onShowed);
        _placement = placement;
    }
    void Answer(const std::string& placement) {
        AdResult r = MakeResult(AdResultType::Success);
        r.placement = placement;
        if (_actionShowed) _actionShowed(r);
    }
};

AdResult Loaded(AdResultType type) {
    AdResult r;
    r.type = type;
    r.adFormat = "app_open";
    return r;
}

class LoadingStepsTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    int done = 0;

    TolvoAdManager& Manager() {
        auto& m = world.CreateObject("TolvoAdManager").AddComponent<TolvoAdManager>();
        return m;
    }
    AppOpenLoading& AppOpenStep(int sessionsBefore, ScriptedAppOpen** ad = nullptr) {
        auto& m = Manager();
        auto& appOpen = world.CreateObject("ad").AddComponent<ScriptedAppOpen>();
        m.appOpen = &appOpen;
        if (ad) *ad = &appOpen;
        auto& step = world.CreateObject("AppOpenLoading").AddComponent<AppOpenLoading>();
        step.progress = &world.CreateObject("bar").AddComponent<Tolvo::UI::Progress>();
        auto& count = engine::Resources::CreateInstance<Tolvo::SOArchitecture::IntVariable>();
        count._value = sessionsBefore;
        step.refSessionCount._variable = &count;
        step.eventDoneTry.AddListener(engine::Action(&owner, [this] { ++done; }));
        world.RunFrames(1);
        return step;
    }
};

// ---- AdInitLoading ----

TEST_F(LoadingStepsTest, AdInitIsDoneOnItsFirstFrameWhenThePackageIsAlreadyUp) {
    auto& m = Manager();
    m.InitComplete();
    auto& step = world.CreateObject("AdInitLoading").AddComponent<AdInitLoading>();
    step.eventDoneTry.AddListener(engine::Action(&owner, [this] { ++done; }));
    world.RunFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(step.waiting);
    EXPECT_FALSE(step.gameObject().activeSelf());
}

TEST_F(LoadingStepsTest, AdInitWaitsForThePackageAndIsDoneOnce) {
    auto& m = Manager();
    auto& step = world.CreateObject("AdInitLoading").AddComponent<AdInitLoading>();
    step.eventDoneTry.AddListener(engine::Action(&owner, [this] { ++done; }));
    world.RunFrames(5);
    EXPECT_TRUE(step.waiting);
    EXPECT_EQ(done, 0);
    m.InitComplete();
    world.RunFrames(3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(step.gameObject().activeSelf());
}

TEST_F(LoadingStepsTest, AdInitWithoutAPackageKeepsWaiting) {
    auto& step = world.CreateObject("AdInitLoading").AddComponent<AdInitLoading>();
    world.RunFrames(30);
    EXPECT_TRUE(step.waiting);
    EXPECT_TRUE(step.gameObject().activeSelf());
}

// ---- AppOpenLoading ----

TEST_F(LoadingStepsTest, FirstSessionAndDisabledAdsAreDoneAtOnceWithoutAnAd) {
    const struct { int before; bool disabled; int after; } cases[] = {{0, false, 1}, {3, true, 4}};
    for (auto c : cases) {
        done = 0;
        ScriptedAppOpen* ad = nullptr;
        auto& step = AppOpenStep(c.before, &ad);
        step.refAdDisabled.Value(c.disabled);
        step.OnLocalDataLoaded();
        EXPECT_EQ(step.refSessionCount.Value(), c.after);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(step.progress->Value(), 1);
        EXPECT_FALSE(step.gameObject().activeSelf());
        step.OnAppOpenLoaded(Loaded(AdResultType::Success));
        EXPECT_TRUE(ad->shows.empty()) << "no ad once done";
    }
}

TEST_F(LoadingStepsTest, WithoutAnAdTheBarFillsOverFiveSecondsOfGameTimeThenItIsDone) {
    auto& step = AppOpenStep(1);
    step.OnLocalDataLoaded();
    EXPECT_TRUE(step.waiting);
    const double start = engine::Time::timeAsDouble();
    step.OnAppOpenLoaded(Loaded(AdResultType::Failed));
    step.OnAppOpenLoaded(Loaded(AdResultType::Unavailable));
    world.RunUntilGameTime(start + 2.5);
    EXPECT_NEAR(step.progress->Value(), 0.5f, 0.03f);
    EXPECT_TRUE(step.waiting) << "failed and unavailable results are ignored";
    world.RunUntilGameTime(start + 4.9);
    EXPECT_EQ(done, 0);
    world.RunUntilGameTime(start + 5.1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(step.progress->Value(), 1);
}

TEST_F(LoadingStepsTest, ALoadedAdStopsTheClockShowsWithThePlacementAndEndsOnItsShowResult) {
    ScriptedAppOpen* ad = nullptr;
    auto& step = AppOpenStep(1, &ad);
    step.OnLocalDataLoaded();
    world.RunUntilGameTime(engine::Time::timeAsDouble() + 1);
    step.OnAppOpenLoaded(Loaded(AdResultType::Success));
    ASSERT_EQ(ad->shows, std::vector<std::string>{"game-loading"});
    EXPECT_FALSE(step.waiting);
    const float waited = step.waitedDuration;
    world.RunUntilGameTime(engine::Time::timeAsDouble() + 10);
    EXPECT_FLOAT_EQ(step.waitedDuration, waited) << "the clock stopped";
    EXPECT_EQ(done, 0) << "past 5 s: the ad's answer ends the step";
    ad->Answer("another");
    EXPECT_EQ(done, 0);
    ad->Answer("game-loading");
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(step.progress->Value(), 1);
    step.OnAppOpenLoaded(Loaded(AdResultType::Success));
    EXPECT_EQ(ad->shows.size(), 1u) << "the ad reloading after its show is not shown again";
}

TEST_F(LoadingStepsTest, AnAdLoadedBeforeTheSessionIsCountedShowsOnceTheWaitBegins) {
    ScriptedAppOpen* ad = nullptr;
    auto& step = AppOpenStep(1, &ad);
    step.OnAppOpenLoaded(Loaded(AdResultType::Success));
    EXPECT_TRUE(ad->shows.empty());
    step.OnLocalDataLoaded();
    EXPECT_EQ(ad->shows.size(), 1u);
}

TEST_F(LoadingStepsTest, WithoutTheAppOpenAdTheStepGoesOnWithAnError) {
    auto& step = world.CreateObject("AppOpenLoading").AddComponent<AppOpenLoading>();
    step.refSessionCount.Value(5);
    step.eventDoneTry.AddListener(engine::Action(&owner, [this] { ++done; }));
    world.RunFrames(1);
    step.OnLocalDataLoaded();
    step.OnAppOpenLoaded(Loaded(AdResultType::Success));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(world.LoggedError("app-open"));
}

// ---- SceneLoading ----

struct SceneSteps {
    SceneLoading* loading = nullptr;
    int ready = 0, showed = 0;
};

class SceneLoadingTest : public LoadingStepsTest {
protected:
    SceneSteps s;
    void SetUp() override {
        engine::SceneManager::Register("StepsNext", [](engine::Scene&) { engine::GameObject::Create("Next Marker"); });
        engine::SceneManager::Register("StepsHere", [this](engine::Scene&) {
            auto& go = engine::GameObject::Create("SceneLoading");
            s.loading = &go.AddComponent<SceneLoading>();
            s.loading->progress = &go.AddComponent<Tolvo::UI::Progress>();
            s.loading->onSceneReady.AddListener(engine::Action(&owner, [this] { ++s.ready; }));
            s.loading->onSceneShowed.AddListener(engine::Action(&owner, [this] { ++s.showed; }));
            s.loading->sceneToLoad = next;
        });
    }
    std::string next = "StepsNext";
    bool NextIsActive() { return engine::GameObject::Find("Next Marker") != nullptr; }
};

TEST_F(SceneLoadingTest, AnEmptyNameLoadsNothingAndRaisesNothing) {
    next = "";
    ASSERT_TRUE(world.LoadScene("StepsHere"));
    world.RunFrames(30);
    EXPECT_EQ(s.ready, 0);
    EXPECT_FALSE(s.loading->asyncOperation.has_value());
    EXPECT_FALSE(NextIsActive());
}

TEST_F(SceneLoadingTest, TheSceneWaitsAtNineTenthsUntilShown) {
    ASSERT_TRUE(world.LoadScene("StepsHere"));
    ASSERT_TRUE(world.RunUntil([&] { return s.ready == 1; }, 600));
    EXPECT_NEAR(s.loading->progress->Value(), 0.9f, 0.001f);
    world.RunFrames(30);
    EXPECT_FALSE(NextIsActive()) << "held back";
    s.loading->ShowScene();
    EXPECT_EQ(s.showed, 1);
    EXPECT_TRUE(world.RunUntil([&] { return NextIsActive(); }, 600));
    EXPECT_EQ(s.ready, 1);
}

TEST_F(SceneLoadingTest, AShowAskedBeforeTheSceneIsReadyLetsItInOnceReady) {
    ASSERT_TRUE(world.LoadScene("StepsHere"));
    s.loading->ShowScene();
    EXPECT_TRUE(world.RunUntil([&] { return NextIsActive(); }, 600));
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tracking/AnalyticsContent.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/EventManager.h"
#include "game/tracking/FirebaseManager.h"
#include "game/tracking/TrackingAd.h"
#include "game/tracking/TrackingDesign.h"
#include "game/tracking/TrackingUserData.h"
#include "tests/game/tracking/AnalyticsFixture.h"

using Tolvo::CustomFirebase::FirebaseManager;
using tracking_test::SentEvents;
using Strings = std::vector<std::string>;

namespace {

// The analytics package as the init scene holds it.
struct AnalyticsStart : ::testing::Test {
    engine::TestWorld world;
    AnalyticsStart() { content::RegisterAnalytics(); }

    Tolvo::SOArchitecture::BoolVariable& configDone() {
        return *engine::Resources::Load<Tolvo::SOArchitecture::BoolVariable>("configDone");
    }
    static void ClickSettings() {
        EventManager::TriggerEvent<GameEventPayloadT<GameEvents::BtnClick>>(GameEvents::BtnClick,
                                                                            {"setting", "use_click", "scr_lobby"});
    }
    static const std::string& kSettingsClick() {
        static const std::string line = "btn_click(name:s=setting, screen:s=scr_lobby, source:s=use_click)";
        return line;
    }
};

}  // namespace

TEST_F(AnalyticsStart, ACheckThatSucceedsStartsTheTrackersThenTheRemoteValues) {
    auto& root = content::AddAnalytics(nullptr);
    EXPECT_EQ(services::Analytics::DependencyChecks(), 0) << "the check waits for the first frame";
    world.Step();
    EXPECT_EQ(services::Analytics::DependencyChecks(), 1);
    ClickSettings();  // before the check has answered

    ASSERT_TRUE(world.RunUntil([&] { return configDone().Value(); }, 600));
    EXPECT_EQ(engine::Log::Count("Applied Remote config"), 8);
    EXPECT_TRUE(root.GetComponentInChildren<TrackingDesign>()->readyToLog);
    EXPECT_TRUE(root.GetComponentInChildren<TrackingUserData>()->readyToLog);
    EXPECT_TRUE(root.GetComponentInChildren<Game::Scripts::Tracking::TrackingAd>()->readyToLog);
    EXPECT_TRUE(SentEvents().empty()) << "the early click is lost";
    ClickSettings();
    EXPECT_EQ(SentEvents(), Strings{kSettingsClick()});
}

TEST_F(AnalyticsStart, ACheckThatFailsStartsNothingAndSetsNoFlag) {
    tracking_test::SetDependencyStatus("UnavailableMissing");
    content::AddAnalytics(nullptr);
    world.RunSeconds(10);
    EXPECT_EQ(engine::Log::Count("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
    EXPECT_TRUE(world.LoggedError("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(world.Logged("Default RemoteConfig"));
    EXPECT_EQ(tracking_test::FetchCount(), 0);
    EXPECT_FALSE(configDone().Value());
    ClickSettings();
    EXPECT_TRUE(SentEvents().empty());
}

TEST_F(AnalyticsStart, TheManagerOutlivesSceneLoadsAndASecondOneGoes) {
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    auto& first = content::AddAnalytics(nullptr);
    engine::Ref<engine::GameObject> second = &content::AddAnalytics(nullptr);
    world.Step();
    EXPECT_EQ(FirebaseManager::TryGetInstance(), first.GetComponent<FirebaseManager>());
    EXPECT_FALSE(second);
    ASSERT_TRUE(world.RunUntil([&] { return configDone().Value(); }, 600));
    EXPECT_EQ(services::Analytics::DependencyChecks(), 1);
    EXPECT_EQ(engine::Log::Count("Default RemoteConfig"), 1);

    ASSERT_TRUE(world.LoadScene("Next"));
    ASSERT_NE(FirebaseManager::TryGetInstance(), nullptr);
    ClickSettings();
    EXPECT_EQ(SentEvents(), Strings{kSettingsClick()});
}

// The sanitizer build reports any task frame left behind: the run ends while the service answers.
TEST_F(AnalyticsStart, EndingDuringTheCheckLeavesNothingBehind) {
    content::AddAnalytics(nullptr);
    world.RunFrames(2);
    EXPECT_EQ(services::Analytics::DependencyChecks(), 1);
    EXPECT_FALSE(world.Logged("Default RemoteConfig"));
}

TEST_F(AnalyticsStart, EndingDuringTheFetchLeavesNothingBehind) {
    content::AddAnalytics(nullptr);
    ASSERT_TRUE(world.RunUntil([] { return engine::Log::Contains("RemoteConfig configured and ready!"); }, 600));
    EXPECT_FALSE(configDone().Value());
}

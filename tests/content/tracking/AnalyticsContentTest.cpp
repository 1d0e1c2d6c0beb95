#include "content/tracking/AnalyticsContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/BaseVariable.h"
#include "game/tracking/FirebaseManager.h"
#include "game/tracking/FirebaseRemoteConfigManager.h"
#include "game/tracking/TRemoteConfig.h"
#include "game/tracking/TrackingAd.h"
#include "game/tracking/TrackingDesign.h"
#include "game/tracking/TrackingUserData.h"

using namespace Tolvo::CustomFirebase;
using namespace Tolvo::SOArchitecture;

namespace {

struct AnalyticsContent : ::testing::Test {
    engine::TestWorld world;
    AnalyticsContent() { content::RegisterAll(); }
};

// Each remote value writes the variable named after its key, which starts at the default.
template <class TConfig>
void ExpectBoundToItsOwnVariable(const std::vector<TConfig*>& configs, std::vector<std::string>& keys) {
    for (auto* config : configs) {
        keys.push_back(config->remoteKey);
        auto* variable = config->_reference._variable.get();
        ASSERT_NE(variable, nullptr) << config->remoteKey;
        EXPECT_EQ(variable->name, config->remoteKey);
        EXPECT_EQ(variable->Value(), config->defaultValue) << config->remoteKey;
        EXPECT_FALSE(variable->SaveLoadAllow()) << config->remoteKey;
        EXPECT_FALSE(config->_reference._useConstant);
    }
}

}  // namespace

TEST_F(AnalyticsContent, TheInitSceneStartsTheAnalyticsAndKeepsThemAcrossLoads) {
    ASSERT_TRUE(world.LoadScene("Init"));
    auto* manager = FirebaseManager::TryGetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->transform().parent(), nullptr);
    EXPECT_EQ(manager->gameObject().scene(), world.engine().dontDestroyScene());
    ASSERT_NE(manager->trackingManager, nullptr);
    ASSERT_NE(manager->remoteConfigManager, nullptr);

    auto* configDone = engine::Resources::Load<BoolVariable>("configDone");
    ASSERT_NE(configDone, nullptr);
    EXPECT_FALSE(configDone->Value());
    EXPECT_FALSE(configDone->SaveLoadAllow());
    EXPECT_EQ(manager->remoteConfigManager->configDone._variable.get(), configDone);
    ASSERT_TRUE(world.RunUntil([&] { return configDone->Value(); }, 600));
    EXPECT_EQ(engine::Log::Count("Applied Remote config"), 8);

    ASSERT_TRUE(world.LoadScene("Init"));
    EXPECT_EQ(FirebaseManager::TryGetInstance(), manager) << "the scene's new copy gives way";
}

TEST_F(AnalyticsContent, EightRemoteValuesEachWithItsOwnVariable) {
    auto& root = content::AddAnalytics(nullptr);
    std::vector<std::string> keys;
    ExpectBoundToItsOwnVariable(root.GetComponentsInChildren<BooleanRemoteConfig>(), keys);
    ExpectBoundToItsOwnVariable(root.GetComponentsInChildren<FloatRemoteConfig>(), keys);
    ExpectBoundToItsOwnVariable(root.GetComponentsInChildren<IntRemoteConfig>(), keys);
    ExpectBoundToItsOwnVariable(root.GetComponentsInChildren<StringRemoteConfig>(), keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"reloadAdaptiveBannerOnCloseAd", "interstitialAd_Interval",
                                              "collapsibleBannerShowDelayTime", "collapsibleBannerAd_Interval",
                                              "admobChainReloadDelayed", "bannerType", "admobAdaptiveBannerIdChain",
                                              "admobCollapsibleBannerIdChain"}));
    const struct {
        const char* key;
        float value;
    } floats[] = {{"interstitialAd_Interval", 30}, {"collapsibleBannerShowDelayTime", 0.3f},
                  {"collapsibleBannerAd_Interval", 5}, {"admobChainReloadDelayed", 1}};
    for (const auto& f : floats) EXPECT_EQ(engine::Resources::Load<FloatVariable>(f.key)->Value(), f.value) << f.key;
}

TEST_F(AnalyticsContent, OneOfEachTrackerBelowTheTrackingManager) {
    auto& root = content::AddAnalytics(nullptr);
    auto* tracking = root.GetComponent<FirebaseManager>()->trackingManager.get();
    ASSERT_NE(tracking, nullptr);
    EXPECT_EQ(tracking->GetComponentsInChildren<TrackingDesign>().size(), 1u);
    EXPECT_EQ(tracking->GetComponentsInChildren<Game::Scripts::Tracking::TrackingAd>().size(), 1u);
    auto userData = tracking->GetComponentsInChildren<TrackingUserData>();
    ASSERT_EQ(userData.size(), 1u);
    auto* duration = engine::Resources::Load<IntVariable>("chapterDuration");
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(userData[0]->refChapterDuration._variable.get(), duration);
    EXPECT_FALSE(duration->SaveLoadAllow());
}

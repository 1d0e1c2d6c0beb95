#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "game/data/DataManager.h"
#include "game/presentation/VibrationController.h"

#include "services/vibration/Vibration.h"

using namespace engine;
using services::Vibration;
using services::VibrationRecord;

namespace {
bool& IsVibrate() { return Okv::BinaryData::DataManager::Instance().LocalData().SettingData().IsVibrate; }
}  // namespace

TEST(VibrationController, HandsRequestsToTheDeviceAsGivenWhileTheSettingIsOn) {
    TestWorld world;
    IsVibrate() = true;
    VibrationController::OnVibration(300, 3, true);
    VibrationController::OnVibration(200, -1, false);
    VibrationController::CancelVibration();
    auto records = Vibration::Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].milliseconds, 300);
    EXPECT_EQ(records[0].amplitude, 3);
    EXPECT_TRUE(records[0].cancelFirst);
    EXPECT_EQ(records[1].milliseconds, 200);
    EXPECT_EQ(records[1].amplitude, -1);
    EXPECT_FALSE(records[1].cancelFirst);
    EXPECT_EQ(records[2].kind, VibrationRecord::Kind::Cancel);
}

TEST(VibrationController, ReadsTheSettingOnEveryCall) {
    TestWorld world;
    IsVibrate() = false;
    VibrationController::OnVibration(300, 3, true);
    EXPECT_TRUE(Vibration::Records().empty()) << "ignored without a message";
    IsVibrate() = true;
    VibrationController::OnVibration(300, 3, true);
    EXPECT_EQ(Vibration::Records().size(), 1u);
}

#include "services/vibration/Vibration.h"

#include <gtest/gtest.h>

#include "tests/services/ServicesTestSupport.h"

namespace {

using namespace services;

TEST(Vibration, ARequestIsRecordedAndLogged) {
    engine::TestWorld world;
    servicestest::Stepper step{world};
    Vibration::Vibrate(300, 3, true);
    Vibration::Vibrate(200);
    auto records = Vibration::Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, VibrationRecord::Kind::Vibrate);
    EXPECT_EQ(records[0].milliseconds, 300);
    EXPECT_EQ(records[0].amplitude, 3);
    EXPECT_TRUE(records[0].cancelFirst);
    EXPECT_EQ(records[1].amplitude, -1);
    EXPECT_FALSE(records[1].cancelFirst);
    EXPECT_TRUE(world.Logged("Vibrate 300 ms at amplitude 3, cancelling first."));
    EXPECT_TRUE(world.Logged("Vibrate 200 ms at the default amplitude."));

    EXPECT_TRUE(Vibration::IsVibrating());
    step.Seconds(0.25);
    EXPECT_FALSE(Vibration::IsVibrating()) << "200 ms have passed";
    Vibration::Vibrate(1000);
    Vibration::Cancel();
    EXPECT_FALSE(Vibration::IsVibrating());
    EXPECT_EQ(Vibration::Records().back().kind, VibrationRecord::Kind::Cancel);
}

TEST(Vibration, RequestsTheDeviceWouldRefuseAreLoggedAndDoNothing) {
    engine::TestWorld world;
    for (auto [ms, amplitude] : {std::pair{0, 3}, {-5, -1}, {300, 0}, {300, 256}, {300, -2}}) {
        Vibration::Vibrate(ms, amplitude);
        EXPECT_FALSE(Vibration::IsVibrating()) << ms << " ms at " << amplitude;
    }
    EXPECT_TRUE(Vibration::Records().empty());
    EXPECT_TRUE(world.LoggedError("Vibration refused"));
}

}  // namespace

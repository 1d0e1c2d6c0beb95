// The first plays: the game started for real, from "Init" to the game screen, twice on one save.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "services/common/AdViews.h"
#include "tests/play/PlayDriver.h"

namespace {

// The longest start-up takes 24.5 s (both bounded waits run out); every wait below stays above it.
constexpr double kStartUpCap = 30;

int SessionCount(const nlohmann::json& save) {
    if (!save.is_object() || !save.contains("sessionCount")) return -1;
    return save["sessionCount"].get<int>();
}

void PlayFirstLaunch(const play::PlayFolder& folder) {
    play::Launch game("first launch", folder);
    game.Wait(0.5);
    game.Shot("splash");
    game.WaitForScene("GamePlay", kStartUpCap);
    EXPECT_EQ(services::FullScreenAdOverlay::OpenCount(), 0) << "no app-open ad in the first session";
    game.Wait(0.5);
    game.Shot("game screen");
    EXPECT_EQ(SessionCount(folder.ReadSave()), 0) << "the count is saved on quitting, not before";
    game.Quit();
}

}  // namespace

TEST(Play, AFirstLaunchReachesTheGameScreenAndCountsOneSessionWhenItQuits) {
    play::PlayFolder folder;
    EXPECT_TRUE(folder.ReadSave().is_null());
    PlayFirstLaunch(folder);
    EXPECT_EQ(SessionCount(folder.ReadSave()), 1);
}

TEST(Play, ASecondLaunchShowsTheAppOpenAdOverTheGameScreenAndCountsTwo) {
    play::PlayFolder folder;
    PlayFirstLaunch(folder);

    play::Launch game("second launch", folder);
    game.WaitForActive("Close button", kStartUpCap);
    auto* ad = services::FullScreenAdOverlay::Current();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->spec().format, "App open");
    // The ad covers the change: the game screen loads under it, on a held game clock.
    game.WaitForScene("GamePlay", 5);
    game.Wait(0.2);
    game.Shot("app-open ad");
    EXPECT_EQ(SessionCount(folder.ReadSave()), 2) << "the ad's pause notice saves";
    const double heldAt = engine::Time::timeAsDouble();
    game.Wait(1);
    EXPECT_EQ(engine::Time::timeAsDouble(), heldAt) << "game time holds while the ad is up";

    game.Press("Close button");
    game.WaitUntil("the ad has gone", [] { return services::FullScreenAdOverlay::Current() == nullptr; }, 2);
    game.Wait(0.5);
    EXPECT_GT(engine::Time::timeAsDouble(), heldAt) << "game time runs again";
    EXPECT_TRUE(game.SceneLoaded("GamePlay"));
    EXPECT_FALSE(game.SceneLoaded("Init"));
    game.Shot("game screen");
    game.Quit();
    EXPECT_EQ(SessionCount(folder.ReadSave()), 2);
}

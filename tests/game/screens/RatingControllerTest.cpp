#include "game/screens/RatingController.h"

#include <gtest/gtest.h>

#include "services/review/ReviewManager.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace screenstest;
using services::ReviewRecord;

namespace {

RatingController& OpenRating(GameScreen& s) {
    EXPECT_TRUE(s.Open());
    SceneManagerWrapper::Add(SceneConst::RatingScene).Forget();
    EXPECT_TRUE(s.RunUntilLoaded(SceneConst::RatingScene));
    s.world.Step();
    return *s.Find<RatingController>();
}

}  // namespace

TEST(RatingController, StarsLightUpToTheRatingAndOfferTheSubmitButton) {
    GameScreen s;
    RatingController& rating = OpenRating(s);
    ASSERT_EQ(rating.imageRate.size(), 5u);
    EXPECT_FALSE(rating.submit->gameObject().activeSelf());
    s.Tap(*rating.imageRate[3]);
    EXPECT_EQ(rating.rate, 4);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rating.imageRate[i]->sprite, i < 4 ? rating.starRate : rating.starUnRate) << "star " << i;
    EXPECT_FALSE(rating.later->gameObject().activeSelf());
    EXPECT_TRUE(rating.submit->gameObject().activeSelf());
    s.Tap(*rating.imageRate[1]);
    EXPECT_EQ(rating.imageRate[2]->sprite, rating.starUnRate);
}

TEST(RatingController, OnlyALaunchedReviewMarksThePlayerAsHavingRated) {
    const struct {
        const char* name;
        int stars;
        const char* requestError;
        const char* launchError;
        bool isRating;
        size_t records;  // requests and launches
    } cases[] = {
        {"five stars, review ok", 5, "NoError", "NoError", true, 2},
        {"five stars, request error", 5, "ErrorRequestingFlow", "NoError", false, 1},
        {"five stars, launch error", 5, "NoError", "ErrorLaunchingFlow", false, 2},
        {"three stars", 3, "NoError", "NoError", false, 0},
        {"no star", 0, "NoError", "NoError", false, 0},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        GameScreen s;
        services::ServicesConfig::Patch(
            {{"review", {{"requestError", k.requestError}, {"launchError", k.launchError}, {"reviewShow", 0.5}}}});
        RatingController& rating = OpenRating(s);
        if (k.stars > 0) rating.Rate(k.stars);
        rating.Submit();
        rating.Submit();  // a second press while the store answers
        EXPECT_TRUE(s.RunUntilClosed(SceneConst::RatingScene));
        EXPECT_EQ(Save().userData.IsRating, k.isRating);
        EXPECT_EQ(services::ReviewManager::Records().size(), k.records);
        EXPECT_FALSE(s.world.LoggedWarning("Rating is not loaded")) << "closed once";
    }
}

TEST(RatingController, LaterClosesOnce) {
    GameScreen s;
    RatingController& rating = OpenRating(s);
    rating.later->onClick.Invoke();
    rating.later->onClick.Invoke();
    EXPECT_TRUE(s.RunUntilClosed(SceneConst::RatingScene));
    s.Seconds(0.2);
    EXPECT_FALSE(s.world.LoggedWarning("Rating is not loaded"));
    EXPECT_FALSE(Save().userData.IsRating);
}

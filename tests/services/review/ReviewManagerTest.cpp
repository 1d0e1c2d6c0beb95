#include "services/review/ReviewManager.h"

#include <gtest/gtest.h>

#include "engine/tasks/Routine.h"
#include "services/common/AdViews.h"
#include "services/common/ServicesConfig.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using namespace services;
using servicestest::Stepper;

// The rating popup's flow: request, then launch with what the request gave.
class ReviewFlow : public engine::Behaviour {
public:
    std::vector<std::string> steps;
    bool done = false;

    engine::Routine Run() {
        ReviewManager manager;
        auto request = manager.RequestReviewFlow();
        co_await request;
        if (request.Error() != ReviewErrorCode::NoError) {
            steps.push_back(std::string("request ") + ToString(request.Error()));
            done = true;
            co_return;
        }
        steps.push_back("request ok");
        auto launch = manager.LaunchReviewFlow(request.GetResult());
        co_await launch;
        steps.push_back(std::string("launch ") + ToString(launch.Error()));
        done = true;
    }
};

TEST(ReviewManager, TheSheetClosesByItsTimeOrButtonAndTheLaunchThenCompletes) {
    for (bool button : {false, true}) {
        engine::TestWorld world;
        Stepper step{world};
        ServicesConfig::Patch({{"review", {{"reviewShow", 3}}}});
        auto& flow = world.CreateObject("Rating").AddComponent<ReviewFlow>();
        flow.StartCoroutine(flow.Run());
        ASSERT_TRUE(step.Until([] { return ReviewManager::IsSheetShowing(); }));
        EXPECT_EQ(flow.steps, std::vector<std::string>{"request ok"});
        if (button) {
            PlatformDialog::Current()->Close();
            step.Step(2);
        } else {
            step.Seconds(2.5);
            EXPECT_FALSE(flow.done) << "the sheet is still up";
            step.Seconds(0.6);
        }
        EXPECT_TRUE(flow.done);
        EXPECT_FALSE(ReviewManager::IsSheetShowing());
        EXPECT_EQ(flow.steps, (std::vector<std::string>{"request ok", "launch NoError"}));
        ASSERT_EQ(ReviewManager::Records().size(), 2u);
        EXPECT_EQ(ReviewManager::Records()[1].kind, ReviewRecord::Kind::Launch);
    }
}

TEST(ReviewManager, ConfiguredErrorsReachTheCaller) {
    const struct {
        const char* request;
        const char* launch;
        std::vector<std::string> expected;
    } cases[] = {
        {"PlayStoreNotFound", "NoError", {"request PlayStoreNotFound"}},
        {"NoError", "ErrorLaunchingFlow", {"request ok", "launch ErrorLaunchingFlow"}},
    };
    for (auto& c : cases) {
        engine::TestWorld world;
        Stepper step{world};
        ServicesConfig::Patch({{"review", {{"requestError", c.request}, {"launchError", c.launch}}}});
        auto& flow = world.CreateObject("Rating").AddComponent<ReviewFlow>();
        flow.StartCoroutine(flow.Run());
        ASSERT_TRUE(step.Until([&] { return flow.done; }));
        EXPECT_EQ(flow.steps, c.expected);
        EXPECT_FALSE(ReviewManager::IsSheetShowing()) << "no sheet when the launch fails";
    }
}

TEST(ReviewManager, AReviewInformationLaunchesOnce) {
    engine::TestWorld world;
    Stepper step{world};
    ReviewManager manager;
    auto request = manager.RequestReviewFlow();
    ASSERT_TRUE(step.Until([&] { return request.IsDone(); }));
    PlayReviewInfo info = request.GetResult();
    ASSERT_TRUE(info.valid());
    auto first = manager.LaunchReviewFlow(info);
    auto second = manager.LaunchReviewFlow(info);
    auto invalid = manager.LaunchReviewFlow(PlayReviewInfo());
    step.Seconds(0.5);
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(second.Error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(invalid.Error(), ReviewErrorCode::InvalidRequest);
    EXPECT_FALSE(first.IsDone()) << "the first one shows the sheet";
}

}  // namespace

#include "game/foundation/RandomNoRepeat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Okv::Common::RandomNoRepeat;

TEST(RandomNoRepeat, ReturnsEveryElementOncePerCycle) {
    engine::Random::InitState(5);
    RandomNoRepeat<std::string> picker(std::vector<std::string>{"a", "b", "c"});
    std::set<std::vector<std::string>> orders;
    for (int cycle = 0; cycle < 200; ++cycle) {
        std::vector<std::string> drawn;
        for (int i = 0; i < 3; ++i) drawn.push_back(picker.Random());
        EXPECT_EQ(picker.ListTemp.size(), 0u);
        auto sorted = drawn;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<std::string>{"a", "b", "c"})) << "cycle " << cycle;
        orders.insert(drawn);
    }
    EXPECT_EQ(orders.size(), 6u) << "every order turns up";

    picker.Random();
    EXPECT_EQ(picker.ListTemp.size(), 2u) << "the fourth call starts a new cycle";
}

TEST(RandomNoRepeat, RepeatedSourceElementsComeAsOftenAsTheyAppear) {
    engine::Random::InitState(8);
    const int source[] = {7, 7, 8};
    RandomNoRepeat<int> picker(source);
    for (int cycle = 0; cycle < 50; ++cycle) {
        std::vector<int> drawn{picker.Random(), picker.Random(), picker.Random()};
        std::sort(drawn.begin(), drawn.end());
        ASSERT_EQ(drawn, (std::vector<int>{7, 7, 8}));
    }
}

TEST(RandomNoRepeat, AnEmptySourceIsAnArgumentError) {
    RandomNoRepeat<int> picker(std::vector<int>{});
    EXPECT_THROW(picker.Random(), std::invalid_argument);
}

}  // namespace

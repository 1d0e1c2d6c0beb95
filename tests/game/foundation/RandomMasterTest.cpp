#include "game/foundation/RandomMaster.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using Okv::Common::RandomMaster;

TEST(RandomMaster, RateZeroIsNeverTrueAndRateHundredIsTrue) {
    engine::Random::InitState(7);
    int zeroHits = 0, hundredHits = 0, halfHits = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        zeroHits += RandomMaster::RandomRate(0.f);
        hundredHits += RandomMaster::RandomRate(100.f);
        halfHits += RandomMaster::RandomRate(50.f);
    }
    EXPECT_EQ(zeroHits, 0);
    EXPECT_EQ(hundredHits, draws);  // only a draw of exactly 100 fails, about once in 2^32
    EXPECT_NEAR(halfHits, draws / 2, draws * 0.02);
}

TEST(RandomMaster, BucketBoundariesBelongToTheUpperBucket) {
    const std::vector<float> weights{30, 70};
    const struct {
        float draw;
        int bucket;
    } cases[] = {{0, 0}, {29.99f, 0}, {30, 1}, {99.99f, 1}, {100, 2}};
    for (auto c : cases) EXPECT_EQ(RandomMaster::PickBucket(weights, c.draw), c.bucket) << c.draw;

    const std::vector<float> shortOfHundred{30, 60};
    EXPECT_EQ(RandomMaster::PickBucket(shortOfHundred, 95), 2) << "one past the last bucket";
    EXPECT_EQ(RandomMaster::PickBucket({}, 10), 0);
}

TEST(RandomMaster, WeightedPicksFollowTheirWeights) {
    engine::Random::InitState(99);
    const std::vector<float> weights{20, 30, 50};
    const std::array<float, 3> asArray{20, 30, 50};
    std::array<int, 4> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        int b = i % 2 ? RandomMaster::RandomRate(weights) : RandomMaster::RandomRate(std::span<const float>(asArray));
        ASSERT_GE(b, 0);
        ASSERT_LE(b, 3);
        ++counts[static_cast<size_t>(b)];
    }
    EXPECT_NEAR(counts[0], draws * 0.2, draws * 0.015);
    EXPECT_NEAR(counts[1], draws * 0.3, draws * 0.015);
    EXPECT_NEAR(counts[2], draws * 0.5, draws * 0.015);
    EXPECT_LE(counts[3], 1);
}

TEST(RandomMaster, RangeExceptDrawsOnlyAllowedValues) {
    engine::Random::InitState(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = RandomMaster::RandomRangeExcept(0, 5, {1, 3, 3, 9});
        ASSERT_TRUE(v == 0 || v == 2 || v == 4) << v;
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 2, 4}));
    EXPECT_EQ(RandomMaster::RandomRangeExcept(-2, 0, {-2}), -1);
}

TEST(RandomMaster, RangesWithoutAnAllowedValueAreArgumentErrors) {
    const struct {
        int start, end;
        std::vector<int> excepts;
    } cases[] = {{0, 3, {0, 1, 2}}, {0, 3, {2, 1, 0, 0, 7}}, {5, 5, {}}, {5, 2, {}}};
    for (const auto& c : cases)
        EXPECT_THROW(RandomMaster::RandomRangeExcept(c.start, c.end, c.excepts), std::invalid_argument)
            << c.start << ".." << c.end;
}

TEST(RandomMaster, ListPicksAreUniformAndEmptyInputIsHandled) {
    engine::Random::InitState(11);
    const std::vector<int> list{10, 20, 30, 40};
    std::array<int, 4> counts{};
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(RandomMaster::RandomInList(list) / 10 - 1)];
    for (int c : counts) EXPECT_NEAR(c, draws / 4, draws * 0.015);

    // An empty list gives the default value; an empty array is an argument error.
    EXPECT_EQ(RandomMaster::RandomInList(std::vector<int>{}), 0);
    EXPECT_EQ(RandomMaster::RandomInList(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_THROW(RandomMaster::RandomInList(std::span<const int>()), std::invalid_argument);
    EXPECT_THROW(RandomMaster::RandomInList(std::array<int, 0>{}), std::invalid_argument);
    const int single[] = {5};
    EXPECT_EQ(RandomMaster::RandomInList(single), 5);
}

}  // namespace

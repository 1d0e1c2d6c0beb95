/*
 * Checks shuffling, random drawing and the search helpers for lists, together with the generator
 * behind the randomness, which is separate for each thread. The tests that judge random results
 * seed their own thread first, so that their outcome repeats, and compare counts with expected
 * shares within a tolerance. A draw is steered by a RandomOption, which holds a count and the
 * values to leave out. The last test covers another class of the same name, from Tolvo::Utils.
 */
#include "game/foundation/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ListExtensions, ShuffleGivesEveryOrderAboutEquallyOften) {
    ThreadSafeRandom::SeedThisThread(21);
    std::map<std::vector<int>, int> counts;
    const int shuffles = 30000;
    for (int i = 0; i < shuffles; ++i) {
        std::vector<int> v{1, 2, 3};
        ListExtensions::Shuffle(v);
        ++counts[v];
    }
    ASSERT_EQ(counts.size(), 6u);
    // Each of the six orders is expected 5000 times, give or take 450. A biased shuffle would
    // favour some orders over others.
    for (const auto& [order, n] : counts) EXPECT_NEAR(n, shuffles / 6, shuffles * 0.015);
}

TEST(ListExtensions, DrawsDistinctPositionsAndSkipsIgnores) {
    ThreadSafeRandom::SeedThisThread(4);
    const std::vector<std::string> list{"a", "b", "c", "d", "e"};
    std::map<std::string, int> counts;
    for (int round = 0; round < 3000; ++round) {
        auto results = ListExtensions::Random(list, RandomOption<std::string>(3, {"b"}));
        ASSERT_EQ(results.size(), 3u);
        std::set<int> positions;
        for (const auto& r : results) {
            ASSERT_NE(r.Value, "b");
            // Index refers to the full list and not to what is left after the ignores: "c" reports
            // 2 although "b" is left out.
            ASSERT_EQ(list[static_cast<size_t>(r.Index)], r.Value);
            positions.insert(r.Index);
            ++counts[r.Value];
        }
        // The list has no repeats, so three different indexes mean that no element was drawn twice
        // in a round.
        ASSERT_EQ(positions.size(), 3u);
    }
    // Three of the four allowed elements each round: each turns up three times in four.
    for (const char* v : {"a", "c", "d", "e"}) EXPECT_NEAR(counts[v], 3000 * 0.75, 3000 * 0.04) << v;
}

TEST(ListExtensions, RepeatedElementsReportTheirFirstPosition) {
    ThreadSafeRandom::SeedThisThread(9);
    const std::vector<int> list{5, 6, 5, 5};
    // The count equals the list's size, which is still allowed. Each 5 reports index 0, wherever
    // it was drawn from, and the 6 reports 1.
    auto results = ListExtensions::Random(list, RandomOption<int>(4, {}));
    for (const auto& r : results) EXPECT_EQ(r.Index, r.Value == 5 ? 0 : 1);

    auto one = ListExtensions::Random(list, std::nullopt);
    ASSERT_EQ(one.size(), 1u) << "no option: one draw";
}

TEST(ListExtensions, InputsThatCannotBeDrawnAreArgumentErrors) {
    const std::vector<int> list{1, 2, 3};
    try {
        ListExtensions::Random(list, RandomOption<int>(4, {}));
        FAIL() << "no throw";
    } catch (const std::invalid_argument& e) {
        // The exact text is compared, so rewording the message breaks this test.
        EXPECT_STREQ(e.what(), "Count random must be greater than list!");
    }
    // The count fits the list but not what is left once the ignores are removed.
    EXPECT_THROW(ListExtensions::Random(list, RandomOption<int>(2, {1, 2})), std::invalid_argument);
    // Without an option one element is wanted, and an empty list cannot give even that.
    EXPECT_THROW(ListExtensions::Random(std::vector<int>{}), std::invalid_argument);
}

TEST(ListExtensions, TheSingleIgnoreOptionDrawsNothing) {
    RandomOption<std::string> option(std::string("x"));
    EXPECT_EQ(option.randomCount, 0);
    EXPECT_EQ(option.ignores, std::vector<std::string>{"x"});
    // "y" is not ignored, yet nothing is drawn because the count is 0.
    EXPECT_TRUE(ListExtensions::Random(std::vector<std::string>{"x", "y"}, option).empty());
    // For lists of int a lone number is the ignored element.
    EXPECT_EQ(RandomOption<int>(5).randomCount, 0);
    // For other element types a lone number is the count.
    EXPECT_EQ(RandomOption<std::string>(2).randomCount, 2);
}

TEST(ListExtensions, FindsCommonElements) {
    const std::vector<int> list{4, 5, 6};
    EXPECT_TRUE(ListExtensions::Contains(list, std::set<int>{9, 6}));
    EXPECT_FALSE(ListExtensions::Contains(list, std::vector<int>{1, 2}));
    // The third argument names what may not be returned: 5 and 6 are common, 5 is excluded, 6
    // remains. With both excluded, or nothing in common, the result is the default value 0.
    EXPECT_EQ(ListExtensions::FindSame(list, std::vector<int>{6, 5}, 5), 6);
    EXPECT_EQ(ListExtensions::FindSame(list, std::vector<int>{6, 5}, std::vector<int>{5, 6}), 0);
    EXPECT_EQ(ListExtensions::FindSame(list, std::vector<int>{1}, 0), 0);

    auto a = std::make_shared<int>(1);
    const std::vector<std::shared_ptr<int>> refs{a};
    // Shared pointers compare by address, so two separate ints that both hold 1 are not the same
    // element.
    EXPECT_EQ(ListExtensions::FindSame(refs, std::vector<std::shared_ptr<int>>{std::make_shared<int>(1)},
                                       std::shared_ptr<int>()),
              nullptr);
}

TEST(ThreadSafeRandom, EachThreadHasItsOwnGenerator) {
    // The seed wraps at 32 bits: 0xFFFFFFFF acts as -1, so times 31 plus 5 gives -26, which is
    // 4294967270 unsigned.
    EXPECT_EQ(ThreadSafeRandom::MakeSeed(0xFFFFFFFFu, 5), static_cast<uint32_t>(0xFFFFFFFFull * 31 + 5));

    ThreadSafeRandom::SeedThisThread(1234);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(ThreadSafeRandom::Next(1000));
    ThreadSafeRandom::SeedThisThread(1234);
    uint32_t otherId = 0;
    // The join below comes before otherId is read, so the two threads never touch it at the same
    // time.
    std::thread([&] {
        otherId = ThreadSafeRandom::ThreadId();
        for (int i = 0; i < 100; ++i) ThreadSafeRandom::Next(1000);  // draws elsewhere do not move ours
    }).join();
    std::vector<int> again;
    for (int i = 0; i < 8; ++i) again.push_back(ThreadSafeRandom::Next(1000));
    // With one shared generator, the other thread's 100 draws would have moved it on and these
    // eight numbers would differ.
    EXPECT_EQ(first, again);
    EXPECT_NE(otherId, ThreadSafeRandom::ThreadId());
}

TEST(TolvoListExtensions, ClonesSwapsAndTestsForEmpty) {
    using Tolvo::Utils::ListExtensions;
    const std::vector<int>* absent = nullptr;
    const std::vector<int> empty, some{1, 2, 3};
    // The pointer form accepts null; the call with some passes the list itself.
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(absent));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(some));

    auto shared = std::make_shared<int>(7);
    std::vector<std::shared_ptr<int>> list{shared};
    auto copy = ListExtensions::Clone(list);
    EXPECT_EQ(copy[0], shared) << "the elements are shared";
    copy.push_back(nullptr);
    EXPECT_EQ(list.size(), 1u) << "the list is not";

    std::vector<int> v{1, 2, 3};
    ListExtensions::Swap(v, 0, 2);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
    // Index 3 is one past the end of three elements and must throw, not touch memory outside the
    // list.
    EXPECT_THROW(ListExtensions::Swap(v, 0, 3), std::out_of_range);
}

}  // namespace

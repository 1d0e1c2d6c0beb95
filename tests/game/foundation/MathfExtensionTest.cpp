#include "game/foundation/MathfExtension.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/foundation/Helpers.h"
#include "game/foundation/Vector3Extensions.h"

namespace {

using namespace Tolvo::Utils;

TEST(MathfExtension, MinAndMaxOfArraysWithZeroForNone) {
    const std::vector<double> values{3.5, -2, 7};
    EXPECT_EQ(MathfExtension::Min(values), -2);
    EXPECT_EQ(MathfExtension::Max(values), 7);
    EXPECT_EQ(MathfExtension::Min(std::vector<double>{}), 0);
    EXPECT_EQ(MathfExtension::Max(std::vector<double>{}), 0);
    EXPECT_EQ(MathfExtension::Min(1.0, 2.0), 1.0);
}

TEST(Vector3Extensions, ReplacesAddsAndComparesDistance) {
    const engine::Vector3 v{1, 2, 3};
    EXPECT_EQ(Vector3Extensions::With(v, std::nullopt, 9.f), engine::Vector3(1, 9, 3));
    EXPECT_EQ(Vector3Extensions::Add(v, 1, 1, 1), engine::Vector3(2, 3, 4));
    EXPECT_TRUE(Vector3Extensions::InRangeOf({0, 0, 0}, {3, 4, 0}, 5));
    EXPECT_FALSE(Vector3Extensions::InRangeOf({0, 0, 0}, {3, 4, 0}, 4.99f));
}

TEST(Helpers, OneWaitObjectPerDuration) {
    const auto& a = Helpers::GetWaitForSeconds(0.5f);
    EXPECT_EQ(&a, &Helpers::GetWaitForSeconds(0.5f));
    EXPECT_NE(&a, &Helpers::GetWaitForSeconds(1.f));
    EXPECT_EQ(a.seconds, 0.5f);
    EXPECT_EQ(a.mode, engine::TimeMode::Game);
}

}  // namespace

#include "engine/core/JsonDepth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

TEST(JsonDepth, CountsContainersOutsideStringsOnly) {
    const struct {
        std::string text;
        int limit;
        bool within;
    } cases[] = {
        {"", 1, true},
        {"42", 0, true},
        {"{}", 0, false},
        {"{}", 1, true},
        {R"({"a":[1,{"b":[]}]})", 4, true},
        {R"({"a":[1,{"b":[]}]})", 3, false},
        {R"(["[[[[", "{{{{"])", 1, true},
        {R"(["a\"[[[["])", 1, true},          // an escaped quote does not end the string
        {R"(["a\\", [[]]])", 2, false},       // an escaped backslash does: the brackets count
        {R"(["\\\"[[["])", 1, true},
        {"[]" + Nested(3) + "[]", 3, true},   // siblings do not add up
        {Nested(64), 64, true},
        {Nested(65), 64, false},
        {Nested(65, '{', '}'), 64, false},
        {"]]]]" + Nested(2), 2, true},        // stray closers do not lend depth
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::JsonDepthWithin(c.text, c.limit), c.within) << c.text.substr(0, 40) << " limit " << c.limit;
}

TEST(JsonDepth, AHundredAndFiftyThousandLevelsAreRefusedWithTheDefaultLimit) {
    EXPECT_FALSE(engine::JsonDepthWithin("{\"x\":" + Nested(150000) + "}"));
    EXPECT_TRUE(engine::JsonDepthWithin(Nested(engine::kMaxJsonDepth)));
}

}  // namespace

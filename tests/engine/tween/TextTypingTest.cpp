#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/tween/TextTyping.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
// "héllo" in red, a space, then two CJK characters: 8 characters, 16 bytes of text.
const std::string kLine = "<color=#ff0000>h\xC3\xA9llo</color> \xE4\xB8\x96\xE7\x95\x8C";

bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = TextTyping::CharLength(s, i);
        if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
        i += n;
    }
    return true;
}
}  // namespace

TEST(TextTyping, CountsCharactersNotBytesAndSkipsTags) {
    EXPECT_EQ(TextTyping::CountCharacters(kLine), 8);
    EXPECT_EQ(TextTyping::CountCharacters(""), 0);
    EXPECT_EQ(TextTyping::CountCharacters("<b></b>"), 0);
    // A "<" that opens no tag is a character like any other.
    EXPECT_EQ(TextTyping::CountCharacters("a < b"), 5);
    EXPECT_EQ(TextTyping::CountCharacters("1<2>3"), 5);
    // A stray byte counts once and is never read past the end.
    EXPECT_EQ(TextTyping::CountCharacters("a\xC3"), 2);
    EXPECT_EQ(TextTyping::CountCharacters("\xFF\xFE"), 2);
}

TEST(TextTyping, PrefixesKeepTagsWholeAndClosed) {
    const struct {
        int count;
        const char* expected;
    } cases[] = {
        {0, ""},
        {1, "<color=#ff0000>h</color>"},
        {2, "<color=#ff0000>h\xC3\xA9</color>"},
        {5, "<color=#ff0000>h\xC3\xA9llo</color>"},
        {6, "<color=#ff0000>h\xC3\xA9llo</color> "},
        {7, "<color=#ff0000>h\xC3\xA9llo</color> \xE4\xB8\x96"},
        {8, "<color=#ff0000>h\xC3\xA9llo</color> \xE4\xB8\x96\xE7\x95\x8C"},
        {99, "<color=#ff0000>h\xC3\xA9llo</color> \xE4\xB8\x96\xE7\x95\x8C"},
    };
    for (auto c : cases) EXPECT_EQ(TextTyping::VisiblePrefix(kLine, c.count), c.expected) << c.count;

    EXPECT_EQ(TextTyping::VisiblePrefix("<b><i>ab</i>c</b>", 1), "<b><i>a</i></b>");
    EXPECT_EQ(TextTyping::VisiblePrefix("<b><i>ab</i>c</b>", 3), "<b><i>ab</i>c</b>");
    // Tags opened and closed after the cut do not close anything early.
    EXPECT_EQ(TextTyping::VisiblePrefix("<b>a<i>b</i>c</b>", 1), "<b>a</b>");
    // A tag that the text never closes stays open, as in the whole text.
    EXPECT_EQ(TextTyping::VisiblePrefix("<b>abc", 1), "<b>a");
    EXPECT_EQ(TextTyping::VisiblePrefix("a<br/>b", 1), "a");
    EXPECT_EQ(TextTyping::VisiblePrefix("a<br/>b", 2), "a<br/>b");
}

TEST(TextTyping, TypewriterTweenTypesWholeCharacters) {
    TestWorld world;
    auto& go = world.CreateObject("Label");
    std::vector<std::string> shown;
    auto t = Tweens::Typewriter(&go, [&](const std::string& s) { shown.push_back(s); }, kLine, 0.8f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(t.Duration(), 0.8f);
    world.RunUntilGameTime(0.51);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "<color=#ff0000>h\xC3\xA9llo</color>") << "5 of 8 characters after 0.51 s";
    world.RunUntilGameTime(0.9);
    ASSERT_FALSE(t.IsActive());
    EXPECT_EQ(shown.back(), kLine);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(ValidUtf8(shown[i])) << i;
        if (i > 0) {
            EXPECT_NE(shown[i], shown[i - 1]) << "the setter runs only when the text grows";
        }
    }
}

TEST(TextTyping, SpeedBasedTypewriterCountsCharacters) {
    TestWorld world;
    std::string last;
    // Ten characters at 20 a second (0.05 s each): half a second.
    auto t = Tweens::Typewriter(nullptr, [&](const std::string& s) { last = s; }, "<b>\xC3\xA9</b>123456789", 20.f)
                 .SetSpeedBased()
                 .SetEase(Ease::Linear);
    world.RunUntilGameTime(0.47);
    EXPECT_TRUE(t.IsActive());
    world.RunUntilGameTime(0.5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(last, "<b>\xC3\xA9</b>123456789");
}

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

TEST(Text, RichTextColourAndStyleTags) {
    const Color base = Color::white();
    const struct {
        const char* source;
        std::vector<std::string> texts;
        std::vector<bool> colored;
    } cases[] = {
        {"a<color=#ff0000>b</color>c", {"a", "b", "c"}, {false, true, false}},
        {"<color=#00FF0080>x", {"x"}, {true}},
        {"<color=red>r</color>", {"r"}, {true}},
        {"<b>bold</b> <i>it</i>", {"bold", " ", "it"}, {false, false, false}},
        {"<colour=#fff>y", {"<colour=#fff>y"}, {false}},  // not a tag we know: shown as written
        {"<color=#zz>y", {"<color=#zz>y"}, {false}},
        {"</color>z", {"</color>z"}, {false}},
        {"<color=#f00>a<color=#00f>b</color>c</color>", {"a", "b", "c"}, {true, true, true}},
    };
    for (auto& c : cases) {
        auto runs = Text::ParseRichText(c.source, base, FontStyle::Normal);
        ASSERT_EQ(runs.size(), c.texts.size()) << c.source;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.texts[i]) << c.source;
            EXPECT_EQ(runs[i].colored, c.colored[i]) << c.source;
        }
    }
    auto runs = Text::ParseRichText("<color=#00FF0080>x", base, FontStyle::Normal);
    EXPECT_EQ(Color32::From(runs[0].color), Color32(0, 255, 0, 128));
    runs = Text::ParseRichText("<color=#f00>a<color=#00f>b</color>c</color>", base, FontStyle::Normal);
    EXPECT_EQ(Color32::From(runs[2].color), Color32(255, 0, 0, 255)) << "the outer colour comes back";
    runs = Text::ParseRichText("<b>bold</b> <i>it</i>", base, FontStyle::Normal);
    EXPECT_EQ(runs[0].style, FontStyle::Bold);
    EXPECT_EQ(runs[2].style, FontStyle::Italic);
}

TEST(Text, WrapsAlignsAndFitsInItsRect) {
    if (!std::filesystem::exists(Fonts::kRegularPath)) GTEST_SKIP() << "DejaVu font not installed";
    TestWorld world;
    GameObject& go = GameObject::Create<RectTransform>("Label");
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.sizeDelta({200, 400});
    auto& text = go.AddComponent<Text>();
    text.fontSize = 30;
    text.text = "one two three four five six";
    DrawList list;
    UIMesh scratch;
    text.Draw(list, 1, 1, scratch);
    EXPECT_GT(text.lineCount(), 1) << "wrapped at 200 units";
    EXPECT_GT(list.itemCount(), 0u);

    text.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    text.Draw(list, 1, 1, scratch);
    EXPECT_EQ(text.lineCount(), 1);
    EXPECT_GT(text.preferredWidth(), 200.f);

    text.horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 10;
    text.resizeTextMaxSize = 200;
    rt.sizeDelta({400, 60});
    text.Draw(list, 1, 1, scratch);
    int fitted = text.cachedFontSize();
    EXPECT_GT(fitted, 10);
    EXPECT_LT(fitted, 200);
    text.text = "one";
    text.Draw(list, 1, 1, scratch);
    EXPECT_GT(text.cachedFontSize(), fitted) << "a shorter text fits at a larger size";
    EXPECT_EQ(text.GetParsedText(), "one");
}

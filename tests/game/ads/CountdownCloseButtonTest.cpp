/*
 * Exercises a close button that stays disabled while a number counts down, then swaps the number
 * for an icon and lets itself be clicked. Make builds the button with its text and icon, starts
 * the count through ResetStatus and hands back the two parts the tests look at. A TestWorld has to
 * exist before Make is called, and the tests then move its clock by hand. The count follows game
 * time, so the global time scale decides whether it advances.
 */
#include "game/ads/CountdownCloseButton.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;

struct Parts {
    CountdownCloseButton* countdown = nullptr;
    GameObject* icon = nullptr;
};

// Wires the fields before ResetStatus, which reads the duration and sets the text, the button and
// the icon from it.
Parts Make(float duration) {
    engine::BuildScope scope;
    auto& root = GameObject::Create<engine::RectTransform>("Close");
    auto& c = root.AddComponent<CountdownCloseButton>();
    c.duration = duration;
    c.button = &root.AddComponent<engine::Button>();
    c.textTime = &GameObject::Create<engine::RectTransform>("Time", &root.transform()).AddComponent<engine::Text>();
    auto& icon = GameObject::Create<engine::RectTransform>("Icon", &root.transform());
    c.closeIconObject = &icon;
    c.ResetStatus();
    return {&c, &icon};
}

// 2.5 gives 2 and 3.5 gives 4, whereas rounding halves up would give 3 for the first.
TEST(CountdownCloseButton, TheFirstNumberRoundsHalfToEven) {
    engine::TestWorld world;
    const struct {
        float duration;
        const char* text;
    } cases[] = {{2.5f, "2"}, {3.5f, "4"}, {2.4f, "2"}, {5.f, "5"}};
    for (auto c : cases) {
        auto parts = Make(c.duration);
        EXPECT_EQ(parts.countdown->textTime->text, c.text) << c.duration;
        EXPECT_EQ(parts.countdown->textTimePrevValue, std::stoi(c.text));
        EXPECT_FALSE(parts.countdown->button->enabled);
        EXPECT_FALSE(parts.icon->activeSelf());
    }
}

TEST(CountdownCloseButton, CountsGameTimeThenBecomesClosable) {
    engine::TestWorld world;
    auto parts = Make(3);
    auto& c = *parts.countdown;
    engine::Time::timeScale = 0;
    // Five seconds outlast the duration of 3, so a count on real time would have enabled the
    // button here.
    world.RunSeconds(5);
    EXPECT_FALSE(c.button->enabled) << "paused game time does not count";
    engine::Time::timeScale = 1;
    double start = engine::Time::timeAsDouble();
    const struct {
        double at;
        const char* text;
    } expected[] = {{0.5, "3"}, {1.5, "2"}, {2.5, "1"}};
    for (auto e : expected) {
        world.RunUntilGameTime(start + e.at);
        EXPECT_EQ(c.textTime->text, e.text) << e.at;
        EXPECT_FALSE(c.button->enabled) << e.at;
    }
    world.RunUntil([&] { return static_cast<bool>(c.button->enabled); });
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 3, 2 * engine::TestWorld::kFrame);
    EXPECT_TRUE(parts.icon->activeSelf());
    EXPECT_FALSE(c.textTime->gameObject().activeSelf());
}

TEST(CountdownCloseButton, NoDurationIsClosableAtOnceAndAResetCountsAgain) {
    engine::TestWorld world;
    // With a duration of 0 the button is enabled by the time Make returns, without a single frame
    // run.
    auto zero = Make(0);
    EXPECT_TRUE(zero.countdown->button->enabled);
    EXPECT_TRUE(zero.icon->activeSelf());

    auto parts = Make(1);
    world.RunSeconds(2);
    EXPECT_TRUE(parts.countdown->button->enabled);
    // The reset has to undo the finished state at once: no frame runs before the checks.
    parts.countdown->ResetStatus();
    EXPECT_FALSE(parts.countdown->button->enabled);
    EXPECT_EQ(parts.countdown->textTime->text, "1");
}

}  // namespace

#include "game/data/LocaleSoManager.h"

#include "tests/game/data/AddressableWrapperFixture.h"

using LocaleSoManagerTest = CatalogTest;

TEST_F(LocaleSoManagerTest, ALineOfABankInTheCurrentLanguage) {
    Write("Locales/Locale 12",
          R"({"stringList": [{"strings": ["a"]}, {"strings": ["b"]}, {"strings": ["third", "x"]}]})");
    SetLanguage(2);
    auto line = LocaleSoManager::Instance().GetStringLocaleByNameAndIdAsync("12", 0);
    EXPECT_FALSE(line.IsCompleted());
    EXPECT_EQ(Await(line), "third");
}

TEST_F(LocaleSoManagerTest, AMissingBankWarnsAndYieldsNothing) {
    EXPECT_EQ(Await(LocaleSoManager::Instance().GetStringLocaleByNameAndIdAsync("12", 0)), std::nullopt);
    EXPECT_TRUE(world.LoggedError("Failed to load asset at Locales/Locale 12"));
    EXPECT_TRUE(world.LoggedWarning("LocaleSO with name 12 could not be loaded."));
}

TEST_F(LocaleSoManagerTest, ALineTheBankLacksYieldsNothing) {
    Write("Locales/Locale 12", kLocaleTwoLanguages);
    EXPECT_EQ(Await(LocaleSoManager::Instance().GetStringLocaleByNameAndIdAsync("12", 3)), std::nullopt);
    EXPECT_TRUE(world.LoggedError("has no line 3"));
}

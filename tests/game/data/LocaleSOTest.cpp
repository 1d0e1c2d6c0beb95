#include "game/data/LocaleSO.h"

#include "tests/game/data/AddressableWrapperFixture.h"

using LocaleSOTest = CatalogTest;

TEST_F(LocaleSOTest, PicksTheLineOfThePlayersLanguageAndRefusesWhatTheBankLacks) {
    Write("Locales/Locale 3", kLocaleTwoLanguages);
    engine::Ref<LocaleSO> bank = Await(AddressableWrapper::LoadStringLocaleByChapterAsync("3"));
    ASSERT_TRUE(bank);

    const struct {
        int language, id;
        std::optional<std::string> line;
    } cases[] = {
        {0, 0, "l0-0"}, {0, 2, "l0-2"}, {1, 1, "l1-1"}, {1, 2, "l1-2"},
        {1, 3, std::nullopt}, {0, -1, std::nullopt}, {2, 0, std::nullopt}, {-1, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        engine::Log::ClearCaptured();
        SetLanguage(c.language);  // read at each call
        EXPECT_EQ(bank->GetStringById(c.id), c.line) << "language " << c.language << ", line " << c.id;
        EXPECT_EQ(world.LoggedError("LocaleSO Locales/Locale 3 has no"), !c.line.has_value())
            << "language " << c.language << ", line " << c.id;
    }
}

TEST_F(LocaleSOTest, AListPicksItsOwnLineAndRefusesOneItLacks) {
    StringByLocale list{{"a", "b"}};
    EXPECT_EQ(list.GetStringById(1), "b");
    EXPECT_EQ(list.GetStringById(2), std::nullopt);
    EXPECT_TRUE(world.LoggedError("There is no line 2"));
}

TEST_F(LocaleSOTest, TheSharedBankHasTheSameLinesInEveryLanguage) {
    AddressableWrapper::SetCatalogFolder({});  // the content the game ships
    engine::Ref<LocaleSO> others = Await(AddressableWrapper::LoadStringLocaleByChapterAsync("Others"));
    ASSERT_TRUE(others);
    ASSERT_GE(others->stringList.size(), 1u);
    for (const auto& list : others->stringList) {
        EXPECT_EQ(list.strings.size(), others->stringList[0].strings.size());
        for (const auto& line : list.strings) EXPECT_FALSE(line.empty());
    }
}

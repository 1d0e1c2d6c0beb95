/*
 * Checks the catalog loader by writing JSON catalogs into the fixture's folder, requesting them
 * through the static calls of AddressableWrapper and looking at the task, the cache and the log. A
 * first request starts a load that finishes on a later frame, so the tests step the world or hand
 * the task to Await; a cached key answers without a frame. The returned handles go empty once the
 * catalog behind them is destroyed.
 */
#include "game/data/AddressableWrapper.h"

#include "engine/core/Object.h"
#include "game/data/AudioSO.h"
#include "game/data/ChaptersSO.h"
#include "game/data/ItemRoomStats.h"
#include "game/data/LocaleSO.h"
#include "game/data/OutfitCharacterStats.h"
#include "tests/game/data/AddressableWrapperFixture.h"

using AddressableWrapperTest = CatalogTest;

TEST_F(AddressableWrapperTest, LoadsOnALaterFrameThenServesTheCacheAtOnce) {
    Write("Locales/Locale 3", kLocaleTwoLanguages);
    // The counter belongs to the class and not to this test, so the difference is what counts: one
    // load for two requests.
    int loads = AddressableWrapper::LoadsStarted();

    auto first = AddressableWrapper::LoadStringLocaleByChapterAsync("3");
    EXPECT_FALSE(first.IsCompleted());
    world.Step();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    engine::Ref<LocaleSO> bank = first.Result();
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->name, "Locales/Locale 3");
    EXPECT_EQ(bank->stringList.size(), 2u);
    EXPECT_TRUE(AddressableWrapper::IsCached("Locales/Locale 3"));

    auto second = AddressableWrapper::LoadStringLocaleByChapterAsync("3");
    ASSERT_TRUE(second.IsCompletedSuccessfully());  // no frame needed
    EXPECT_EQ(second.Result().get(), bank.get());
    EXPECT_EQ(AddressableWrapper::LoadsStarted(), loads + 1);
}

TEST_F(AddressableWrapperTest, ReleaseDestroysTheCatalogAndTheNextRequestLoadsAgain) {
    Write("Locales/Locale 3", kLocaleTwoLanguages);
    engine::Ref<LocaleSO> bank = Await(AddressableWrapper::LoadStringLocaleByChapterAsync("3"));
    ASSERT_TRUE(bank);

    // The key is the catalog's path below the folder, without .json. Releasing it destroys the
    // object itself, so a Ref that a caller still holds turns empty instead of keeping the bank
    // alive.
    AddressableWrapper::UnloadAsset("Locales/Locale 3");
    EXPECT_FALSE(bank);  // the handle held the only copy
    EXPECT_FALSE(AddressableWrapper::IsCached("Locales/Locale 3"));

    int loads = AddressableWrapper::LoadsStarted();
    auto again = AddressableWrapper::LoadStringLocaleByChapterAsync("3");
    EXPECT_FALSE(again.IsCompleted());
    EXPECT_TRUE(Await(again));
    EXPECT_EQ(AddressableWrapper::LoadsStarted(), loads + 1);
}

TEST_F(AddressableWrapperTest, OverlappingRequestsShareOneLoadAndOneHandle) {
    Write("Audios/Audio 4", kAudioTwoLanguages);
    int loads = AddressableWrapper::LoadsStarted();

    // Both requests are made before a frame runs, so the second finds no cache entry yet. It has
    // to join the load under way, or one key would end up with two objects.
    auto a = AddressableWrapper::LoadAudioByChapterAsync("4");
    auto b = AddressableWrapper::LoadAudioByChapterAsync("4");
    engine::Ref<AudioSO> first = Await(a);
    engine::Ref<AudioSO> second = Await(b);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(AddressableWrapper::LoadsStarted(), loads + 1);

    // One release ends both: no second copy was left behind unowned.
    AddressableWrapper::UnloadAsset("Audios/Audio 4");
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(AddressableWrapperTest, UnloadOfAKeyThatIsNotCachedDoesNothing) {
    Write("Locales/Locale 1", kLocaleTwoLanguages);
    engine::Ref<LocaleSO> kept = Await(AddressableWrapper::LoadStringLocaleByChapterAsync("1"));
    // Chapter 2 has no file, so its key was asked for but left nothing in the cache; key 9 was not
    // asked for at all. Unloading either must leave chapter 1 alone.
    EXPECT_FALSE(Await(AddressableWrapper::LoadStringLocaleByChapterAsync("2")));  // failed load

    AddressableWrapper::UnloadAsset("Locales/Locale 2");
    AddressableWrapper::UnloadAsset("Locales/Locale 9");
    AddressableWrapper::UnloadAsset("never loaded");
    EXPECT_TRUE(kept);
    EXPECT_TRUE(AddressableWrapper::IsCached("Locales/Locale 1"));
}

TEST_F(AddressableWrapperTest, AMissingKeyLogsItsKeyYieldsNothingAndIsTriedAgain) {
    int loads = AddressableWrapper::LoadsStarted();
    EXPECT_FALSE(Await(AddressableWrapper::LoadAudioByChapterAsync("7")));
    EXPECT_TRUE(world.LoggedError("Failed to load asset at Audios/Audio 7"));
    EXPECT_FALSE(AddressableWrapper::IsCached("Audios/Audio 7"));

    // Nothing was cached, so the bank that appears later is found.
    Write("Audios/Audio 7", kAudioTwoLanguages);
    EXPECT_TRUE(Await(AddressableWrapper::LoadAudioByChapterAsync("7")));
    // A failed load counts too: one for the missing bank and one for the bank found afterwards.
    EXPECT_EQ(AddressableWrapper::LoadsStarted(), loads + 2);
}

TEST_F(AddressableWrapperTest, ACatalogOfTheWrongShapeIsRefusedWhole) {
    const struct {
        const char* json;
        const char* why;
    } cases[] = {
        {"{\"stringList\": [", "not JSON"},
        {"[]", "not an object"},
        {"{}", "no stringList"},
        {"{\"stringList\": {}}", "stringList not an array"},
        {"{\"stringList\": [{\"strings\": [\"a\", 3]}]}", "a line that is not a string"},
        {"{\"stringList\": [{}]}", "a language without strings"},
    };
    // All cases share one key. That works because a refused catalog is not cached, so the next
    // round reads the file again. The captured log is emptied first, or a message of an earlier
    // case would satisfy the checks.
    for (const auto& c : cases) {
        engine::Log::ClearCaptured();
        Write("Locales/Locale bad", c.json);
        EXPECT_FALSE(Await(AddressableWrapper::LoadStringLocaleByChapterAsync("bad"))) << c.why;
        EXPECT_TRUE(world.LoggedError("Catalog ")) << c.why;
        EXPECT_TRUE(world.LoggedError("Failed to load asset at Locales/Locale bad")) << c.why;
        EXPECT_FALSE(AddressableWrapper::IsCached("Locales/Locale bad")) << c.why;
    }
}

TEST_F(AddressableWrapperTest, ACatalogNestedTooDeepIsRefusedInOneLineNamingTheFile) {
    // The value nests 150,000 arrays. A reader that made one call deeper for each level could run
    // out of stack on it, so the depth has a limit.
    Write("Locales/Locale deep", "{\"stringList\": " + std::string(150000, '[') + std::string(150000, ']') + "}");
    engine::Log::ClearCaptured();
    EXPECT_FALSE(Await(AddressableWrapper::LoadStringLocaleByChapterAsync("deep")));
    EXPECT_EQ(engine::Log::Count("Catalog "), 1);
    EXPECT_TRUE(world.LoggedError((folder / "Locales/Locale deep.json").string() +
                                  " could not be read: it is nested more than 64 levels deep."));
    EXPECT_FALSE(AddressableWrapper::IsCached("Locales/Locale deep"));
}

TEST_F(AddressableWrapperTest, AKeyThatClimbsOutOfTheCatalogFolderIsRefused) {
    // A valid catalog outside the folder must stay unread.
    std::filesystem::create_directories(folder);
    std::ofstream(folder.parent_path() / "outside.json") << kLocaleTwoLanguages;
    for (const char* key : {"../outside", "/etc/passwd", "Locales/../../outside", "a\\b", ""}) {
        EXPECT_FALSE(Await(AddressableWrapper::GetCacheAsync<LocaleSO>(key))) << key;
        EXPECT_TRUE(world.LoggedError(std::string("Failed to load asset at ") + key)) << key;
    }
}

TEST_F(AddressableWrapperTest, TheChapterCatalogComesFromTheBuiltInResourcesAndOutlivesItsRelease) {
    auto load = AddressableWrapper::LoadChapterAsync();
    EXPECT_FALSE(load.IsCompleted());
    engine::Ref<ChaptersSO> chapters = Await(load);
    ASSERT_TRUE(chapters);
    // The handle points at the very object that Instance returns, so destroying it on release
    // would take the settings from its other users.
    EXPECT_EQ(chapters.get(), ChaptersSO::Instance());
    EXPECT_EQ(chapters->GetNumberOfChapter(), 0);

    AddressableWrapper::UnloadAsset(ChaptersSO::fileNameSO);
    EXPECT_TRUE(chapters);  // the settings asset belongs to the resources, not to the cache
    EXPECT_FALSE(AddressableWrapper::IsCached(ChaptersSO::fileNameSO));
}

TEST_F(AddressableWrapperTest, ACatalogTheEngineDestroyedIsLoadedAnew) {
    Write("ItemRooms/ItemRoomStats", R"({"ItemRooms": [{"Id": "a", "Price": 5, "AdsType": "Coin"}]})");
    engine::Ref<ItemRoomStats> rooms = Await(AddressableWrapper::LoadItemRoomStatsDataAsync());
    ASSERT_TRUE(rooms);
    // The object dies here without the wrapper being told, so a key that was stored once is not
    // enough: IsCached and the next request have to notice that the object is gone.
    engine::Object::DestroyImmediate(rooms.get());

    EXPECT_FALSE(AddressableWrapper::IsCached("ItemRooms/ItemRoomStats"));
    engine::Ref<ItemRoomStats> again = Await(AddressableWrapper::LoadItemRoomStatsDataAsync());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ItemRooms.size(), 1u);
}

TEST_F(AddressableWrapperTest, AnAssetAskedForAsAnotherTypeYieldsNothing) {
    Write("Locales/Locale 5", kLocaleTwoLanguages);
    ASSERT_TRUE(Await(AddressableWrapper::LoadStringLocaleByChapterAsync("5")));
    EXPECT_FALSE(Await(AddressableWrapper::GetCacheAsync<AudioSO>("Locales/Locale 5")));
    EXPECT_TRUE(world.LoggedError("is not of the asked type"));
}

TEST_F(AddressableWrapperTest, AFolderLoadsEveryCatalogInItByNameAndIsCachedAndReleased) {
    // b is written before a, so the result shows order by name and not by time of writing: index 0
    // is a with no languages, index 1 is b with two.
    Write("Banks/b", kLocaleTwoLanguages);
    Write("Banks/a", R"({"stringList": []})");
    auto load = AddressableWrapper::GetCacheArrayAsync<LocaleSO>("Banks");
    EXPECT_FALSE(load.IsCompleted());
    auto banks = Await(load);
    ASSERT_TRUE(banks);
    ASSERT_EQ(banks->size(), 2u);
    EXPECT_EQ((*banks)[0]->name, "Banks/a");
    EXPECT_EQ((*banks)[1]->stringList.size(), 2u);

    auto cached = AddressableWrapper::LoadAllAsync<LocaleSO>("Banks");
    ASSERT_TRUE(cached.IsCompletedSuccessfully());
    EXPECT_EQ((*cached.Result())[1].get(), (*banks)[1].get());

    AddressableWrapper::UnloadAssetsArray("Banks");
    // The array can still be indexed after the release, but the handles in it are empty because
    // their catalogs were destroyed.
    EXPECT_FALSE((*banks)[0]);
    EXPECT_FALSE(AddressableWrapper::IsArrayCached("Banks"));
}

TEST_F(AddressableWrapperTest, AMissingFolderLogsItsNameAndYieldsNothing) {
    EXPECT_FALSE(Await(AddressableWrapper::GetCacheArrayAsync<LocaleSO>("Nowhere")));
    EXPECT_TRUE(world.LoggedError("Failed to load assets in folder Nowhere"));
}

/*
 * Checks how an audio bank turns a clip id into a clip: the bank is loaded through the wrapper,
 * the player's language is set, and GetAudioClipById picks the list and then the entry. The last
 * test reads the shipped content instead of a bank written here.
 */
#include "game/data/AudioSO.h"

#include "tests/game/data/AddressableWrapperFixture.h"

using AudioSOTest = CatalogTest;

TEST_F(AudioSOTest, PicksTheClipOfThePlayersLanguageAndRefusesWhatTheBankLacks) {
    Write("Audios/Audio 3", kAudioTwoLanguages);
    engine::Ref<AudioSO> bank = Await(AddressableWrapper::LoadAudioByChapterAsync("3"));
    ASSERT_TRUE(bank);

    // Both lists have three entries, so id 2 is in range but holds null or an empty name and gives
    // nothing without an error, while id 3, id -1, language 2 and language -1 are out of range and
    // log one. A sound effect skips the language: language 5 with id 0 gives clip-l0-0.
    const struct {
        int language, id;
        bool soundEffect;
        const char* clip;  // null: nothing
        bool error;
    } cases[] = {
        {0, 0, false, "clip-l0-0", false}, {1, 1, false, "clip-l1-1", false},
        {1, 1, true, "clip-l0-1", false},  // a sound effect always comes from the first list
        {5, 0, true, "clip-l0-0", false},  // whatever the language
        {0, 2, false, nullptr, false},     // an entry the content left empty
        {1, 2, false, nullptr, false},
        {1, 3, false, nullptr, true}, {0, -1, false, nullptr, true},
        {2, 0, false, nullptr, true}, {-1, 0, false, nullptr, true},
    };
    for (const auto& c : cases) {
        engine::Log::ClearCaptured();
        // One loaded bank serves all cases, because the language is read at the lookup and not
        // when the bank loads.
        SetLanguage(c.language);
        engine::AudioClip* clip = bank->GetAudioClipById(c.id, c.soundEffect);
        if (c.clip) {
            ASSERT_NE(clip, nullptr) << "language " << c.language << ", clip " << c.id;
            EXPECT_EQ(clip->GetName(), c.clip);
        } else {
            EXPECT_EQ(clip, nullptr) << "language " << c.language << ", clip " << c.id;
        }
        EXPECT_EQ(world.LoggedError("AudioSO Audios/Audio 3 has no"), c.error)
            << "language " << c.language << ", clip " << c.id;
    }
}

TEST_F(AudioSOTest, AClipWithoutAFileStillPlaysAsATone) {
    Write("Audios/Audio 3", kAudioTwoLanguages);
    engine::Ref<AudioSO> bank = Await(AddressableWrapper::LoadAudioByChapterAsync("3"));
    engine::AudioClip* clip = bank->GetAudioClipById(0, false, 0);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isPlaceholder());
    EXPECT_GT(clip->length(), 0.f);
}

TEST_F(AudioSOTest, AnEntryThatIsNotAClipNameRefusesTheBank) {
    Write("Audios/Audio 3", R"({"clipList": [{"AudioClips": ["a", 7]}]})");
    EXPECT_FALSE(Await(AddressableWrapper::LoadAudioByChapterAsync("3")));
    EXPECT_TRUE(world.LoggedError("Failed to load asset at Audios/Audio 3"));
}

TEST_F(AudioSOTest, TheSharedBankHoldsEveryClipTheGamePlaysInEveryLanguage) {
    // Must come before the load, since SetUp has pointed the wrapper at the test's own folder.
    AddressableWrapper::SetCatalogFolder({});  // the content the game ships
    engine::Ref<AudioSO> others = Await(AddressableWrapper::LoadAudioByChapterAsync("Others"));
    ASSERT_TRUE(others);
    ASSERT_GE(others->clipList.size(), 1u);
    // Music 0; rain 1, camera 2, coin 4, phone 6, item placed 8, wash 9, thunder 10, scissors 11,
    // frying 12, page turn 15, paper 16, stain 17, whoosh 18, door 19.
    for (const auto& list : others->clipList) {
        // An id means the same clip in all languages, so a shorter list would leave one language
        // without a clip that the others have.
        ASSERT_EQ(list.AudioClips.size(), others->clipList[0].AudioClips.size());
        for (int id : {0, 1, 2, 4, 6, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19})
            EXPECT_NE(list.GetAudioClipById(id), nullptr) << "clip " << id;
    }
}

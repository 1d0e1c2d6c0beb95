/*
 * Follows a request from AudioSoManager through the bank and down to the channels that play it.
 * The manager looks up a clip by id and bank name, on a later frame if the bank must load first,
 * then passes it to the AudioSoChannels in use. One fixture sets a recorder there and compares the
 * calls it notes; the other uses the audio player and reads its lists and mixers. Channels and
 * catalog folder are static state, so SetUp and TearDown have to set and undo them.
 */
#include "game/data/AudioSoManager.h"

#include <vector>

#include "content/foundation/AudioPlayerContent.h"
#include "engine/audio/AudioMixer.h"
#include "game/foundation/AudioPlayer.h"
#include "tests/game/data/AddressableWrapperFixture.h"

namespace {

// Records what reaches the channels.
class RecordingChannels : public AudioSoChannels {
public:
    // One string for each play or stop call, in order, such as "sound clip-l0-1" or "sound
    // clip-l0-0 loop", so one comparison covers channel, clip and loop flag.
    std::vector<std::string> calls;
    // The start value 99 matches none of the expected volumes (-80, -10 and 0), so a volume that
    // was not set shows up.
    float soundDb = 99, musicDb = 99;

    void PlaySound(engine::AudioClip& clip, bool loop) override {
        calls.push_back("sound " + clip.GetName() + (loop ? " loop" : ""));
    }
    void StopSound(engine::AudioClip& clip) override { calls.push_back("stop " + clip.GetName()); }
    void PlayMusic(engine::AudioClip& clip, bool loop) override {
        calls.push_back("music " + clip.GetName() + (loop ? " loop" : ""));
    }
    void ChangeSoundVol(float db) override { soundDb = db; }
    void ChangeMusicVol(float db) override { musicDb = db; }
};

class AudioSoManagerTest : public CatalogTest {
protected:
    RecordingChannels channels;
    void SetUp() override {
        CatalogTest::SetUp();
        AudioSoManager::SetChannels(&channels);
        Write("Audios/Audio Others", kAudioTwoLanguages);
    }
    void TearDown() override {
        // The manager was handed a plain pointer to a member of this fixture; it has to be cleared
        // before the fixture is destroyed.
        AudioSoManager::SetChannels(nullptr);
        CatalogTest::TearDown();
    }
};

}  // namespace

TEST_F(AudioSoManagerTest, TheManagerIsTheRegisteredSettingsAsset) {
    AudioSoManager& manager = AudioSoManager::Instance();
    EXPECT_EQ(&manager, engine::Resources::Load<AudioSoManager>("Audio Manager"));
    EXPECT_EQ(&manager, &AudioSoManager::Instance());
}

TEST_F(AudioSoManagerTest, ASoundPlaysWhenTheBankHasLoadedAndAtOnceWhenItIsCached) {
    auto& manager = AudioSoManager::Instance();
    manager.PlaySoundById(1, "Others", false);
    EXPECT_TRUE(channels.calls.empty());
    world.Step();
    ASSERT_EQ(channels.calls, std::vector<std::string>{"sound clip-l0-1"});

    manager.PlaySoundById(0, "Others", true);
    EXPECT_EQ(channels.calls.back(), "sound clip-l0-0 loop");  // same frame
    manager.StopSoundsById(0, "Others");
    EXPECT_EQ(channels.calls.back(), "stop clip-l0-0");
    manager.PlayMusicById(0, "Others", true);
    EXPECT_EQ(channels.calls.back(), "music clip-l0-0 loop");
}

TEST_F(AudioSoManagerTest, TheLanguageIsReadWhenTheLookupRunsNotWhenItIsAsked) {
    SetLanguage(0);
    AudioSoManager::Instance().PlaySoundById(1, "Others", false);
    // The bank is not loaded yet, so the lookup waits for the frame below and finds language 1:
    // clip-l1-1 and not clip-l0-1.
    SetLanguage(1);
    world.Step();
    EXPECT_EQ(channels.calls, std::vector<std::string>{"sound clip-l1-1"});
}

TEST_F(AudioSoManagerTest, AMissingBankOrClipWarnsAndPlaysNothing) {
    auto& manager = AudioSoManager::Instance();
    const struct {
        void (*call)(AudioSoManager&);
        const char* warning;
    } cases[] = {
        {[](AudioSoManager& m) { m.PlaySoundById(2, "9", false); }, "AudioClip with id 2 for chapter 9 could not be loaded."},
        {[](AudioSoManager& m) { m.StopSoundsById(2, "9"); }, "AudioClip with id 2 for name 9 could not be loaded."},
        {[](AudioSoManager& m) { m.PlayMusicById(2, "9", true); }, "AudioClip with id 2 for name 9 could not be loaded."},
        {[](AudioSoManager& m) { m.PlaySoundById(7, "Others", false); }, "AudioClip with id 7 for chapter Others could not be loaded."},
        {[](AudioSoManager& m) { m.PlaySoundById(2, "Others", false); }, "AudioClip with id 2 for chapter Others could not be loaded."},
    };
    // Bank 9 does not exist; in Others, id 7 lies past the three entries and id 2 is an empty
    // entry. All of them end in a warning that names id and bank, and no call may reach the
    // channels.
    for (const auto& c : cases) {
        engine::Log::ClearCaptured();
        c.call(manager);
        world.RunFrames(2);
        EXPECT_TRUE(world.LoggedWarning(c.warning)) << c.warning;
    }
    EXPECT_TRUE(channels.calls.empty());
}

TEST_F(AudioSoManagerTest, TheVolumeSwitchesSetTheirDecibels) {
    auto& manager = AudioSoManager::Instance();
    const struct {
        bool music, on;
        float db;
    } cases[] = {{true, true, -10}, {true, false, -80}, {false, true, 0}, {false, false, -80}};
    for (const auto& c : cases) {
        if (c.music) {
            // The argument says whether music is on: true gives -10 dB and false -80 dB. For
            // sounds the pair is 0 and -80.
            manager.StopMusics(c.on);
            EXPECT_EQ(channels.musicDb, c.db);
        } else {
            manager.StopSounds(c.on);
            EXPECT_EQ(channels.soundDb, c.db);
        }
    }
}

TEST_F(AudioSoManagerTest, TheLengthOfAClipOrZeroWhenItIsMissing) {
    auto& manager = AudioSoManager::Instance();
    float length = Await(manager.GetAudioLengthAsync(0, "Others"));
    EXPECT_GT(length, 0.f);
    EXPECT_EQ(length, Await(manager.GetAudioClipByIdAsync(0, "Others"))->length());

    EXPECT_EQ(Await(manager.GetAudioLengthAsync(0, "12")), 0.f);
    EXPECT_TRUE(world.LoggedWarning("AudioClip with id 0 for chapter 12 could not be loaded."));
}

// Without channels of its own the manager plays through the audio channel player.
class AudioSoManagerOnThePlayerTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        AddressableWrapper::SetCatalogFolder({});  // the shared bank the game ships
        content::RegisterAudioPlayer();
    }
    float MixerValue(const char* mixer, const char* parameter) {
        // GetFloat writes into value; starting from 99 keeps a failed read from looking like a
        // real volume.
        float value = 99;
        EXPECT_TRUE(engine::Resources::Load<engine::AudioMixer>(mixer)->GetFloat(parameter, value));
        return value;
    }
};

TEST_F(AudioSoManagerOnThePlayerTest, ASecondPlayOfASoundReplacesTheFirst) {
    auto& manager = AudioSoManager::Instance();
    manager.PlaySoundById(4, "Others", false);
    // Both requests are made before the bank has loaded, so both play in the one frame below. The
    // player has to end up with one entry for the clip and not two.
    manager.PlaySoundById(4, "Others", false);
    world.Step();
    auto& player = Okv::Audio::AudioPlayer::Instance();
    ASSERT_EQ(player.listCurrentSound.size(), 1u);
    EXPECT_EQ(player.listCurrentSound[0]->NameClip(), "sfx_coin");

    manager.StopSoundsById(4, "Others");
    EXPECT_TRUE(player.listCurrentSound.empty());
}

TEST_F(AudioSoManagerOnThePlayerTest, MusicStartedWhileSwitchedOffStaysSilentUntilSwitchedOn) {
    auto& manager = AudioSoManager::Instance();
    // Switched off before any music plays: the track is still started and listed, but the mixer
    // holds it at -80 dB. Switching on later raises the mixer to -10 dB and needs no new play
    // call.
    manager.StopMusics(false);
    manager.PlayMusicById(0, "Others", true);
    world.Step();
    auto& player = Okv::Audio::AudioPlayer::Instance();
    ASSERT_EQ(player.listCurrentMusic.size(), 1u);
    EXPECT_EQ(player.listCurrentMusic[0]->NameClip(), "music_main");
    EXPECT_EQ(MixerValue("Music mixer", "MusicVol"), -80.f);

    manager.StopMusics(true);
    EXPECT_EQ(MixerValue("Music mixer", "MusicVol"), -10.f);
    manager.StopSounds(false);
    EXPECT_EQ(MixerValue("Sound mixer", "SoundVol"), -80.f);
}

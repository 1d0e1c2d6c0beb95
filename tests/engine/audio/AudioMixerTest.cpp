/*
 * Checks how decibel levels set on mixer parameters become the linear gain a source plays with. A
 * level travels from the exposed parameter to the group bound to it by name, up through the parent
 * groups to the master, and is then combined with the source's own volume and mute and the
 * listener's volume. The tests set levels through the mixer or the group and read the outcome from
 * EffectiveGain, mostly without running a frame, so the gain must follow each change immediately.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {

// The game's layout: one mixer per channel, each with a group whose level is its exposed parameter.
struct TwoMixers {
    // The mixers must be declared before the groups: members are initialised in declaration order
    // and each group is made by its mixer. The groups name their parameter before the constructor
    // exposes it, so the binding has to hold by name in that order too.
    AudioMixer& sound = Resources::CreateInstance<AudioMixer>();
    AudioMixer& music = Resources::CreateInstance<AudioMixer>();
    AudioMixerGroup& soundGroup = sound.AddGroup("Sound", nullptr, "SoundVol");
    AudioMixerGroup& musicGroup = music.AddGroup("Music", nullptr, "MusicVol");
    TwoMixers() {
        sound.name = "SoundMixer";
        music.name = "MusicMixer";
        sound.ExposeParameter("SoundVol", 0.f);
        music.ExposeParameter("MusicVol", 0.f);
    }
};

}  // namespace

TEST(AudioMixer, DecibelsSetTheGainOfSourcesRoutedThroughTheGroup) {
    TestWorld world;
    TwoMixers mixers;
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.outputAudioMixerGroup = &mixers.soundGroup;

    // The gain is 10^(dB/20), so -20 dB gives 0.1. From -80 dB down it is exactly 0, while -79 dB
    // still leaves 0.000112.
    const struct { float db; float gain; } table[] = {
        {0.f, 1.f}, {-6.f, 0.501f}, {-10.f, 0.316f}, {-20.f, 0.1f}, {-79.f, 0.000112f}, {-80.f, 0.f}, {-100.f, 0.f}};
    for (auto row : table) {
        ASSERT_TRUE(mixers.sound.SetFloat("SoundVol", row.db));
        // A value that is in no row, so a GetFloat that wrote nothing would show.
        float back = 1234.f;
        ASSERT_TRUE(mixers.sound.GetFloat("SoundVol", back));
        EXPECT_EQ(back, row.db);
        // The allowance is 0.2 % of the gain, so the very small -79 dB row is tested as strictly
        // as the loud ones; the fixed part only covers rounding.
        EXPECT_NEAR(source.EffectiveGain(), row.gain, row.gain * 0.002f + 1e-7f) << row.db << " dB";
    }
    mixers.sound.SetFloat("SoundVol", -80.f);
    EXPECT_EQ(source.EffectiveGain(), 0.f) << "-80 dB is silence, not a whisper";

    // Above 0 dB the group amplifies; a device channel cannot, so the source's gain stops at 1.
    mixers.sound.SetFloat("SoundVol", 6.f);
    EXPECT_NEAR(mixers.soundGroup.gain(), 1.995f, 0.001f);
    EXPECT_EQ(source.EffectiveGain(), 1.f);
}

TEST(AudioMixer, UnknownParametersAndNonNumbersAreRefusedAndChangeNothing) {
    TestWorld world;
    TwoMixers mixers;
    mixers.sound.SetFloat("SoundVol", -6.f);

    // A refused GetFloat must leave the caller's variable as it was, hence the odd starting value.
    float out = 42.f;
    EXPECT_FALSE(mixers.sound.GetFloat("MusicVol", out)) << "each mixer has only its own parameters";
    EXPECT_EQ(out, 42.f);
    EXPECT_FALSE(mixers.sound.SetFloat("soundvol", 0.f)) << "names are exact";
    EXPECT_FALSE(mixers.sound.SetFloat("SoundVol", std::nanf("")));
    EXPECT_FALSE(mixers.sound.ClearFloat("Nope"));
    ASSERT_TRUE(mixers.sound.GetFloat("SoundVol", out));
    EXPECT_EQ(out, -6.f);
    EXPECT_TRUE(world.LoggedWarning("not a number"));

    // Clearing takes the parameter back to the 0 dB it was exposed with.
    EXPECT_TRUE(mixers.sound.ClearFloat("SoundVol"));
    mixers.sound.GetFloat("SoundVol", out);
    EXPECT_EQ(out, 0.f);
}

TEST(AudioMixer, MusicOffAndOnAsTheGameSetsThem) {
    TestWorld world;
    TwoMixers mixers;
    auto& go = world.CreateObject("Audio player");
    auto& music = go.AddComponent<AudioSource>();
    auto& sound = go.AddComponent<AudioSource>();
    music.outputAudioMixerGroup = &mixers.musicGroup;
    sound.outputAudioMixerGroup = &mixers.soundGroup;

    mixers.music.SetFloat("MusicVol", -80.f);  // music off
    EXPECT_EQ(music.EffectiveGain(), 0.f);
    EXPECT_EQ(sound.EffectiveGain(), 1.f) << "the sound mixer is untouched";
    mixers.music.SetFloat("MusicVol", -10.f);  // music on
    EXPECT_NEAR(music.EffectiveGain(), 0.316f, 0.001f);
}

TEST(AudioMixer, GroupLevelsMultiplyUpToMasterWithSourceVolumeAndMute) {
    TestWorld world;
    auto& mixer = Resources::CreateInstance<AudioMixer>();
    mixer.ExposeParameter("SoundVol", -6.f);
    // A null parent hangs the group under the master, as the path below shows.
    auto& sfx = mixer.AddGroup("Sfx", nullptr, "SoundVol");
    auto& voice = mixer.AddGroup("Voice", &sfx);
    voice.volume = -6.f;
    mixer.masterGroup().volume = -6.f;
    EXPECT_EQ(voice.path(), "Master/Sfx/Voice");
    // Both Master/Sfx and Master/Sfx/Voice count as matches, so a group also brings in the one
    // beneath it.
    EXPECT_EQ(mixer.FindMatchingGroups("Sfx").size(), 2u);
    EXPECT_EQ(mixer.FindGroup("Voice"), &voice);

    auto& source = world.CreateObject("S").AddComponent<AudioSource>();
    source.outputAudioMixerGroup = &voice;
    source.volume = 0.5f;
    // Three levels of -6 dB, for Voice, Sfx and Master, and the source's 0.5 give about 0.063.
    EXPECT_NEAR(source.EffectiveGain(), 0.5f * 0.501f * 0.501f * 0.501f, 0.001f);
    source.mute = true;
    EXPECT_EQ(source.EffectiveGain(), 0.f);
    source.mute = false;
    AudioListener::volume = 0.5f;
    // The gain is kept in a local so that the shared listener volume is back at 1 before a check
    // can fail.
    const float halved = source.EffectiveGain();
    AudioListener::volume = 1.f;  // the listener is the process's
    EXPECT_NEAR(halved, 0.25f * 0.501f * 0.501f * 0.501f, 0.001f);
}

TEST(AudioMixer, ASourceOutlivesItsMixerAndPlaysStraightToTheListener) {
    TestWorld world;
    TwoMixers mixers;
    mixers.sound.SetFloat("SoundVol", -20.f);
    auto& source = world.CreateObject("S").AddComponent<AudioSource>();
    source.outputAudioMixerGroup = &mixers.soundGroup;
    // One second of sound, far longer than the two frames below, so the voice cannot have ended by
    // itself.
    source.clip = &AudioClip::Create("c", 22050, 1, 22050);
    source.Play();

    Object::Destroy(&mixers.sound);
    world.RunFrames(2);  // destroyed, then freed with its groups
    EXPECT_FALSE(source.outputAudioMixerGroup);
    // Through the group the gain was 0.1; with the reference empty nothing lowers it any more.
    EXPECT_EQ(source.EffectiveGain(), 1.f);
    EXPECT_TRUE(source.isPlaying());
}

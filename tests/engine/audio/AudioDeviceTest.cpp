/*
 * Drives the audio code through a real SDL mixer and checks the result from SDL's side: which
 * channels play, which are paused and at what volume. Each test first builds a DeviceWorld, which
 * names the SDL driver, starts the log capture and then creates the engine, because the engine
 * picks its audio backend as it is built. Frames pass only when a test calls Step, so a check made
 * without a Step shows an effect that reaches the device at once. The last test names a driver
 * that cannot open and follows the same calls on the silent backend.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {

// An engine that opens the real mixer on SDL's dummy driver (TestWorld always picks the silent
// backend). Stepped by hand on the virtual clock.
struct DeviceWorld {
    // Held by pointer so that the driver variable is set before the engine is built and the engine
    // can be ended before the log capture.
    std::unique_ptr<Engine> engine;
    explicit DeviceWorld(const char* driver = "dummy") {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        // Lines from earlier tests must go before the engine starts, or a later Log::Count would
        // add them to this engine's own.
        Log::ClearCaptured();
        Log::StartCapture();
        EngineConfig config;
        config.silentAudio = false;
        engine = std::make_unique<Engine>(config);
    }
    ~DeviceWorld() {
        // The engine goes first, so whatever it logs while shutting down is still captured.
        engine.reset();
        Log::StopCapture();
    }
    void Step() { engine->Step(1.0 / 60); }
};

}  // namespace

TEST(AudioDevice, ChannelsFollowPlayPauseStopAndTheMixerLevel) {
    DeviceWorld world;
    ASSERT_TRUE(Audio::usingDevice()) << "the dummy driver opens";
    auto& mixer = Resources::CreateInstance<AudioMixer>();
    mixer.ExposeParameter("SoundVol");
    auto& group = mixer.AddGroup("Sound", nullptr, "SoundVol");

    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.outputAudioMixerGroup = &group;
    source.clip = &AudioClip::Create("long", 22050 * 30, 1, 22050);
    source.loop = true;
    mixer.SetFloat("SoundVol", -6.f);
    source.Play();
    ASSERT_EQ(Mix_Playing(0), 1) << "the first voice takes channel 0";
    // An argument of -1 only asks for the volume. -6 dB is a gain of about 0.501, and 0.501 of
    // SDL's full 128 is 64.
    EXPECT_EQ(Mix_Volume(0, -1), 64) << "half volume from -6 dB, set before the sound starts";

    mixer.SetFloat("SoundVol", -80.f);
    world.Step();
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    // 64 again, but now from the source: 0.5 volume times a gain of 1 at 0 dB.
    source.volume = 0.5f;
    mixer.SetFloat("SoundVol", 0.f);
    world.Step();
    EXPECT_EQ(Mix_Volume(0, -1), 64);

    // Pause and UnPause are checked with no Step between, so they must act on the channel
    // directly; the listener's flag below needs a frame.
    source.Pause();
    EXPECT_EQ(Mix_Paused(0), 1);
    source.UnPause();
    EXPECT_EQ(Mix_Paused(0), 0);
    AudioListener::pause = true;
    world.Step();
    EXPECT_EQ(Mix_Paused(0), 1) << "the listener pause reaches the device at the next frame";
    AudioListener::pause = false;
    world.Step();
    EXPECT_EQ(Mix_Paused(0), 0);

    source.Stop();
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST(AudioDevice, ChannelsGrowWithVoicesAndPlaceholderTonesDecode) {
    DeviceWorld world;
    ASSERT_TRUE(Audio::usingDevice());
    auto& go = GameObject::Create("Many");
    auto& source = go.AddComponent<AudioSource>();
    AudioClip* tone = AudioClip::Load("many_voices");
    ASSERT_TRUE(tone->isPlaceholder());
    EXPECT_NEAR(tone->length(), AudioClip::PlaceholderSeconds("many_voices"), 1e-6);
    auto& quiet = AudioClip::Create("quiet", 22050 * 30, 1, 22050);
    // SDL_mixer starts with 8 channels, so 40 overlapping one-shots work only if more are
    // allocated on the way.
    for (int i = 0; i < 40; ++i) source.PlayOneShot(&quiet);
    EXPECT_GE(Mix_AllocateChannels(-1), 40);
    EXPECT_EQ(Mix_Playing(-1), 40);
    // No Step follows, so the channels have to halt within the destroy call itself.
    Object::DestroyImmediate(&go);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a destroyed source leaves nothing playing";
}

TEST(AudioDevice, ADestroyedClipStopsItsVoiceBeforeItsSoundIsFreed) {
    DeviceWorld world;
    ASSERT_TRUE(Audio::usingDevice());
    auto& source = GameObject::Create("S").AddComponent<AudioSource>();
    auto& clip = AudioClip::Create("seeked", 22050 * 30, 1, 22050);
    source.clip = &clip;
    // A looped voice does not end by itself, so the silence checked below can only come from the
    // clip's destruction.
    source.loop = true;
    source.Play();
    source.time(10.f);  // the device now plays a view into the clip's sound
    ASSERT_EQ(Mix_Playing(0), 1);
    Object::Destroy(&clip);
    world.Step();
    world.Step();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioDevice, AFileDecodesAndReportsTheLengthTheSilentBackendReports) {
    DeviceWorld world;
    ASSERT_TRUE(Audio::usingDevice());
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("tamsel-audio-device-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // 1.5 s of 16-bit mono silence at 8 kHz; the device runs at another rate.
        const int samples = 12000;
        // The stream closes at the end of this block, which puts the whole file on disk before
        // Load reads it.
        std::ofstream f(folder / "beep.wav", std::ios::binary);
        // Writes the low n bytes of v, lowest first: le(8000, 4) gives 40 1F 00 00.
        auto le = [&](uint32_t v, int n) {
            for (int i = 0; i < n; ++i) f.put(static_cast<char>(v >> (8 * i)));
        };
        f.write("RIFF", 4);
        // A RIFF size counts what follows the field: 36 header bytes and 24000 data bytes, 24036
        // in all.
        le(36 + samples * 2, 4);
        f.write("WAVEfmt ", 8);
        le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(16000, 4), le(2, 2), le(16, 2);
        f.write("data", 4);
        le(samples * 2, 4);
        for (int i = 0; i < samples; ++i) le(0, 2);
    }
    AudioClip::SetAudioFolder(folder.string());
    AudioClip* clip = AudioClip::Load("beep");
    EXPECT_FALSE(clip->isPlaceholder());
    // 12000 samples at the file's own 8000 Hz; counting at the device's rate would give another
    // length.
    EXPECT_NEAR(clip->length(), 1.5f, 1e-6f);
    auto& source = GameObject::Create("S").AddComponent<AudioSource>();
    source.clip = clip;
    source.Play();
    EXPECT_EQ(Mix_Playing(0), 1);
    AudioClip::SetAudioFolder({});
    std::filesystem::remove_all(folder);
}

TEST(AudioDevice, ADeviceThatCannotOpenFallsBackToSilentWithOneLine) {
    DeviceWorld world("no-such-audio-driver");
    EXPECT_FALSE(Audio::usingDevice());
    // Exactly one, so the failure is neither hidden nor repeated.
    EXPECT_EQ(Log::Count("Audio device could not be opened"), 1);
    auto& source = GameObject::Create("S").AddComponent<AudioSource>();
    source.clip = AudioClip::Load("fallback");
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "the silent backend keeps the same state";
}

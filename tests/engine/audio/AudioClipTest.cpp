#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {

void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// 16-bit PCM WAV of silence.
std::vector<uint8_t> Wav(int samples, int channels, int frequency) {
    auto le = [](std::vector<uint8_t>& b, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    uint32_t data = static_cast<uint32_t>(samples * channels * 2);
    std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
    le(b, 36 + data, 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    le(b, 16, 4);
    le(b, 1, 2);
    le(b, static_cast<uint32_t>(channels), 2);
    le(b, static_cast<uint32_t>(frequency), 4);
    le(b, static_cast<uint32_t>(frequency * channels * 2), 4);
    le(b, static_cast<uint32_t>(channels * 2), 2);
    le(b, 16, 2);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    le(b, data, 4);
    b.resize(b.size() + data, 0);
    return b;
}

}  // namespace

TEST(AudioClip, ANameWithNoFileGetsATonePlayedForItsLength) {
    TestWorld world;
    AudioClip::SetAudioFolder((world.dataDir() / "audio").string());
    AudioClip* clip = AudioClip::Load("voice_3_12");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "voice_3_12");
    EXPECT_TRUE(clip->isPlaceholder());
    EXPECT_GE(clip->length(), 0.3f);
    EXPECT_LE(clip->length(), 1.0f);
    EXPECT_NEAR(clip->length(), AudioClip::PlaceholderSeconds("voice_3_12"), 1e-6);
    EXPECT_TRUE(world.Logged("Audio clip 'voice_3_12' has no file in "));

    EXPECT_EQ(AudioClip::Load("voice_3_12"), clip) << "cached by name";
    EXPECT_EQ(Log::Count("Audio clip 'voice_3_12'"), 1) << "one info line per name";

    auto& source = world.CreateObject("S").AddComponent<AudioSource>();
    source.clip = clip;
    source.Play();
    world.RunUntilRealTime(clip->length() - 1.0 / 60);
    EXPECT_TRUE(source.isPlaying());
    world.RunUntilRealTime(clip->length());
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioClip, PlaceholderTonesDifferByName) {
    TestWorld world;
    const char* names[] = {"bgm_main", "btn_click", "voice_0_1", "voice_0_2", "coin", "page_turn", "win", "rain"};
    std::set<double> pitches, lengths;
    for (const char* n : names) {
        double pitch = AudioClip::PlaceholderPitch(n);
        EXPECT_GE(pitch, 329.0) << n;
        EXPECT_LE(pitch, 1245.0) << n;
        EXPECT_EQ(pitch, AudioClip::PlaceholderPitch(n)) << "stable for a name";
        pitches.insert(pitch);
        lengths.insert(AudioClip::Load(n)->lengthAsDouble());
    }
    EXPECT_GE(pitches.size(), 5u);
    EXPECT_GE(lengths.size(), 3u);
}

TEST(AudioClip, FilesGiveTheirLengthAndSubfoldersWork) {
    TestWorld world;
    auto folder = world.dataDir() / "audio";
    WriteFile(folder / "beep.wav", Wav(12000, 1, 8000));
    WriteFile(folder / "voice/en/line 1.wav", Wav(44100 / 4, 2, 44100));
    AudioClip::SetAudioFolder(folder.string());

    AudioClip* beep = AudioClip::Load("beep");
    EXPECT_FALSE(beep->isPlaceholder());
    EXPECT_NEAR(beep->length(), 1.5f, 1e-6f);
    EXPECT_EQ(beep->frequency(), 8000);
    AudioClip* line = AudioClip::Load("voice/en/line 1");
    EXPECT_FALSE(line->isPlaceholder());
    EXPECT_NEAR(line->length(), 0.25f, 1e-6f);
    EXPECT_EQ(line->channels(), 2);
    EXPECT_FALSE(world.Logged("has no file"));
}

TEST(AudioClip, AnUnreadableFileIsAnErrorAndPlaysTheTone) {
    TestWorld world;
    auto folder = world.dataDir() / "audio";
    WriteFile(folder / "broken.ogg", {'O', 'g', 'g', 'S', 0, 2, 0});
    WriteFile(folder / "noise.mp3", std::vector<uint8_t>(300, 0x5A));
    AudioClip::SetAudioFolder(folder.string());
    for (const char* name : {"broken", "noise"}) {
        AudioClip* clip = AudioClip::Load(name);
        EXPECT_TRUE(clip->isPlaceholder()) << name;
        EXPECT_TRUE(world.LoggedError(std::string("Audio clip '") + name + "' could not be read from ")) << name;
    }
}

TEST(AudioClip, NamesThatLeaveTheAudioFolderAreRefused) {
    TestWorld world;
    auto folder = world.dataDir() / "audio";
    WriteFile(world.dataDir() / "secret.wav", Wav(22050 * 3, 1, 22050));  // 3 s, beside the folder
    WriteFile(folder / "ok.wav", Wav(22050 * 2, 1, 22050));
    AudioClip::SetAudioFolder(folder.string());

    const std::string refused[] = {"../secret", "a/../../secret", (world.dataDir() / "secret").string(), "", "a\\b", "./ok", "ok/"};
    for (const auto& name : refused) {
        AudioClip* clip = AudioClip::Load(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(clip->isPlaceholder()) << name;
        EXPECT_TRUE(world.LoggedError("Audio clip name '" + name + "' is not a path inside the audio folder")) << name;
    }
    EXPECT_FALSE(AudioClip::Load("ok")->isPlaceholder());
}

TEST(AudioClip, MadeClipsAreNotCachedAndMayShareAName) {
    TestWorld world;
    AudioClip& a = AudioClip::Create("same", 22050, 1, 22050);
    AudioClip& b = AudioClip::Create("same", 44100, 2, 22050);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name, b.name);
    EXPECT_NEAR(b.length(), 2.f, 1e-6f);
    AudioClip& tone = AudioClip::CreateTone("la", 0.4, 440);
    EXPECT_NEAR(tone.length(), 0.4f, 1e-4f);
    EXPECT_NE(AudioClip::Load("same"), &a) << "loading by name never returns a made clip";
    EXPECT_THROW(AudioClip::Create("bad", -1, 1, 22050), std::invalid_argument);
}

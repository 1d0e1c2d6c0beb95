#include <gtest/gtest.h>

#include "content/foundation/AudioPlayerContent.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/AudioPlayer.h"
#include "game/foundation/LoadSceneManager.h"

using namespace engine;
using Okv::Audio::AudioPlayer;

namespace {

struct Fixture {
    TestWorld world;
    AudioPlayer* player;
    Fixture() {
        content::RegisterAudioPlayer();
        player = &AudioPlayer::Instance();
    }
    int idle() const { return static_cast<int>(player->listAvailableAud.size()); }
};

AudioClip& Clip(const std::string& name, double seconds) { return AudioClip::CreateTone(name, seconds, 440); }

}  // namespace

TEST(AudioPlayer, FlagsDecideWhatPlays) {
    struct Case {
        const char* name;
        bool stopAll, ignoreIfPlaying, canStack;
        int playingAfter;  // instances of "a" after a second play of it beside one "b"
        int bAfter;
        bool firstKept;  // the first "a" still plays (it is the one half a second in)
    };
    const Case cases[] = {
        {"replace", false, false, false, 1, 1, false},
        {"stack", false, false, true, 2, 1, true},
        {"ignore", false, true, false, 1, 1, true},
        {"ignore with stack", false, true, true, 1, 1, true},
        {"stop all", true, false, false, 1, 0, false},
        {"stop all with stack", true, false, true, 1, 0, false},
        // The channel is emptied before the playing test, so the clip plays again.
        {"stop all then ignore", true, true, false, 1, 0, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto& a = Clip("a", 5);
        auto& b = Clip("b", 5);
        f.player->PlaySound(&a);
        f.world.RunFrames(30);
        f.player->PlaySound(&b);
        f.player->PlaySound(&a, false, c.stopAll, {}, c.ignoreIfPlaying, c.canStack);
        int as = 0, bs = 0;
        bool kept = false;
        for (auto& e : f.player->listCurrentSound) {
            (e->NameClip() == "a" ? as : bs)++;
            kept = kept || (e->NameClip() == "a" && e->source->time() > 0.4f);
            EXPECT_TRUE(e->source->isPlaying()) << c.name;
        }
        for (auto& e : f.player->listAvailableAud) {
            EXPECT_FALSE(e->source->isPlaying()) << c.name;
            EXPECT_TRUE(e->NameClip().empty()) << c.name;
        }
        EXPECT_EQ(as, c.playingAfter) << c.name;
        EXPECT_EQ(bs, c.bAfter) << c.name;
        EXPECT_EQ(kept, c.firstKept) << c.name;
    }
}

TEST(AudioPlayer, ClipsWithOneNameCountAsOne) {
    Fixture f;
    auto& first = Clip("click", 5);
    auto& second = Clip("click", 5);
    f.player->PlaySound(&first);
    EXPECT_TRUE(f.player->CheckSoundPlay(&second));
    f.player->PlaySound(&second);
    f.player->PlaySound(&second);
    EXPECT_EQ(f.player->listCurrentSound.size(), 1u);
    // The new entry takes a source before the old one is stopped, so two sources take turns.
    EXPECT_EQ(f.idle(), 1);
    f.player->StopSound(&second);
    EXPECT_FALSE(f.player->CheckSoundPlay(&first));
    EXPECT_FALSE(f.player->CheckMusicPlay(&first)) << "channels are apart";
}

TEST(AudioPlayer, OneShotEndIsMeasuredInGameTime) {
    Fixture f;
    auto& clip = Clip("pop", 2);
    int done = 0;
    Time::timeScale = 0.5f;
    f.player->PlaySound(&clip, false, false, Action(&done, [&done] { ++done; }));
    f.world.RunUntilRealTime(3.9);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(f.player->listCurrentSound.size(), 1u);
    f.world.RunUntilRealTime(4.05);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(f.player->listCurrentSound.empty());
    EXPECT_EQ(f.idle(), 1);
}

TEST(AudioPlayer, StoppedOrIgnoredClipNeverReportsDone) {
    Fixture f;
    auto& clip = Clip("pop", 1);
    int done = 0;
    Action count(&done, [&done] { ++done; });
    f.player->PlaySound(&clip, false, false, count);
    f.player->PlaySound(&clip, false, false, count, true);  // ignored: already playing
    f.player->StopSound("pop");
    EXPECT_EQ(f.idle(), 1);
    f.world.RunUntilRealTime(2);
    EXPECT_EQ(done, 0);
    f.player->PlayMusic(&clip, true);
    f.world.RunUntilRealTime(5);
    EXPECT_TRUE(f.player->CheckMusicPlay(&clip)) << "a looping clip has no end";
}

TEST(AudioPlayer, VolumesGoToTheNamedMixerParameters) {
    Fixture f;
    f.player->ChangeSoundVol(-80);
    f.player->ChangeMusicVol(-10);
    float s = 1, m = 1;
    ASSERT_TRUE(f.player->audioMixer[0]->GetFloat("SoundVol", s));
    ASSERT_TRUE(f.player->audioMixer[1]->GetFloat("MusicVol", m));
    EXPECT_EQ(s, -80);
    EXPECT_EQ(m, -10);
    auto& clip = Clip("song", 10);
    f.player->PlayMusic(&clip, true);
    EXPECT_NEAR(f.player->listCurrentMusic[0]->source->EffectiveGain(), AudioMixer::DecibelsToGain(-10), 1e-4);
}

TEST(AudioPlayer, LivesUnderThePersistentRoot) {
    Fixture f;
    EXPECT_EQ(&AudioPlayer::Instance(), f.player);
    ASSERT_NE(f.player->transform().parent(), nullptr);
    EXPECT_EQ(f.player->transform().parent()->gameObject().name, "DDOL");
    EXPECT_NE(f.player->setting, nullptr);
}

// A template that makes no player leaves nothing of itself under the persistent root: the one
// "Audio player" there is the bare player that stands in.
TEST(AudioPlayer, ATemplateWithoutAPlayerLeavesNoCopyBehind) {
    TestWorld world;
    Resources::RegisterAsset<Okv::Audio::AudioSetting>("Audio setting");
    Resources::RegisterTemplate("Audio player", [](Transform* parent) -> GameObject& {
        auto& go = GameObject::Create("Audio player", parent);
        GameObject::Create("Speaker", &go.transform());
        return go;
    });
    auto& player = AudioPlayer::Instance();
    auto& root = player.transform().parent()->gameObject();
    int copies = 0;
    for (auto* child : root.transform().children())
        if (child->gameObject().name == "Audio player") ++copies;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(player.transform().childCount(), 0) << "the bare player, not the template's copy";
    EXPECT_TRUE(world.LoggedError("has no AudioPlayer"));
    auto& clip = Clip("pop", 1);
    player.PlaySound(&clip);
    EXPECT_TRUE(player.CheckSoundPlay(&clip));
}

// Leaving a scene through the scene loader stops what the settings' two flags name, and nothing
// else; a stopped sound never reports its end.
TEST(AudioPlayer, LeavingASceneStopsTheChannelsTheSettingsName) {
    const struct {
        bool stopSound, stopMusic;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (auto c : cases) {
        Fixture f;
        f.player->setting->isStopSoundOnLoadScene = c.stopSound;
        f.player->setting->isStopMusicOnLoadScene = c.stopMusic;
        auto& sound = Clip("step", 2);
        auto& song = Clip("song", 10);
        int soundDone = 0;
        f.player->PlaySound(&sound, false, false, Action(&soundDone, [&soundDone] { ++soundDone; }));
        f.player->PlayMusic(&song, true);
        Okv::Common::LoadSceneManager::BeforeExitScene.Invoke();

        const std::string what = std::string("sound ") + (c.stopSound ? "stops" : "plays") + ", music " +
                                 (c.stopMusic ? "stops" : "plays");
        EXPECT_EQ(f.player->CheckSoundPlay(&sound), !c.stopSound) << what;
        EXPECT_EQ(f.player->CheckMusicPlay(&song), !c.stopMusic) << what;
        EXPECT_EQ(f.idle(), int{c.stopSound} + int{c.stopMusic}) << what;
        for (auto& e : f.player->listAvailableAud) EXPECT_FALSE(e->source->isPlaying()) << what;
        f.world.RunUntilRealTime(3);
        EXPECT_EQ(soundDone, c.stopSound ? 0 : 1) << what;
        EXPECT_TRUE(f.player->CheckMusicPlay(&song) == !c.stopMusic) << what;
    }
}

/*
 * Checks when a source counts as playing and where its clip time stands, on a virtual clock in
 * place of a sound device. A test starts a source, runs the world to a chosen real time and reads
 * isPlaying and time, often one frame before an expected end and again on it. Frames are a 60th of
 * a second, so 1.9833 s is frame 119 and 2.0 s is frame 120. Audio::activeSources tells whether
 * the per-frame audio work has let go of sources that ended, stopped or were destroyed. The
 * listener's pause and volume are static state shared by all sources, and the last test checks
 * that a new engine resets them.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {

// A clip of exactly `seconds` (at 22050 Hz, so tenths of a second are whole sample counts).
AudioClip& ClipOf(double seconds, const char* name = "clip") {
    // Adding 0.5 makes the cast round to the nearest sample instead of cutting off: 0.1 s becomes
    // 2205 samples even if the product falls just below that.
    return AudioClip::Create(name, static_cast<int>(seconds * 22050 + 0.5), 1, 22050);
}

AudioSource& NewSource(TestWorld& world, const char* name = "Speaker") {
    return world.CreateObject(name).AddComponent<AudioSource>();
}

}  // namespace

TEST(AudioSource, PlaysForTheClipLengthOnRealTimeWhateverTheTimeScale) {
    const struct { float timeScale; } cases[] = {{1.f}, {0.5f}, {0.f}, {2.f}};
    for (auto c : cases) {
        TestWorld world;
        // Set after the world is built and before Play. A time scale of 0 stops game time
        // altogether, yet the clip must still end at 2 real seconds.
        Time::timeScale = c.timeScale;
        auto& source = NewSource(world);
        source.clip = &ClipOf(2.0);
        source.Play();
        EXPECT_TRUE(source.isPlaying()) << "at once, before any frame";

        // Once the clip has ended its time reads 0, not the clip's length.
        const struct { double at; bool playing; float time; } expected[] = {
            {0.5, true, 0.5f}, {1.9833, true, 1.9833f}, {2.0, false, 0.f}, {3.0, false, 0.f}};
        for (auto e : expected) {
            world.RunUntilRealTime(e.at);
            EXPECT_EQ(source.isPlaying(), e.playing) << "time scale " << c.timeScale << ", at " << e.at << " s";
            EXPECT_NEAR(source.time(), e.time, 0.001f) << "time scale " << c.timeScale << ", at " << e.at << " s";
        }
        EXPECT_EQ(Audio::activeSources(), 0) << "an ended source leaves the frame work";
    }
}

TEST(AudioSource, StartedMidRunItEndsOneLengthLaterAndPlayRestarts) {
    TestWorld world;
    auto& source = NewSource(world);
    source.clip = &ClipOf(0.5);
    world.RunUntilRealTime(1.0);
    source.Play();
    world.RunUntilRealTime(1.3);
    // The restart at 1.3 s moves the end to 1.8 s; had the second Play been ignored, the source
    // would have ended at 1.5 s.
    source.Play();  // from the start again
    EXPECT_NEAR(source.time(), 0.f, 1e-6f);
    world.RunUntilRealTime(1.7833);
    EXPECT_TRUE(source.isPlaying());
    world.RunUntilRealTime(1.8);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, LoopsKeepPlayingAndWrapTheirTime) {
    TestWorld world;
    auto& source = NewSource(world);
    source.clip = &ClipOf(0.5);
    source.loop = true;
    source.Play();
    world.RunUntilRealTime(10.25);
    EXPECT_TRUE(source.isPlaying());
    // 10.25 s is 20 full rounds of 0.5 s and half of the next.
    EXPECT_NEAR(source.time(), 0.25f, 0.001f);

    // Turned off, the loop finishes its current round and ends.
    source.loop = false;
    world.RunUntilRealTime(10.4833);
    EXPECT_TRUE(source.isPlaying());
    world.RunUntilRealTime(10.5);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, StopEndsEverythingAtOnce) {
    TestWorld world;
    auto& source = NewSource(world);
    source.clip = &ClipOf(1.0);
    source.loop = true;
    source.Play();
    source.PlayOneShot(&ClipOf(3.0, "shot"));
    world.RunUntilRealTime(0.2);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
    // Stop shows in isPlaying and time at once, but the list of active sources is read only after
    // a frame has run.
    world.Step();
    EXPECT_EQ(Audio::activeSources(), 0);
}

TEST(AudioSource, PauseHoldsTheTimeAndUnPauseGoesOn) {
    TestWorld world;
    auto& source = NewSource(world);
    source.clip = &ClipOf(0.5);
    source.Play();
    world.RunUntilRealTime(0.2);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // The long wait uses up none of the clip: 0.3 s were left at the pause, so after UnPause at
    // 5.0 s it ends at 5.3 s.
    world.RunUntilRealTime(5.0);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 0.001f) << "the time stands where it was paused";
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    world.RunUntilRealTime(5.2833);
    EXPECT_TRUE(source.isPlaying());
    world.RunUntilRealTime(5.3);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, OneShotsOverlapTheClipAndEachOther) {
    TestWorld world;
    auto& source = NewSource(world);
    source.clip = &ClipOf(0.5, "main");
    source.volume = 0.5f;
    source.Play();
    source.PlayOneShot(&ClipOf(1.0, "a"), 0.5f);
    source.PlayOneShot(&ClipOf(1.0, "a"));  // the same clip twice stacks
    // The 0.5 s clip is over while both 1 s one-shots still run, so isPlaying covers every voice
    // of the source but time only the clip's.
    world.RunUntilRealTime(0.6);
    EXPECT_TRUE(source.isPlaying()) << "the one-shots still play after the clip ended";
    EXPECT_EQ(source.time(), 0.f) << "time follows the clip, not the one-shots";
    world.RunUntilRealTime(1.0);
    EXPECT_FALSE(source.isPlaying());

    // A null clip gives a warning and starts no voice.
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(world.LoggedWarning("PlayOneShot was called with a null AudioClip."));
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    TestWorld world;
    auto& held = NewSource(world, "held");
    auto& free = NewSource(world, "free");
    free.ignoreListenerPause = true;
    held.clip = free.clip = &ClipOf(1.0);
    held.Play();
    free.Play();
    world.RunUntilRealTime(0.5);

    AudioListener::pause = true;
    world.RunUntilRealTime(2.0);
    // Unlike the source's own Pause, which makes isPlaying false, a listener pause leaves it true
    // while the time stands still.
    EXPECT_TRUE(held.isPlaying()) << "a listener pause does not stop the source";
    EXPECT_NEAR(held.time(), 0.5f, 0.001f);
    // The free source ran on through the pause and ended at 1.0 s.
    EXPECT_FALSE(free.isPlaying());

    held.PlayOneShot(&ClipOf(0.1, "tick"));  // started under the pause, it waits too
    world.RunUntilRealTime(3.0);
    EXPECT_NEAR(held.time(), 0.5f, 0.001f);

    // The held clip has 0.5 s left and the tick 0.1 s. Both run again from 3.0 s, so the clip is
    // the last to end, at 3.5 s.
    AudioListener::pause = false;
    world.RunUntilRealTime(3.4833);
    EXPECT_TRUE(held.isPlaying());
    world.RunUntilRealTime(3.5);
    EXPECT_FALSE(held.isPlaying()) << "ends half a second after the pause lifted";
}

TEST(AudioSource, DeactivatingDisablingOrDestroyingStops) {
    TestWorld world;
    auto& go = world.CreateObject("Speaker");
    auto& child = world.CreateObject("Child", &go.transform());
    auto& onRoot = go.AddComponent<AudioSource>();
    auto& onChild = child.AddComponent<AudioSource>();
    // Five seconds, and looped on the root, so that neither source can end by itself during the
    // test.
    onRoot.clip = onChild.clip = &ClipOf(5.0);
    onRoot.loop = true;

    onRoot.Play();
    onChild.Play();
    // No frame runs between SetActive and the checks, so the voices must stop within the call.
    go.SetActive(false);
    EXPECT_FALSE(onRoot.isPlaying());
    EXPECT_FALSE(onChild.isPlaying()) << "a child goes quiet with its parent";
    go.SetActive(true);
    EXPECT_FALSE(onRoot.isPlaying()) << "reactivating does not resume (playOnAwake is off)";

    onRoot.Play();
    onRoot.enabled = false;
    EXPECT_FALSE(onRoot.isPlaying());
    // Play on a disabled source is refused with a warning, and isPlaying stays false.
    onRoot.Play();
    EXPECT_TRUE(world.LoggedWarning("Can not play a disabled audio source"));
    EXPECT_FALSE(onRoot.isPlaying());

    onRoot.enabled = true;
    onRoot.Play();
    onChild.Play();
    // A Ref turns false once its object is destroyed, so it can be tested after the frames below,
    // where the plain reference must not be used.
    Ref<AudioSource> ref = &onRoot;
    Object::Destroy(&go);
    world.RunFrames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Audio::activeSources(), 0) << "no destroyed source stays in the audio frame work";
}

TEST(AudioSource, PlayOnAwakePlaysWhenEnabled) {
    TestWorld world;
    GameObject* made = nullptr;
    AudioSource* source = nullptr;
    {
        // Objects made in the scope wake when it closes. Without it the component would be enabled
        // before clip and playOnAwake are set and would have nothing to play.
        BuildScope scope;  // as a template sets fields before anything wakes
        made = &world.CreateObject("Music");
        source = &made->AddComponent<AudioSource>();
        source->clip = &ClipOf(1.0);
        source->playOnAwake = true;
    }
    EXPECT_TRUE(source->isPlaying());
    world.RunUntilRealTime(0.5);
    // Going inactive stops the voice at 0.5 s, and waking again starts a new one, so the time
    // reads 0 and not 0.5.
    made->SetActive(false);
    made->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "enabled again, it plays from the start";
    EXPECT_EQ(source->time(), 0.f);
}

TEST(AudioSource, AnotherClipOrADestroyedClipStopsTheVoice) {
    TestWorld world;
    auto& source = NewSource(world);
    auto& first = ClipOf(1.0, "first");
    source.clip = &first;
    source.Play();
    source.clip = &ClipOf(1.0, "second");
    EXPECT_FALSE(source.isPlaying()) << "assigning a clip stops the one playing";
    world.Step();
    EXPECT_EQ(Audio::activeSources(), 0);

    source.Play();
    // The clip playing now is the second one. Two frames let the destruction finish before the
    // source and the active list are checked.
    Object::Destroy(source.clip.get());
    world.RunFrames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Audio::activeSources(), 0);
}

TEST(AudioSource, PitchSpeedsTheClipTime) {
    TestWorld world;
    auto& source = NewSource(world);
    source.clip = &ClipOf(1.0);
    source.pitch = 2.f;
    source.Play();
    world.RunUntilRealTime(0.25);
    // 0.25 s of real time at pitch 2 covers 0.5 s of the clip.
    EXPECT_NEAR(source.time(), 0.5f, 0.001f);
    source.pitch = 0.5f;  // taken up at the next frame's start
    world.RunUntilRealTime(1.2333);
    // The slower pitch counts from 0.25 s on: 0.5 + 0.9833 * 0.5 = 0.9917. The remaining half of
    // the clip takes a full second, so the end falls at 1.25 s.
    EXPECT_NEAR(source.time(), 0.9917f, 0.001f);
    world.RunUntilRealTime(1.25);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, SettingTimeSeeks) {
    TestWorld world;
    auto& source = NewSource(world);
    source.clip = &ClipOf(1.0);
    source.Play();
    // The seek takes effect at once and leaves 0.25 s to play, which moves the end from 1.0 s to
    // 0.25 s.
    source.time(0.75f);
    EXPECT_NEAR(source.time(), 0.75f, 1e-6f);
    world.RunUntilRealTime(0.2333);
    EXPECT_TRUE(source.isPlaying());
    world.RunUntilRealTime(0.25);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, EachEngineStartsWithFreshAudioState) {
    {
        TestWorld world;
        auto& source = NewSource(world);
        source.clip = AudioClip::Load("jingle");
        source.loop = true;
        source.Play();
        // The static listener state is left changed on purpose, so the next engine has something
        // to reset.
        AudioListener::pause = true;
        AudioListener::volume = 0.1f;
        world.Step();
        // A source held by the listener's pause still counts as active.
        EXPECT_EQ(Audio::activeSources(), 1);
    }
    // The first world is gone by the end of the block above, so the two engines never exist
    // together.
    TestWorld world;
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(AudioListener::volume, 1.f);
    EXPECT_EQ(Audio::activeSources(), 0);
    // A clip kept from the first engine would be returned without a new line, so the one line
    // counted below shows that the name was looked up afresh.
    AudioClip::Load("jingle");
    EXPECT_EQ(Log::Count("Audio clip 'jingle' has no file"), 1) << "the new engine has its own clip cache";
}

#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace engine {

// The listener's global switches: `pause` holds every source that does not ignore it (their
// time stands still and they stay "playing"); `volume` scales everything heard.
class AudioListener {
public:
    static inline bool pause = false;
    static inline float volume = 1.f;
};

// Plays clips on its object. Playback runs on real (unscaled) time, as a sound device does: a
// game at half speed still hears a 2 s clip end after 2 s. Starting, pausing and stopping take
// effect at once; changes to `pitch`, `loop` and the listener's pause are taken up at the start of
// the next frame, before the clocks move, so timing stays exact. A source stops when its object is
// deactivated or destroyed, or its component disabled.
class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;           // assigning another clip stops the one playing
    Ref<AudioMixerGroup> outputAudioMixerGroup;  // null: straight to the listener
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;      // plays `clip` whenever the source becomes enabled
    bool ignoreListenerPause = false;
    float volume = 1.f;            // 0..1
    float pitch = 1.f;             // speed of time through the clip (not of the device's sound)

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever else plays on this source, at `volumeScale` of its volume; it
    // never loops and ends with Stop.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.f);

    // True while the clip or a one-shot plays (also while paused by the listener; not after Pause).
    bool isPlaying() const;
    // Seconds into the clip that Play started (held while paused), 0 when no clip plays.
    float time() const;
    void time(float seconds);
    // Gain the device gets: volume, mute, the output group's mixer levels and the listener's volume.
    float EffectiveGain() const;

    ~AudioSource() override;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    friend class AudioModule;
    struct Voice {
        Ref<AudioClip> clip;
        double length = 0;
        float volumeScale = 1.f;
        double pos = 0;     // seconds into the clip at `mark`
        double mark = 0;    // real time of the last rebase
        double rate = 1;    // seconds of clip per second of real time; 0 while paused
        bool loop = false;
        bool restartOnWrap = false;  // the device plays a tail without looping; loop it at the wrap
        int channel = -1;
        float sentGain = -1.f;
        bool sentPaused = false;
    };

    double EffectiveRate() const;
    static double Position(const Voice& v, double now);
    static bool Ended(const Voice& v, double now);
    void Rebase(Voice& v, double now) const;
    void StartVoice(Voice& v, AudioClip& c, double offset, bool loopIt, float scale);
    void ReleaseVoice(Voice& v);
    void StopAll();
    void ApplyRate(double now);
    bool HasVoices() const { return hasMain_ || !oneShots_.empty(); }
    // Frame hooks, called by the module for sources that hold voices.
    void SyncBeforeClock(double now);
    void SyncAfterFrame(double now);

    Voice main_;
    bool hasMain_ = false;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    bool registered_ = false;
};

}  // namespace engine

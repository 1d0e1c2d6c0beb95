/*
 * Works out playback positions from real time and makes the backend's channels follow. A voice
 * stores a position, the moment it was taken and a rate, so its later position is plain
 * arithmetic; before the rate or the loop flag changes, Rebase must fold the elapsed time into the
 * position. Play and PlayOneShot create voices and register the source with the module, whose
 * frame hooks then take up changed settings and retire ended voices. The device is not asked where
 * it is, so a voice without a channel still runs and ends on time.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr double kEndSlack = 1e-7;  // seconds: sums of frame steps land a hair short of a length

double Now() { return Time::unscaledTimeAsDouble(); }

}  // namespace

double AudioSource::EffectiveRate() const {
    if (paused_ || (AudioListener::pause && !ignoreListenerPause)) return 0;
    // A zero, negative or non-finite pitch yields 0, the same as a pause, which keeps positions
    // finite and moving forward.
    return pitch > 0 && std::isfinite(pitch) ? pitch : 0;
}

// With pos 1.5 taken at mark 10 and rate 2, the position at 10.25 is 2.0. The result is neither
// wrapped nor clamped; callers do that where they need it.
double AudioSource::Position(const Voice& v, double now) { return v.pos + (now - v.mark) * v.rate; }

bool AudioSource::Ended(const Voice& v, double now) {
    if (!v.clip || v.length <= 0) return true;
    // The slack lets a 2 s clip end at 1.99999999 instead of lasting one more frame.
    return !v.loop && Position(v, now) >= v.length - kEndSlack;
}

void AudioSource::Rebase(Voice& v, double now) const {
    double p = Position(v, now);
    v.mark = now;
    if (v.loop && v.length > 0 && p >= v.length - kEndSlack) {
        // In a 2 s clip 4.5 becomes 0.5, so a frame spanning several loops is covered. A remainder
        // within the slack of the end, such as 1.99999995, becomes 0, or the next call would take
        // the same wrap again.
        p = std::fmod(p, v.length);
        if (p >= v.length - kEndSlack) p = 0;
        if (v.restartOnWrap && v.channel >= 0 && v.clip) {
            // The device played only the tail after a seek or a late switch to looping; loop it whole now.
            if (auto* m = AudioModule::Current()) {
                m->backend().StopVoice(v.channel);
                // Offset 0, since any later start would again be a tail that cannot loop. When
                // ApplyRate is the caller, v.rate is still the old rate here, so the new channel
                // matches sentPaused and ApplyRate can send the change afterwards.
                v.channel = m->backend().StartVoice(*v.clip, 0, true, v.sentGain, v.rate == 0);
            }
            v.restartOnWrap = false;
        }
    }
    v.pos = std::max(0.0, p);
}

float AudioSource::EffectiveGain() const {
    if (mute) return 0.f;
    float g = std::clamp(volume, 0.f, 1.f);
    if (auto* group = outputAudioMixerGroup.get()) g *= group->gain();
    g *= std::clamp(AudioListener::volume, 0.f, 1.f);
    // Mixer levels above 0 dB give gains over 1, so the upper clamp waits for the whole product:
    // volume 0.8 with a group at +6 dB (about 2) is 1.6, and a listener volume of 0.5 brings it to
    // 0.8. A NaN from any factor ends as silence.
    return std::isfinite(g) ? std::clamp(g, 0.f, 1.f) : 0.f;
}

void AudioSource::StartVoice(Voice& v, AudioClip& c, double offset, bool loopIt, float scale) {
    AudioModule* m = AudioModule::Current();
    // Overwrites the channel number, so a voice that still holds a channel must go through
    // ReleaseVoice first.
    v = Voice{};
    v.clip = &c;
    v.length = c.lengthAsDouble();
    v.volumeScale = scale;
    v.pos = offset;
    v.mark = Now();
    v.rate = EffectiveRate();
    v.loop = loopIt;
    v.sentGain = std::clamp(EffectiveGain() * scale, 0.f, 1.f);
    v.sentPaused = v.rate == 0;
    if (m) v.channel = m->backend().StartVoice(c, offset, loopIt, v.sentGain, v.sentPaused);
    v.restartOnWrap = loopIt && offset > 0;
}

// Leaves a voice that Ended reports as over; clearing hasMain_ or dropping the one-shot is up to
// the caller.
void AudioSource::ReleaseVoice(Voice& v) {
    if (v.channel >= 0)
        if (auto* m = AudioModule::Current()) m->backend().StopVoice(v.channel);
    v.channel = -1;
    v.clip = nullptr;
}

void AudioSource::StopAll() {
    if (hasMain_) ReleaseVoice(main_);
    hasMain_ = false;
    for (auto& v : oneShots_) ReleaseVoice(v);
    oneShots_.clear();
    if (auto* m = AudioModule::Current()) m->RemoveActive(this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    AudioModule* m = AudioModule::Ensure();
    if (!m) return;
    // Play also lifts an earlier Pause, so one-shots held by it resume through ApplyRate even when
    // `clip` is null.
    paused_ = false;
    ApplyRate(Now());
    if (hasMain_) ReleaseVoice(main_);
    hasMain_ = false;
    if (AudioClip* c = clip.get()) {
        StartVoice(main_, *c, 0, loop, 1.f);
        hasMain_ = true;
    }
    if (HasVoices()) m->AddActive(this);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (IsNull(oneShot)) {
        Log::Warning("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    AudioModule* m = AudioModule::Ensure();
    if (!m) return;
    // Unlike Play, this leaves paused_ alone: a one-shot begun during a Pause starts at rate 0 and
    // waits for UnPause or Play.
    oneShots_.emplace_back();
    StartVoice(oneShots_.back(), *oneShot, 0, false, std::max(0.f, volumeScale));
    m->AddActive(this);
}

void AudioSource::Stop() {
    StopAll();
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    ApplyRate(Now());
}

void AudioSource::UnPause() {
    paused_ = false;
    ApplyRate(Now());
}

void AudioSource::ApplyRate(double now) {
    double r = EffectiveRate();
    auto apply = [&](Voice& v) {
        if (v.rate != r) {
            // Must come before the new rate is stored. After 1 s at rate 1, a switch to 2 has to
            // keep position 1; the other order would count that second at double speed.
            Rebase(v, now);
            v.rate = r;
        }
        bool stillness = r == 0;
        // The device knows only held or running, so going from pitch 1 to 2 sends nothing.
        if (v.channel >= 0 && stillness != v.sentPaused)
            if (auto* m = AudioModule::Current()) m->backend().PauseVoice(v.channel, stillness);
        v.sentPaused = stillness;
    };
    if (hasMain_) apply(main_);
    for (auto& v : oneShots_) apply(v);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    double now = Now();
    // Comparing the clips makes a reassigned `clip` read as stopped at once, though
    // SyncBeforeClock releases the voice later.
    if (hasMain_ && main_.clip.get() == clip.get() && !Ended(main_, now)) return true;
    for (auto& v : oneShots_)
        if (!Ended(v, now)) return true;
    return false;
}

float AudioSource::time() const {
    double now = Now();
    if (!hasMain_ || main_.clip.get() != clip.get() || Ended(main_, now)) return 0.f;
    double p = Position(main_, now);
    // Between rebases a looping position may run past the length: 2.3 in a 2 s clip reads as 0.3.
    if (main_.loop && main_.length > 0) p = std::fmod(p, main_.length);
    return static_cast<float>(std::clamp(p, 0.0, main_.length));
}

void AudioSource::time(float seconds) {
    if (!hasMain_ || !main_.clip || main_.clip.get() != clip.get()) return;
    double now = Now();
    double t = std::clamp(static_cast<double>(std::isfinite(seconds) ? seconds : 0.f), 0.0, main_.length);
    main_.pos = t;
    main_.mark = now;
    if (main_.channel >= 0)
        if (auto* m = AudioModule::Current()) {
            m->backend().StopVoice(main_.channel);
            main_.channel = m->backend().StartVoice(*main_.clip, t, main_.loop, main_.sentGain, main_.sentPaused);
        }
    main_.restartOnWrap = main_.loop && t > 0;
}

void AudioSource::SyncBeforeClock(double now) {
    if (hasMain_ && main_.clip.get() != clip.get()) {
        ReleaseVoice(main_);
        hasMain_ = false;
    }
    if (hasMain_ && main_.loop != loop && !Ended(main_, now)) {
        // Wraps while the old flag still holds. With looping switched off at a raw position of 2.3
        // in a 2 s clip, the voice must first drop to 0.3, or it would count as ended. The device
        // goes on looping then, until the voice's end stops the channel.
        Rebase(main_, now);
        main_.loop = loop;
        // Switched on, the device still plays the clip once; loop it at the wrap.
        if (loop) main_.restartOnWrap = true;
    }
    ApplyRate(now);
}

void AudioSource::SyncAfterFrame(double now) {
    auto update = [&](Voice& v) {
        if (v.loop) Rebase(v, now);
        float g = std::clamp(EffectiveGain() * v.volumeScale, 0.f, 1.f);
        if (v.channel >= 0 && std::fabs(g - v.sentGain) > 1e-4f)
            if (auto* m = AudioModule::Current()) m->backend().SetVoiceGain(v.channel, g);
        v.sentGain = g;
    };
    if (hasMain_) {
        if (Ended(main_, now)) {
            ReleaseVoice(main_);
            hasMain_ = false;
        } else {
            update(main_);
        }
    }
    // Moves the live one-shots down in order: if B of A, B, C has ended, C goes to index 1 and the
    // vector is cut to 2.
    size_t w = 0;
    for (size_t i = 0; i < oneShots_.size(); ++i) {
        Voice& v = oneShots_[i];
        if (Ended(v, now)) {
            ReleaseVoice(v);
            continue;
        }
        update(v);
        if (w != i) oneShots_[w] = std::move(v);
        ++w;
    }
    oneShots_.resize(w);
    if (!HasVoices())
        if (auto* m = AudioModule::Current()) m->RemoveActive(this);
}

void AudioSource::OnEngineEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnEngineDisable() { Stop(); }

AudioSource::~AudioSource() {
    // The module keeps plain pointers to its active sources, so a source has to leave that list
    // before it is gone.
    if (registered_ || HasVoices()) StopAll();
}

}  // namespace engine

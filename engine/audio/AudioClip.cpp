#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/audio/AudioModule.h"

namespace engine {
namespace {

uint32_t NameHash(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a: stable across runs and platforms
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

AudioModule& Module() {
    auto* m = AudioModule::Ensure();
    if (!m) throw std::logic_error("Audio clips cannot be made while the engine shuts down.");
    return *m;
}

}  // namespace

double AudioClip::PlaceholderSeconds(const std::string& name) { return 0.3 + (NameHash(name) % 8) * 0.1; }

double AudioClip::PlaceholderPitch(const std::string& name) {
    // Two octaves of semitones from E4, so neighbouring names sound apart.
    int step = static_cast<int>((NameHash(name) >> 8) % 24);
    return std::round(329.63 * std::pow(2.0, step / 12.0));
}

AudioClip* AudioClip::Load(const std::string& name) {
    auto* m = AudioModule::Ensure();
    return m ? m->LoadClip(name) : nullptr;
}

AudioClip& AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 0 || channels <= 0 || frequency <= 0)
        throw std::invalid_argument("AudioClip::Create needs a sample count of 0 or more and positive channels and frequency.");
    AudioModule& m = Module();
    AudioClip& clip = m.NewClip(std::move(name));
    m.backend().LoadSilence(clip, lengthSamples, channels, frequency);
    return clip;
}

AudioClip& AudioClip::CreateTone(std::string name, double seconds, double pitchHz) {
    if (!(seconds >= 0) || !(pitchHz > 0)) throw std::invalid_argument("AudioClip::CreateTone needs a length of 0 or more and a positive pitch.");
    constexpr int kRate = 22050;
    AudioModule& m = Module();
    AudioClip& clip = m.NewClip(std::move(name));
    m.backend().LoadTone(clip, static_cast<int>(std::lround(std::min(seconds, 3600.0) * kRate)), kRate, pitchHz);
    return clip;
}

AudioClip::~AudioClip() {
    if (auto* m = AudioModule::Current()) m->ForgetClip(this);
}

}  // namespace engine

#pragma once
#include <string>

#include "engine/core/Resources.h"

namespace engine {

// A piece of sound with a name and a length. Clips loaded by name come from the audio folder
// (<name>.ogg, .wav or .mp3); a name with no file gets a short generated tone so that every sound
// the content names can play before real audio exists. Clips live as long as the engine.
class AudioClip : public Asset {
public:
    // The clip named `name`, cached by name: the file when there is one, else a generated tone of
    // 0.3 to 1 s at a pitch derived from the name (one info line logged). Never null while an
    // engine exists. Names are relative paths inside the audio folder; one that climbs out of it
    // is refused with an error and gets the tone.
    static AudioClip* Load(const std::string& name);
    // A fresh clip of silence (not cached; two clips may share a name).
    static AudioClip& Create(std::string name, int lengthSamples, int channels, int frequency);
    // A fresh clip holding a sine tone (not cached).
    static AudioClip& CreateTone(std::string name, double seconds, double pitchHz);

    // The folder `Load` reads; defaults to the content's audio/ folder. Changing it empties the cache.
    static void SetAudioFolder(std::string folder);
    static std::string AudioFolder();

    // The tone a name with no file gets.
    static double PlaceholderSeconds(const std::string& name);
    static double PlaceholderPitch(const std::string& name);

    float length() const { return static_cast<float>(seconds_); }
    double lengthAsDouble() const { return seconds_; }
    int samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    bool isPlaceholder() const { return placeholder_; }

    ~AudioClip() override;

private:
    friend class Resources;
    friend class AudioBackend;
    friend class AudioModule;
    AudioClip() = default;

    double seconds_ = 0;
    int samples_ = 0;
    int frequency_ = 44100;
    int channels_ = 1;
    bool placeholder_ = false;
    void* chunk_ = nullptr;  // the device backend's decoded sound, null on the silent backend
};

}  // namespace engine

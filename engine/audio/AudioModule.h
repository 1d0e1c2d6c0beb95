#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

// Where sound goes: the SDL_mixer device or nowhere. Clips get their length (and, on the device,
// their decoded sound) from the backend; voices are the device's channels.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool usesDevice() const = 0;
    // Reads a file into the clip; false with a reason when it cannot be read.
    virtual bool LoadFile(AudioClip& clip, const std::filesystem::path& file, std::string& error) = 0;
    virtual void LoadTone(AudioClip& clip, int samples, int frequency, double pitchHz) = 0;
    virtual void LoadSilence(AudioClip& clip, int samples, int channels, int frequency) = 0;
    virtual void FreeClip(AudioClip& clip) = 0;
    // Starts the clip `offset` seconds in; returns the voice's channel, or -1 when it is not heard.
    // Started past its beginning, a looping clip plays its tail once; its source restarts it at
    // the wrap.
    virtual int StartVoice(AudioClip& clip, double offset, bool loop, float gain, bool paused) = 0;
    virtual void StopVoice(int channel) = 0;
    virtual void PauseVoice(int channel, bool paused) = 0;
    virtual void SetVoiceGain(int channel, float gain) = 0;

protected:
    static void SetLength(AudioClip& clip, long long samples, int frequency, int channels);
    static void*& Data(AudioClip& clip) { return clip.chunk_; }
};

std::unique_ptr<AudioBackend> MakeSilentAudioBackend();
// Null (with one warning logged) when the device cannot be opened.
std::unique_ptr<AudioBackend> OpenSdlAudioBackend();

// The audio state of the running engine: backend, clip cache and the sources that hold voices.
// Made on first use for each engine and closed when that engine shuts down.
class AudioModule {
public:
    // Null when no engine runs or while it shuts down.
    static AudioModule* Current();
    // The module of the running engine, opened on first use; null while the engine shuts down;
    // throws when no engine runs.
    static AudioModule* Ensure();

    AudioBackend& backend() { return *backend_; }
    AudioClip* LoadClip(const std::string& name);
    AudioClip& NewClip(std::string name);
    void ForgetClip(AudioClip* clip);
    void ClearCache() { cache_.clear(); }

    void AddActive(AudioSource* s);
    void RemoveActive(AudioSource* s);
    size_t activeCount() const { return active_.size(); }

    std::string folder;

private:
    AudioModule();
    static void OnShutdown();
    static void OnBeforeClock();
    static void OnAfterFrame();
    void Close();

    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, Ref<AudioClip>> cache_;
    std::vector<AudioClip*> clips_;
    std::vector<AudioSource*> active_;
    std::vector<AudioSource*> scratch_;
};

// Whether a clip name is a safe relative path inside the audio folder.
bool IsSafeAudioName(const std::string& name);

}  // namespace engine

#include <vector>

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioModule.h"

namespace engine {
namespace {

// Keeps lengths only: nothing is decoded and no voice is heard; sources keep their own time.
class SilentAudioBackend final : public AudioBackend {
public:
    bool usesDevice() const override { return false; }

    bool LoadFile(AudioClip& clip, const std::filesystem::path& file, std::string& error) override {
        std::vector<uint8_t> bytes;
        AudioFileInfo info;
        if (!ReadFileBytes(file, bytes, error) || !ReadAudioInfo(bytes, info, error)) return false;
        SetLength(clip, info.samples, info.frequency, info.channels);
        return true;
    }
    void LoadTone(AudioClip& clip, int samples, int frequency, double) override {
        SetLength(clip, samples, frequency, 1);
    }
    void LoadSilence(AudioClip& clip, int samples, int channels, int frequency) override {
        SetLength(clip, samples, frequency, channels);
    }
    void FreeClip(AudioClip&) override {}
    int StartVoice(AudioClip&, double, bool, float, bool) override { return -1; }
    void StopVoice(int) override {}
    void PauseVoice(int, bool) override {}
    void SetVoiceGain(int, float) override {}
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

}  // namespace engine

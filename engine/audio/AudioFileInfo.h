#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What the silent backend needs of an audio file without decoding it: its length.
// SDL_mixer is no substitute: its music length matches these for WAV and Ogg but leaves out an
// MP3's encoder delay and padding, it gives no sample rate or channel count, and it needs an
// open (if dummy) audio device.
struct AudioFileInfo {
    long long samples = 0;  // per channel
    int frequency = 0;
    int channels = 0;
    double seconds() const { return frequency > 0 ? static_cast<double>(samples) / frequency : 0.0; }
};

// Each reads one container from memory; false with a reason when the bytes are not a readable
// file of that kind. They never read past the end of `bytes`.
bool ReadWavInfo(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error);
bool ReadOggInfo(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error);
bool ReadMp3Info(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error);
// By the file's first bytes (RIFF, OggS, ID3 or an MPEG frame).
bool ReadAudioInfo(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error);
// The whole file, refused above `maxBytes`.
bool ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& error,
                   size_t maxBytes = size_t{256} << 20);

}  // namespace engine

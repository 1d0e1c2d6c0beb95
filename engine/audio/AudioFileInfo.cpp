#include "engine/audio/AudioFileInfo.h"

#include <SDL.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }
bool Starts(std::span<const uint8_t> b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

struct Mp3Frame {
    int length = 0;
    int samples = 0;
    int frequency = 0;
    int channels = 0;
    int sideInfo = 0;
};

// One MPEG audio frame header at `p` (four bytes); false when it is not a valid one.
bool ParseMp3Header(const uint8_t* p, Mp3Frame& f) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    int version = (p[1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
    int layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    int bitrateIndex = p[2] >> 4;
    int rateIndex = (p[2] >> 2) & 3;
    int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    static const int kBitrates[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // 1, I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // 2 and 2.5, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};         // 2 and 2.5, II and III
    bool v1 = version == 3;
    int row = v1 ? (3 - layer) : (layer == 3 ? 3 : 4);
    int bitrate = kBitrates[row][bitrateIndex] * 1000;
    f.frequency = kRates[v1 ? 0 : (version == 2 ? 1 : 2)][rateIndex];
    f.channels = (p[3] >> 6) == 3 ? 1 : 2;
    if (layer == 3) {
        f.samples = 384;
        f.length = (12 * bitrate / f.frequency + padding) * 4;
    } else if (layer == 2 || v1) {
        f.samples = 1152;
        f.length = 144 * bitrate / f.frequency + padding;
    } else {
        f.samples = 576;
        f.length = 72 * bitrate / f.frequency + padding;
    }
    if (layer == 1) f.sideInfo = v1 ? (f.channels == 1 ? 17 : 32) : (f.channels == 1 ? 9 : 17);
    return f.length >= 4;
}

}  // namespace

bool ReadWavInfo(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    SDL_FreeWAV(buffer);
    int frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (frameBytes <= 0 || spec.freq <= 0) {
        error = "the WAV header has no sample format";
        return false;
    }
    info.frequency = spec.freq;
    info.channels = spec.channels;
    info.samples = length / static_cast<Uint32>(frameBytes);
    return true;
}

bool ReadOggInfo(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error) {
    size_t at = 0;
    bool first = true;
    uint32_t serial = 0;
    uint64_t preSkip = 0;
    bool haveGranule = false;
    uint64_t lastGranule = 0;
    while (at + 27 <= bytes.size()) {
        if (!Starts(bytes, at, "OggS")) {
            if (first) break;
            ++at;  // damaged stretch: look for the next page
            continue;
        }
        const uint8_t* h = bytes.data() + at;
        size_t segments = h[26];
        if (at + 27 + segments > bytes.size()) break;
        size_t bodyLength = 0;
        for (size_t i = 0; i < segments; ++i) bodyLength += h[27 + i];
        size_t body = at + 27 + segments;
        if (body + bodyLength > bytes.size()) break;  // a cut-off last page
        uint64_t granule = Le64(h + 6);
        uint32_t pageSerial = Le32(h + 14);
        if (first) {
            first = false;
            serial = pageSerial;
            auto packet = bytes.subspan(body, bodyLength);
            if (packet.size() >= 16 && packet[0] == 1 && Starts(packet, 1, "vorbis")) {
                info.channels = packet[11];
                info.frequency = static_cast<int>(Le32(packet.data() + 12));
            } else if (packet.size() >= 19 && Starts(packet, 0, "OpusHead")) {
                info.channels = packet[9];
                preSkip = packet[10] | (packet[11] << 8);
                info.frequency = 48000;  // Opus positions count at 48 kHz whatever the input rate
            } else {
                error = "the Ogg stream is neither Vorbis nor Opus";
                return false;
            }
        }
        if (pageSerial == serial && granule != ~0ull) {
            haveGranule = true;
            lastGranule = granule;
        }
        at = body + bodyLength;
    }
    if (first) {
        error = "no Ogg page";
        return false;
    }
    if (info.frequency <= 0 || info.frequency > 1000000 || info.channels <= 0) {
        error = "the Ogg stream header has no sample rate";
        return false;
    }
    if (!haveGranule) {
        error = "the Ogg stream has no position";
        return false;
    }
    if (lastGranule > static_cast<uint64_t>(LLONG_MAX)) lastGranule = 0;
    info.samples = lastGranule > preSkip ? static_cast<long long>(lastGranule - preSkip) : 0;
    return true;
}

bool ReadMp3Info(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error) {
    size_t at = 0;
    if (bytes.size() >= 10 && Starts(bytes, 0, "ID3")) {
        size_t size = ((bytes[6] & 0x7F) << 21) | ((bytes[7] & 0x7F) << 14) | ((bytes[8] & 0x7F) << 7) | (bytes[9] & 0x7F);
        at = 10 + size + ((bytes[5] & 0x10) ? 10 : 0);
    }
    long long samples = 0;
    int frames = 0;
    Mp3Frame f;
    while (at + 4 <= bytes.size()) {
        if (ParseMp3Header(bytes.data() + at, f) && at + static_cast<size_t>(f.length) <= bytes.size() &&
            (frames == 0 || f.frequency == info.frequency)) {
            // A first frame that holds a VBR tag ("Xing", "Info", "VBRI") carries no sound.
            bool tag = frames == 0 && (Starts(bytes, at + 4 + static_cast<size_t>(f.sideInfo), "Xing") ||
                                       Starts(bytes, at + 4 + static_cast<size_t>(f.sideInfo), "Info") ||
                                       Starts(bytes, at + 36, "VBRI"));
            if (frames == 0) {
                info.frequency = f.frequency;
                info.channels = f.channels;
            }
            ++frames;
            if (!tag) samples += f.samples;
            at += static_cast<size_t>(f.length);
            continue;
        }
        if (bytes.size() - at == 128 && Starts(bytes, at, "TAG")) break;
        ++at;
    }
    if (frames == 0) {
        error = "no MPEG audio frame";
        return false;
    }
    info.samples = samples;
    return true;
}

bool ReadAudioInfo(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error) {
    if (Starts(bytes, 0, "RIFF")) return ReadWavInfo(bytes, info, error);
    if (Starts(bytes, 0, "OggS")) return ReadOggInfo(bytes, info, error);
    if (Starts(bytes, 0, "ID3") || (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0))
        return ReadMp3Info(bytes, info, error);
    error = "not a WAV, Ogg or MP3 file";
    return false;
}

}  // namespace engine

namespace engine {

bool ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& error,
                   size_t maxBytes) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (size > maxBytes) {
        error = "the file is too large";
        return false;
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(got);
    return true;
}

}  // namespace engine

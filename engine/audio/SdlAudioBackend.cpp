/*
 * Plays voices through SDL_mixer, with one slot per mixer channel to record its use. Loading
 * stores a decoded Mix_Chunk in the clip's data pointer; StartVoice takes a free slot, plays the
 * chunk or a view of its tail, and returns the channel number that later calls use until StopVoice
 * gives the slot back. A view points into the chunk's own buffer, so channels must be halted
 * before the sound under them is freed. Open has to succeed first, since it reads the device's
 * format and sizes the slot table.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 512;

void PutLe16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Writes the low byte first on any host, as WAV requires: 44100 (0xAC44) becomes 44 AC 00 00. The
// buffer must already reach at + 4 bytes.
void PutLe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// A 16-bit PCM WAV image in memory, which the mixer converts to the device's format on load.
std::vector<uint8_t> WavImage(const std::vector<int16_t>& samples, int channels, int frequency) {
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b(44 + dataBytes);
    std::memcpy(&b[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8, plus the data.
    PutLe32(b, 4, 36 + dataBytes);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    // The format block: 16 bytes long, tag 1 for PCM, then channels, rate, bytes per second, bytes
    // per frame and bits per sample. Mono at 22050 Hz gives 44100 bytes per second and 2 per
    // frame.
    PutLe32(b, 16, 16);
    PutLe16(b, 20, 1);
    PutLe16(b, 22, static_cast<uint16_t>(channels));
    PutLe32(b, 24, static_cast<uint32_t>(frequency));
    PutLe32(b, 28, static_cast<uint32_t>(frequency * channels * 2));
    PutLe16(b, 32, static_cast<uint16_t>(channels * 2));
    PutLe16(b, 34, 16);
    std::memcpy(&b[36], "data", 4);
    PutLe32(b, 40, dataBytes);
    for (size_t i = 0; i < samples.size(); ++i) PutLe16(b, 44 + 2 * i, static_cast<uint16_t>(samples[i]));
    return b;
}

class SdlAudioBackend final : public AudioBackend {
public:
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::WarningF("Audio device could not be opened ({}); sound is silent.", SDL_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
            Log::WarningF("Audio device could not be opened ({}); sound is silent.", Mix_GetError());
            // Undoes the steps so far; open_ stays false, so the destructor does not undo them a
            // second time.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Uint16 format = 0;
        // Reads back what the device really runs at, because decoded chunks are in that format and
        // seeking counts in its bytes. 16-bit stereo gives 2 * (16 / 8) = 4 bytes per frame.
        Mix_QuerySpec(&frequency_, &format, &deviceChannels_);
        frameBytes_ = deviceChannels_ * (SDL_AUDIO_BITSIZE(format) / 8);
        Mix_AllocateChannels(kFirstChannels);
        slots_.assign(kFirstChannels, Slot{});
        open_ = true;
        return true;
    }

    ~SdlAudioBackend() override {
        if (!open_) return;
        // Halting comes first, since playing channels read from the views freed next. The clips'
        // own chunks are not freed here; AudioModule::Close passes them to FreeClip before it
        // drops the backend.
        Mix_HaltChannel(-1);
        for (auto& s : slots_)
            if (s.view) Mix_FreeChunk(s.view);
        slots_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool usesDevice() const override { return true; }

    bool LoadFile(AudioClip& clip, const std::filesystem::path& file, std::string& error) override {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            error = Mix_GetError();
            return false;
        }
        Data(clip) = chunk;
        // The file's own header gives the same length the silent backend reports; the decoded
        // sound's size serves for formats the header reader does not know.
        std::vector<uint8_t> bytes;
        AudioFileInfo info;
        std::string ignored;
        // A header that cannot be read is no failure, as the sound is already decoded, so the
        // reason is dropped. The fallback divides decoded bytes by the frame size: 176400 / 4 =
        // 44100 frames.
        if (ReadFileBytes(file, bytes, ignored) && ReadAudioInfo(bytes, info, ignored))
            SetLength(clip, info.samples, info.frequency, info.channels);
        else
            SetLength(clip, frameBytes_ > 0 ? chunk->alen / static_cast<Uint32>(frameBytes_) : 0, frequency_, deviceChannels_);
        return true;
    }

    void LoadTone(AudioClip& clip, int samples, int frequency, double pitchHz) override {
        std::vector<int16_t> pcm(static_cast<size_t>(std::max(0, samples)));
        const double fade = 0.01 * frequency;  // 10 ms in and out, so the tone does not click
        for (int i = 0; i < samples; ++i) {
            // At 22050 Hz the fade lasts 220.5 samples: the envelope is 0 at the first sample,
            // about 0.5 at sample 110, and 0 again at the last. A tone shorter than both fades
            // peaks below 1.
            double envelope = std::min({1.0, i / fade, (samples - 1 - i) / fade});
            double v = 0.3 * std::max(0.0, envelope) * std::sin(2.0 * M_PI * pitchHz * i / frequency);
            pcm[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(v * 32767));
        }
        Decode(clip, WavImage(pcm, 1, frequency));
        SetLength(clip, samples, frequency, 1);
    }

    void LoadSilence(AudioClip& clip, int samples, int channels, int frequency) override {
        // The vector starts zero-filled, which is the silence. It holds one value per channel and
        // frame, while SetLength counts frames.
        std::vector<int16_t> pcm(static_cast<size_t>(std::max(0, samples)) * static_cast<size_t>(channels));
        Decode(clip, WavImage(pcm, channels, frequency));
        SetLength(clip, samples, frequency, channels);
    }

    void FreeClip(AudioClip& clip) override {
        auto* chunk = static_cast<Mix_Chunk*>(Data(clip));
        if (!chunk) return;
        // A voice of this clip may be playing a view into its sound; it must go first.
        for (size_t ch = 0; ch < slots_.size(); ++ch)
            if (slots_[ch].used && slots_[ch].clip == &clip) StopVoice(static_cast<int>(ch));
        Mix_FreeChunk(chunk);
        // With the pointer cleared, a second FreeClip does nothing and StartVoice answers -1.
        Data(clip) = nullptr;
    }

    int StartVoice(AudioClip& clip, double offset, bool loop, float gain, bool paused) override {
        auto* chunk = static_cast<Mix_Chunk*>(Data(clip));
        if (!chunk) return -1;
        int ch = Acquire();
        if (ch < 0) return -1;
        Slot& s = slots_[static_cast<size_t>(ch)];
        s.clip = &clip;
        Mix_Chunk* play = chunk;
        // Cut to whole frames before the change to bytes, so the view starts on a frame boundary
        // and the channels stay in place: 0.5 s at 44100 Hz is 22050 frames, or 88200 bytes at 4
        // per frame.
        Uint32 skip = frameBytes_ > 0 ? static_cast<Uint32>(std::max(0.0, offset) * frequency_) * static_cast<Uint32>(frameBytes_) : 0;
        if (skip > 0) {
            // The clip's length may come from the file's header and differ a little from the
            // decoded size, so an offset within the clip can still find no sound left.
            if (skip >= chunk->alen) {
                Release(ch);
                return -1;
            }
            // The tail from the offset, sharing the clip's sound.
            s.view = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
            if (!s.view) {
                Release(ch);
                return -1;
            }
            play = s.view;
            // Looping the view would repeat only the tail.
            loop = false;
        }
        // Set before playing, because a channel keeps the volume of its previous voice and the
        // first samples would be heard at that level.
        Mix_Volume(ch, ToVolume(gain));
        if (Mix_PlayChannel(ch, play, loop ? -1 : 0) < 0) {
            Release(ch);
            return -1;
        }
        // Has to follow Mix_PlayChannel, which starts the channel unpaused.
        if (paused) Mix_Pause(ch);
        return ch;
    }

    void StopVoice(int ch) override {
        if (!Valid(ch)) return;
        Mix_HaltChannel(ch);
        Release(ch);
    }

    void PauseVoice(int ch, bool paused) override {
        if (!Valid(ch)) return;
        if (paused) Mix_Pause(ch);
        else Mix_Resume(ch);
    }

    void SetVoiceGain(int ch, float gain) override {
        if (Valid(ch)) Mix_Volume(ch, ToVolume(gain));
    }

private:
    struct Slot {
        // Stays true after the sound has played out, until StopVoice; the source decides when a
        // voice is over.
        bool used = false;
        const AudioClip* clip = nullptr;
        // Owned by the slot and freed in Release; null when the clip's whole chunk plays.
        Mix_Chunk* view = nullptr;
    };

    static int ToVolume(float gain) {
        // Written as a negation so that NaN is silence too. A gain of 0.5 becomes 64 of 128.
        if (!(gain > 0)) return 0;
        return static_cast<int>(std::lround(std::min(1.f, gain) * MIX_MAX_VOLUME));
    }

    // Turns away the -1 of an unheard voice and channels already released. A number that has been
    // handed out again passes, so a caller must forget its channel after StopVoice.
    bool Valid(int ch) const { return ch >= 0 && static_cast<size_t>(ch) < slots_.size() && slots_[static_cast<size_t>(ch)].used; }

    void Decode(AudioClip& clip, const std::vector<uint8_t>& wav) {
        // The 1 makes the mixer close the stream. The bytes are needed only during the call, as
        // the chunk gets its own converted copy. On failure the clip holds null and stays unheard,
        // though the loaders still give it its length.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) Log::ErrorF("Audio clip '{}' could not be made: {}", clip.name, Mix_GetError());
        Data(clip) = chunk;
    }

    int Acquire() {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i].used) {
                slots_[i].used = true;
                return static_cast<int>(i);
            }
        if (static_cast<int>(slots_.size()) >= kMaxChannels) {
            if (!warnedFull_) Log::WarningF("All {} audio channels are busy; new sounds are not heard.", kMaxChannels);
            warnedFull_ = true;
            return -1;
        }
        // The table doubles from 16 up to 512 and the first new index serves this request.
        // Resizing moves the slots, so a Slot reference must be taken after Acquire, as StartVoice
        // does.
        size_t first = slots_.size();
        size_t grown = std::min(slots_.size() * 2, static_cast<size_t>(kMaxChannels));
        Mix_AllocateChannels(static_cast<int>(grown));
        slots_.resize(grown);
        slots_[first].used = true;
        return static_cast<int>(first);
    }

    // The channel must be halted or not yet started, because its view is freed here.
    void Release(int ch) {
        Slot& s = slots_[static_cast<size_t>(ch)];
        if (s.view) Mix_FreeChunk(s.view);
        s = Slot{};
    }

    bool open_ = false;
    bool warnedFull_ = false;
    int frequency_ = MIX_DEFAULT_FREQUENCY;
    int deviceChannels_ = MIX_DEFAULT_CHANNELS;
    int frameBytes_ = 4;
    std::vector<Slot> slots_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlAudioBackend() {
    auto b = std::make_unique<SdlAudioBackend>();
    if (!b->Open()) return nullptr;
    return b;
}

}  // namespace engine

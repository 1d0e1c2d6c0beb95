#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/tasks/Task.h"
#include "game/data/AudioSO.h"

// The two audio channels the bank clips are played on: by default the audio channel player
// (Okv::Audio::AudioPlayer); tests install their own.
class AudioSoChannels {
public:
    virtual ~AudioSoChannels() = default;
    // Plays on the sound channel; a new play of a clip stops that clip's earlier plays.
    virtual void PlaySound(engine::AudioClip& clip, bool loop) = 0;
    // Stops every playing sound of that clip.
    virtual void StopSound(engine::AudioClip& clip) = 0;
    virtual void PlayMusic(engine::AudioClip& clip, bool loop) = 0;
    // Decibels on the mixer values "SoundVol" and "MusicVol".
    virtual void ChangeSoundVol(float db) = 0;
    virtual void ChangeMusicVol(float db) = 0;
};

// Plays, stops and measures the clips of a bank by id, in the player's language, and sets the
// music and sound volumes. A settings asset ("Audio Manager").
class AudioSoManager : public engine::Asset {
public:
    static constexpr const char* fileNameSO = "Audio Manager";
    static constexpr float kMusicOnDb = -10.f;
    static constexpr float kSoundOnDb = 0.f;
    static constexpr float kOffDb = -80.f;

    // The asset, loaded by name on first use (again once the engine has destroyed it).
    static AudioSoManager& Instance();
    // Where the clips go; null restores the audio channel player. The caller keeps `channels` alive.
    static void SetChannels(AudioSoChannels* channels);
    static AudioSoChannels& Channels();

    engine::Task<engine::Ref<AudioSO>> LoadAudioByNameAsync(std::string bank);
    // Clip `id` of the bank in the current language; null when the bank or the clip is missing.
    engine::Task<engine::Ref<engine::AudioClip>> GetAudioClipByIdAsync(int id, std::string bank);
    // Fire and forget: they act once the bank is loaded, on the same frame when it is cached.
    void PlaySoundById(int id, std::string bank, bool loop);
    void StopSoundsById(int id, std::string bank);
    void PlayMusicById(int id, std::string bank, bool loop);
    // The clip's length in seconds; 0 (with a warning) when it is missing.
    engine::Task<float> GetAudioLengthAsync(int id, std::string bank);
    // Music at -10 dB when on, -80 dB when off.
    void StopMusics(bool on);
    // Sounds at 0 dB when on, -80 dB when off.
    void StopSounds(bool on);

private:
    engine::Task<> PlaySound(int id, std::string bank, bool loop);
    engine::Task<> StopSound(int id, std::string bank);
    engine::Task<> PlayMusic(int id, std::string bank, bool loop);

    static engine::Ref<AudioSoManager> instance;
};

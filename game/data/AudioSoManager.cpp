/*
 * Plays, stops and measures bank clips by id through a replaceable pair of audio channels. The
 * ById calls start a coroutine and drop its task; the coroutine awaits the bank, takes the clip in
 * the player's language and hands it to the channels current at that moment. A missing bank or
 * clip ends in a warning, not in a call to the channels. The volume calls go to the channels
 * directly, without loading anything.
 */
#include "game/data/AudioSoManager.h"

#include "engine/core/Log.h"
#include "game/data/AddressableWrapper.h"
#include "game/foundation/AudioPlayer.h"

engine::Ref<AudioSoManager> AudioSoManager::instance;

namespace {

// The game plays every clip with nothing stopped first, no completion, no skip when playing and
// no stacking, so each new start of a clip replaces the instance of it that is still playing.
class PlayerChannels : public AudioSoChannels {
public:
    void PlaySound(engine::AudioClip& clip, bool loop) override {
        // The two flags after the empty callback are skip-when-playing and stacking; both false
        // make a repeated start replace the running one.
        Okv::Audio::AudioPlayer::Instance().PlaySound(&clip, loop, false, {}, false, false);
    }
    void StopSound(engine::AudioClip& clip) override { Okv::Audio::AudioPlayer::Instance().StopSound(&clip); }
    void PlayMusic(engine::AudioClip& clip, bool loop) override {
        Okv::Audio::AudioPlayer::Instance().PlayMusic(&clip, loop, false, {}, false, false);
    }
    void ChangeSoundVol(float db) override { Okv::Audio::AudioPlayer::Instance().ChangeSoundVol(db); }
    void ChangeMusicVol(float db) override { Okv::Audio::AudioPlayer::Instance().ChangeMusicVol(db); }
};

PlayerChannels playerChannels;
// Null means playerChannels is used, so the default needs no set-up.
AudioSoChannels* channels = nullptr;

}  // namespace

AudioSoManager& AudioSoManager::Instance() {
    // Tested at each call, since the reference turns false again once the engine has destroyed the
    // asset.
    if (!instance) {
        instance = engine::Resources::Load<AudioSoManager>(fileNameSO);
        // Not registered (the resources logged it): a stand-in keeps the callers working.
        if (!instance) instance = &engine::Resources::CreateInstance<AudioSoManager>();
    }
    return *instance;
}

void AudioSoManager::SetChannels(AudioSoChannels* c) { channels = c; }

AudioSoChannels& AudioSoManager::Channels() { return channels ? *channels : playerChannels; }

engine::Task<engine::Ref<AudioSO>> AudioSoManager::LoadAudioByNameAsync(std::string bank) {
    return AddressableWrapper::LoadAudioByChapterAsync(bank);
}

// The bank name is taken by value so that the coroutine owns it; a reference could dangle once the
// caller has gone on.
engine::Task<engine::Ref<engine::AudioClip>> AudioSoManager::GetAudioClipByIdAsync(int id, std::string bank) {
    engine::Ref<AudioSO> so = co_await LoadAudioByNameAsync(bank);
    if (!so) co_return nullptr;
    // The language is read here, after the wait, so a change made while the bank was loading
    // already counts.
    co_return so->GetAudioClipById(id, false);
}

void AudioSoManager::PlaySoundById(int id, std::string bank, bool loop) { PlaySound(id, std::move(bank), loop).Forget(); }

void AudioSoManager::StopSoundsById(int id, std::string bank) { StopSound(id, std::move(bank)).Forget(); }

void AudioSoManager::PlayMusicById(int id, std::string bank, bool loop) { PlayMusic(id, std::move(bank), loop).Forget(); }

engine::Task<> AudioSoManager::PlaySound(int id, std::string bank, bool loop) {
    // A copy of the name is passed on, because the warning below still needs it.
    engine::Ref<engine::AudioClip> clip = co_await GetAudioClipByIdAsync(id, bank);
    if (!clip) {
        engine::Log::WarningF("AudioClip with id {0} for chapter {1} could not be loaded.", id, bank);
        co_return;
    }
    Channels().PlaySound(*clip, loop);
}

engine::Task<> AudioSoManager::StopSound(int id, std::string bank) {
    // The channel identifies a sound by its clip object, so even stopping one has to go through
    // the bank.
    engine::Ref<engine::AudioClip> clip = co_await GetAudioClipByIdAsync(id, bank);
    if (!clip) {
        engine::Log::WarningF("AudioClip with id {0} for name {1} could not be loaded.", id, bank);
        co_return;
    }
    Channels().StopSound(*clip);
}

engine::Task<> AudioSoManager::PlayMusic(int id, std::string bank, bool loop) {
    engine::Ref<engine::AudioClip> clip = co_await GetAudioClipByIdAsync(id, bank);
    if (!clip) {
        engine::Log::WarningF("AudioClip with id {0} for name {1} could not be loaded.", id, bank);
        co_return;
    }
    Channels().PlayMusic(*clip, loop);
}

engine::Task<float> AudioSoManager::GetAudioLengthAsync(int id, std::string bank) {
    engine::Ref<engine::AudioClip> clip = co_await GetAudioClipByIdAsync(id, bank);
    if (!clip) {
        engine::Log::WarningF("AudioClip with id {0} for chapter {1} could not be loaded.", id, bank);
        co_return 0.f;
    }
    co_return clip->length();
}

// True means audible: the music goes to -10 dB, and false sends it to -80 dB. Only the volume is
// set, and no clip is stopped.
void AudioSoManager::StopMusics(bool on) { Channels().ChangeMusicVol(on ? kMusicOnDb : kOffDb); }

void AudioSoManager::StopSounds(bool on) { Channels().ChangeSoundVol(on ? kSoundOnDb : kOffDb); }

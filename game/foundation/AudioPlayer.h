#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Resources.h"

namespace Okv::Audio {

// Settings asset "Audio setting".
class AudioSetting : public engine::Asset {
public:
    bool isStopSoundOnLoadScene = true;
    bool isStopMusicOnLoadScene = true;
    void Preload();
};

// One pooled source and the routine that waits for its one-shot clip to end.
struct Audio {
    engine::Ref<engine::AudioSource> source;
    engine::RoutineHandle routine;
    engine::Action onDone;
    std::string NameClip() const;
};

// Music and sounds on two mixer channels, from a growing pool of sources on one persistent
// object. Clips are matched by name, so one clip never stacks unless asked.
class AudioPlayer : public engine::Behaviour {
public:
    static AudioPlayer& Instance();
    static void Setup();

    AudioSetting* setting = nullptr;
    std::vector<std::shared_ptr<Audio>> listCurrentSound;
    std::vector<std::shared_ptr<Audio>> listCurrentMusic;
    std::vector<std::shared_ptr<Audio>> listAvailableAud;
    std::vector<engine::Ref<engine::AudioMixer>> audioMixer;            // [0] sound, [1] music
    std::vector<engine::Ref<engine::AudioMixerGroup>> audioMixerGroups;  // [0] sound, [1] music

    void PlaySound(engine::AudioClip* audioClip, bool loop = false, bool stopAllSound = false, engine::Action onDone = {},
                   bool ignoreIfPlaying = false, bool canStackPlay = false);
    void PlayMusic(engine::AudioClip* audioClip, bool loop = false, bool stopAllMusic = false, engine::Action onDone = {},
                   bool ignoreIfPlaying = false, bool canStackPlay = false);
    void StopSound(const std::string& name);
    void StopSound(const engine::AudioClip* audioClip);
    void StopMusic(const std::string& name);
    void StopMusic(const engine::AudioClip* audioClip);
    void StopSoundList();
    void StopMusicList();
    bool CheckSoundPlay(const engine::AudioClip* audioClip) const;
    bool CheckMusicPlay(const engine::AudioClip* audioClip) const;
    void ChangeSoundVol(float value);
    void ChangeMusicVol(float value);
    void Preload() {}

private:
    using List = std::vector<std::shared_ptr<Audio>>;
    void Play(List& list, int channel, engine::AudioClip* clip, bool loop, bool stopAll, engine::Action onDone,
              bool ignoreIfPlaying, bool canStackPlay);
    std::shared_ptr<Audio> GetAvailableAudio(bool isSound);
    void PlayAud(List& list, const std::shared_ptr<Audio>& aud, engine::AudioClip* clip, bool loop);
    void RemoveAudio(const std::shared_ptr<Audio>& audio);
    void Stop(List& list, const std::string& name);
    void StopList(List& list);
    static bool IsPlaying(const List& list, const engine::AudioClip* clip);
    void OnBeforeExitScene();

    static inline engine::Ref<AudioPlayer> instance;
};

}  // namespace Okv::Audio

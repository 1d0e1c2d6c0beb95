#include "game/foundation/AudioPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/DDOL.h"
#include "game/foundation/DelayCallMaster.h"
#include "game/foundation/LoadSceneManager.h"
#include "game/foundation/LoadSource.h"

namespace Okv::Audio {

using engine::AudioClip;

void AudioSetting::Preload() { AudioPlayer::Instance(); }

std::string Audio::NameClip() const {
    if (!source || !source->clip) return {};
    return source->clip->name;
}

AudioPlayer& AudioPlayer::Instance() {
    if (!instance) Setup();
    return *instance;
}

void AudioPlayer::Setup() {
    if (instance) return;
    auto& root = Common::DDOL::Instance();
    auto* prefab = Common::LoadSource::LoadObject<engine::Prefab>("Audio player");
    engine::GameObject* go = prefab ? &engine::Instantiate(*prefab, &root.transform()) : nullptr;
    AudioPlayer* player = go ? go->GetComponent<AudioPlayer>() : nullptr;
    if (!player) {
        // Without its template the player still works, silent of mixers, rather than failing its
        // callers; a copy without a player would only sit under the persistent root.
        if (go) {
            engine::Log::Error("The template \"Audio player\" has no AudioPlayer; using a bare player.");
            engine::Object::DestroyImmediate(go);
        } else {
            engine::Log::Error("The template \"Audio player\" is missing; using a bare player.");
        }
        auto& bare = engine::GameObject::Create("Audio player", &root.transform());
        player = &bare.AddComponent<AudioPlayer>();
    }
    instance = player;
    player->setting = Common::LoadSource::LoadObject<AudioSetting>("Audio setting");
    if (!player->setting)
        engine::Log::Error("The asset \"Audio setting\" is missing; sounds and music are not stopped on scene loads.");
    Common::LoadSceneManager::BeforeExitScene.Add(engine::Delegate(player, &AudioPlayer::OnBeforeExitScene));
}

void AudioPlayer::OnBeforeExitScene() {
    if (!setting) return;
    if (setting->isStopSoundOnLoadScene) StopSoundList();
    if (setting->isStopMusicOnLoadScene) StopMusicList();
}

std::shared_ptr<Audio> AudioPlayer::GetAvailableAudio(bool isSound) {
    while (listAvailableAud.empty()) {
        auto a = std::make_shared<Audio>();
        auto& src = gameObject().AddComponent<engine::AudioSource>();
        src.playOnAwake = false;
        a->source = &src;
        listAvailableAud.push_back(std::move(a));
    }
    auto aud = listAvailableAud.front();
    listAvailableAud.erase(listAvailableAud.begin());
    size_t channel = isSound ? 0 : 1;
    aud->source->outputAudioMixerGroup = channel < audioMixerGroups.size() ? audioMixerGroups[channel] : nullptr;
    return aud;
}

void AudioPlayer::PlaySound(AudioClip* clip, bool loop, bool stopAllSound, engine::Action onDone, bool ignoreIfPlaying,
                            bool canStackPlay) {
    Play(listCurrentSound, 0, clip, loop, stopAllSound, std::move(onDone), ignoreIfPlaying, canStackPlay);
}

void AudioPlayer::PlayMusic(AudioClip* clip, bool loop, bool stopAllMusic, engine::Action onDone, bool ignoreIfPlaying,
                            bool canStackPlay) {
    Play(listCurrentMusic, 1, clip, loop, stopAllMusic, std::move(onDone), ignoreIfPlaying, canStackPlay);
}

void AudioPlayer::Play(List& list, int channel, AudioClip* clip, bool loop, bool stopAll, engine::Action onDone,
                       bool ignoreIfPlaying, bool canStackPlay) {
    if (engine::IsNull(clip)) {
        engine::Log::Error("AudioPlayer was asked to play a missing clip.");
        return;
    }
    if (stopAll) StopList(list);
    if (ignoreIfPlaying && IsPlaying(list, clip)) return;
    // Take the source first, then stop the older instances, then append: in another order the
    // new entry would be stopped by its own name.
    auto aud = GetAvailableAudio(channel == 0);
    aud->source->clip = clip;
    if (!canStackPlay) Stop(list, clip->name);
    list.push_back(aud);
    aud->onDone = std::move(onDone);
    PlayAud(list, aud, clip, loop);
}

void AudioPlayer::PlayAud(List& list, const std::shared_ptr<Audio>& aud, AudioClip* clip, bool loop) {
    auto& src = *aud->source;
    src.clip = clip;
    src.loop = loop;
    if (src.isPlaying()) src.Stop();
    src.Play();
    if (loop) return;  // a looping clip has no end
    List* owner = &list;
    std::weak_ptr<Audio> weak = aud;
    auto completion = engine::Action(this, [this, owner, weak] {
        auto a = weak.lock();
        if (!a) return;
        auto it = std::find(owner->begin(), owner->end(), a);
        if (it == owner->end()) return;
        owner->erase(it);
        engine::Action done = std::move(a->onDone);
        a->onDone = {};
        a->routine = {};
        RemoveAudio(a);
        if (done) done();
    });
    aud->routine = StartCoroutine(Common::DelayCallMaster::WaitAndDoIE(clip->length(), completion, false));
}

void AudioPlayer::RemoveAudio(const std::shared_ptr<Audio>& audio) {
    if (audio->source) {
        audio->source->Stop();
        audio->source->clip = nullptr;
        audio->source->outputAudioMixerGroup = nullptr;
    }
    if (audio->routine) StopCoroutine(audio->routine);
    audio->routine = {};
    audio->onDone = {};  // a stopped clip's completion is never called
    listAvailableAud.push_back(audio);
}

void AudioPlayer::Stop(List& list, const std::string& name) {
    List matching;
    for (auto& a : list)
        if (a->NameClip() == name) matching.push_back(a);
    for (auto& a : matching) {
        RemoveAudio(a);
        list.erase(std::find(list.begin(), list.end(), a));
    }
}

void AudioPlayer::StopList(List& list) {
    auto all = std::move(list);
    list.clear();
    for (auto& a : all) RemoveAudio(a);
}

bool AudioPlayer::IsPlaying(const List& list, const AudioClip* clip) {
    if (engine::IsNull(clip)) return false;
    for (auto& a : list)
        if (a->NameClip() == clip->name) return true;
    return false;
}

void AudioPlayer::StopSound(const std::string& name) { Stop(listCurrentSound, name); }
void AudioPlayer::StopSound(const AudioClip* clip) {
    if (!engine::IsNull(clip)) StopSound(clip->name);
}
void AudioPlayer::StopMusic(const std::string& name) { Stop(listCurrentMusic, name); }
void AudioPlayer::StopMusic(const AudioClip* clip) {
    if (!engine::IsNull(clip)) StopMusic(clip->name);
}
void AudioPlayer::StopSoundList() { StopList(listCurrentSound); }
void AudioPlayer::StopMusicList() { StopList(listCurrentMusic); }
bool AudioPlayer::CheckSoundPlay(const AudioClip* clip) const { return IsPlaying(listCurrentSound, clip); }
bool AudioPlayer::CheckMusicPlay(const AudioClip* clip) const { return IsPlaying(listCurrentMusic, clip); }

void AudioPlayer::ChangeSoundVol(float value) {
    if (!audioMixer.empty() && audioMixer[0]) audioMixer[0]->SetFloat("SoundVol", value);
}

void AudioPlayer::ChangeMusicVol(float value) {
    if (audioMixer.size() > 1 && audioMixer[1]) audioMixer[1]->SetFloat("MusicVol", value);
}

}  // namespace Okv::Audio

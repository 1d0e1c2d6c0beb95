#include "content/foundation/AudioPlayerContent.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/foundation/AudioPlayer.h"

namespace content {

void RegisterAudioPlayer() {
    using engine::AudioMixer;
    engine::Resources::RegisterAsset<AudioMixer>("Sound mixer", [](AudioMixer& m) {
        m.ExposeParameter("SoundVol", 0.f);
        m.AddGroup("Sound", nullptr, "SoundVol");
    });
    engine::Resources::RegisterAsset<AudioMixer>("Music mixer", [](AudioMixer& m) {
        m.ExposeParameter("MusicVol", 0.f);
        m.AddGroup("Music", nullptr, "MusicVol");
    });
    engine::Resources::RegisterAsset<Okv::Audio::AudioSetting>("Audio setting");
    engine::Resources::RegisterTemplate("Audio player", [](engine::Transform* parent) -> engine::GameObject& {
        auto& go = engine::GameObject::Create("Audio player", parent);
        auto& player = go.AddComponent<Okv::Audio::AudioPlayer>();
        auto* sound = engine::Resources::Load<AudioMixer>("Sound mixer");
        auto* music = engine::Resources::Load<AudioMixer>("Music mixer");
        player.audioMixer = {sound, music};
        player.audioMixerGroups = {sound ? sound->FindGroup("Sound") : nullptr, music ? music->FindGroup("Music") : nullptr};
        return go;
    });
}

}  // namespace content

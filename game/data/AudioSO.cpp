/*
 * Turns catalog JSON into lists of clip names, one per language, and finds clips in them by
 * number. ReadCatalog fills the lists; a later lookup picks a list, checks the id and only then
 * loads the clip by its name. A list or id out of range logs an error and gives null, while an
 * empty entry gives null silently.
 */
#include "game/data/AudioSO.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/data/CatalogJson.h"
#include "game/data/DataManager.h"

engine::AudioClip* CatalogClip::get() const {
    if (name_.empty()) return nullptr;
    return engine::AudioClip::Load(name_);
}

engine::AudioClip* AudioByLanguage::GetAudioClipById(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= AudioClips.size()) {
        engine::Log::ErrorF("There is no clip {} in a list of {} clips.", id, AudioClips.size());
        return nullptr;
    }
    return AudioClips[static_cast<size_t>(id)].get();
}

engine::AudioClip* AudioSO::GetAudioClipById(int id, bool isSoundEffect) const {
    int language = isSoundEffect ? 0 : Okv::BinaryData::DataManager::Instance().LocalData().settingData.LanguageId;
    return GetAudioClipById(id, isSoundEffect, language);
}

engine::AudioClip* AudioSO::GetAudioClipById(int id, bool isSoundEffect, int languageId) const {
    // Sound effects live in the first list whatever languageId says, so a negative languageId is
    // refused only for other clips.
    size_t list = isSoundEffect ? 0 : static_cast<size_t>(languageId);
    if ((!isSoundEffect && languageId < 0) || list >= clipList.size()) {
        engine::Log::ErrorF("AudioSO {} has no language {} (it has {}).", name, isSoundEffect ? 0 : languageId,
                            clipList.size());
        return nullptr;
    }
    const auto& clips = clipList[list].AudioClips;
    if (id < 0 || static_cast<size_t>(id) >= clips.size()) {
        engine::Log::ErrorF("AudioSO {} has no clip {} in language {} (it has {}).", name, id, list, clips.size());
        return nullptr;
    }
    return clips[static_cast<size_t>(id)].get();
}

void AudioSO::ReadCatalog(const nlohmann::json& json, AudioSO& out) {
    for (const auto& language : CatalogJson::Array(json, "clipList")) {
        AudioByLanguage list;
        for (const auto& clip : CatalogJson::Array(language, "AudioClips")) {
            // A null entry still takes a slot, because ids are positions: in ["a", null, "b"] the
            // clip "b" must stay id 2.
            if (clip.is_null()) list.AudioClips.emplace_back();
            else if (clip.is_string()) list.AudioClips.emplace_back(clip.get<std::string>());
            else throw std::runtime_error("an entry of \"AudioClips\" is not a clip name");
        }
        out.clipList.push_back(std::move(list));
    }
}

#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

// A clip named by a catalog list, loaded on first use so that a bank's voice lines in every
// language are not all decoded when the bank loads. An empty name is a deliberately empty entry.
class CatalogClip {
public:
    CatalogClip() = default;
    explicit CatalogClip(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool IsAbsent() const { return name_.empty(); }
    // The clip (its file, or the engine's tone when there is none); null for an empty entry.
    engine::AudioClip* get() const;

private:
    std::string name_;
};

// The clips of one bank in one language, indexed by clip id.
class AudioByLanguage {
public:
    std::vector<CatalogClip> AudioClips;

    // Clip `id`; null for an empty entry, and null with an error when the list has no entry `id`.
    engine::AudioClip* GetAudioClipById(int id) const;
};

// The voice and sound bank of a chapter (or "Others"): one list per language, in LanguageId order.
class AudioSO : public engine::Asset {
public:
    std::vector<AudioByLanguage> clipList;

    // Clip `id` of the first list when `isSoundEffect`, else of the player's language (read from
    // the save object at each call). Null, with an error, when the bank has no such list or clip.
    engine::AudioClip* GetAudioClipById(int id, bool isSoundEffect) const;
    engine::AudioClip* GetAudioClipById(int id, bool isSoundEffect, int languageId) const;

    // {"clipList": [{"AudioClips": ["clip name", null, ...]}, ...]}; null or "" is an empty entry.
    static void ReadCatalog(const nlohmann::json& json, AudioSO& out);
};

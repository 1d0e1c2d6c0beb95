#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > kSilenceDecibels)) return 0.f;  // also NaN
    return std::pow(10.f, decibels / 20.f);
}

AudioMixer::AudioMixer() {
    auto master = std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup());
    master->name = "Master";
    master->mixer_ = this;
    groups_.push_back(std::move(master));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup& AudioMixer::AddGroup(std::string groupName, AudioMixerGroup* parent, std::string volumeParameter) {
    auto g = std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup());
    g->name = std::move(groupName);
    g->volumeParameter = std::move(volumeParameter);
    g->mixer_ = this;
    g->parent_ = parent && parent->mixer_ == this ? parent : groups_.front().get();
    groups_.push_back(std::move(g));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& groupName) const {
    for (auto& g : groups_)
        if (g->name == groupName) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

void AudioMixer::ExposeParameter(const std::string& param, float defaultValue) {
    params_[param] = Param{defaultValue, defaultValue};
}

bool AudioMixer::SetFloat(const std::string& param, float value) {
    auto it = params_.find(param);
    if (it == params_.end()) return false;
    if (!std::isfinite(value)) {
        Log::WarningF("Mixer '{}' refused {} for '{}': not a number.", name, value, param);
        return false;
    }
    it->second.value = value;
    return true;
}

bool AudioMixer::GetFloat(const std::string& param, float& value) const {
    auto it = params_.find(param);
    if (it == params_.end()) return false;
    value = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& param) {
    auto it = params_.find(param);
    if (it == params_.end()) return false;
    it->second.value = it->second.defaultValue;
    return true;
}

AudioMixer* AudioMixerGroup::audioMixer() const { return mixer_ && !mixer_->IsDestroyed() ? mixer_ : nullptr; }

std::string AudioMixerGroup::path() const {
    std::string p = name;
    for (auto* g = parent_; g; g = g->parent_) p = g->name + "/" + p;
    return p;
}

float AudioMixerGroup::levelDecibels() const {
    float db = volume;
    if (!volumeParameter.empty())
        if (auto* m = audioMixer()) m->GetFloat(volumeParameter, db);
    return db;
}

float AudioMixerGroup::gain() const {
    if (!audioMixer()) return 1.f;
    float g = 1.f;
    for (const AudioMixerGroup* at = this; at; at = at->parent_) g *= AudioMixer::DecibelsToGain(at->levelDecibels());
    return g;
}

AudioMixerGroup::~AudioMixerGroup() = default;

}  // namespace engine

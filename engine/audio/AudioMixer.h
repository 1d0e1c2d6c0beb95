#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class AudioMixer;

// A group of a mixer that sources send their sound to. Its level in decibels is either fixed
// (`volume`) or one of its mixer's exposed parameters (`volumeParameter`), and it passes its sound
// on through its parent group up to the mixer's master group.
class AudioMixerGroup : public Object {
public:
    std::string name;
    std::string volumeParameter;  // exposed parameter that sets this group's level; empty: `volume`
    float volume = 0.f;           // fixed level in decibels when no parameter governs it

    AudioMixer* audioMixer() const;  // null once the mixer is destroyed (the group then passes sound unchanged)
    AudioMixerGroup* parent() const { return parent_; }
    // "Master/Sound": the names from the master group down.
    std::string path() const;
    // The linear gain of this group and its parents together, 0 for silence.
    float gain() const;
    float levelDecibels() const;

    std::string GetName() const override { return name; }
    ~AudioMixerGroup() override;

private:
    friend class AudioMixer;
    AudioMixerGroup() = default;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
};

// A mixer asset: groups in a tree under "Master" and named float parameters, exposed to code and
// set in decibels. Any level at or below -80 dB is silence; otherwise gain = 10^(dB/20).
class AudioMixer : public Asset {
public:
    static constexpr float kSilenceDecibels = -80.f;
    static float DecibelsToGain(float decibels);

    AudioMixer();
    ~AudioMixer() override;

    AudioMixerGroup& masterGroup() { return *groups_.front(); }
    // A new group under `parent` (the master group when null or of another mixer).
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr, std::string volumeParameter = {});
    // The first group with this name, or null.
    AudioMixerGroup* FindGroup(const std::string& name) const;
    // Groups whose path contains `subPath` ("" matches every group), in creation order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& subPath) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Makes a parameter settable from code, with the value it has until set (and after ClearFloat).
    void ExposeParameter(const std::string& name, float defaultValue = 0.f);
    bool HasParameter(const std::string& name) const { return params_.count(name) > 0; }
    // False (and nothing changes) for a name that is not exposed or a value that is not a number.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    // Back to the default value; false for an unknown name.
    bool ClearFloat(const std::string& name);

private:
    struct Param {
        float value;
        float defaultValue;
    };
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::unordered_map<std::string, Param> params_;
};

}  // namespace engine

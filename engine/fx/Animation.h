#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"

namespace engine {

enum class AnimatedProperty {
    PositionX, PositionY, PositionZ,
    RotationX, RotationY, RotationZ,
    ScaleX, ScaleY, ScaleZ,
    ColorR, ColorG, ColorB, ColorA,  // the sprite renderer's colour on the target object
};

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// One keyed property on the object at `path` (child names joined by '/', empty: the animated
// object itself).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<std::pair<float, float>> keys;  // (time, value), ascending
    bool stepped = false;
    float Evaluate(float t) const;
};

// A named clip of keyframe tracks, authored in content.
class AnimationClip : public Asset {
public:
    std::vector<AnimationTrack> tracks;
    WrapMode wrapMode = WrapMode::Once;
    float length() const;
    AnimationClip& Key(std::string path, AnimatedProperty p, std::vector<std::pair<float, float>> keys, bool stepped = false);
};

// Plays named clips on an object and its children.
class Animation : public Behaviour {
public:
    bool playAutomatically = true;
    std::string clip;  // the default clip's name
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;

    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& name);
    // False when there is no clip of that name.
    bool Play(const std::string& name);
    bool Play() { return Play(clip); }
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const { return playing_ != nullptr; }
    // Poses the targets at a time of a clip without playing it.
    void Sample(const std::string& name, float time);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply(const AnimationClip& c, float time);
    std::shared_ptr<AnimationClip> playing_;
    std::string playingName_;
    float time_ = 0;
};

}  // namespace engine

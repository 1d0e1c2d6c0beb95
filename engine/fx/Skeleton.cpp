#include "engine/fx/Skeleton.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

const nlohmann::json kNone;
const nlohmann::json kNoArray = nlohmann::json::array();
const nlohmann::json kNoObject = nlohmann::json::object();

// The member `key` of an object, or `fallback` when it has none: a reference, so that reading a
// section never copies its tree.
const nlohmann::json& MemberOr(const nlohmann::json& object, const char* key, const nlohmann::json& fallback) {
    if (!object.is_object()) throw std::runtime_error(std::string("an entry holding \"") + key + "\" is not an object");
    auto it = object.find(key);
    return it == object.end() ? fallback : *it;
}

std::vector<SkeletonKey> ReadKeys(const nlohmann::json& arr, const char* a, const char* b, float defA, float defB) {
    std::vector<SkeletonKey> keys;
    if (!arr.is_array()) return keys;
    for (auto& k : arr) {
        SkeletonKey key;
        key.time = k.value("time", 0.f);
        key.x = k.value(a, defA);
        key.y = b ? k.value(b, defB) : 0.f;
        key.stepped = k.value("curve", std::string("linear")) == "stepped";
        keys.push_back(key);
    }
    std::stable_sort(keys.begin(), keys.end(), [](auto& l, auto& r) { return l.time < r.time; });
    return keys;
}

// The value of a keyed channel at time t: held before the first and after the last key.
bool Sample(const std::vector<SkeletonKey>& keys, float t, float& x, float& y) {
    if (keys.empty()) return false;
    if (t <= keys.front().time) {
        x = keys.front().x;
        y = keys.front().y;
        return true;
    }
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const auto& k0 = keys[i];
        const auto& k1 = keys[i + 1];
        if (t < k1.time) {
            if (k0.stepped || k1.time <= k0.time) {
                x = k0.x;
                y = k0.y;
            } else {
                float u = (t - k0.time) / (k1.time - k0.time);
                x = k0.x + (k1.x - k0.x) * u;
                y = k0.y + (k1.y - k0.y) * u;
            }
            return true;
        }
    }
    x = keys.back().x;
    y = keys.back().y;
    return true;
}

// A clip shorter than this plays as this long: counting the passes of a step over a clip of
// 1e-30 s overflows any integer, and one of 1e-7 s would complete ten million times a frame.
constexpr float kMinClipDuration = 1e-3f;
// One update reports at most this many completed passes, however long the step.
constexpr double kMaxPassesPerUpdate = 8;

// The length a clip plays with; 0 for a clip without one.
float PlayedDuration(const SkeletonAnimationClip& clip) {
    return clip.duration > 0 ? std::max(clip.duration, kMinClipDuration) : 0.f;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& name) {
    if (!JsonDepthWithin(text)) {
        Log::ErrorF("Skeleton data '{}' is nested more than {} levels deep; it is not used.", name, kMaxJsonDepth);
        return nullptr;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::ErrorF("Skeleton data '{}' is not valid JSON.", name);
        return nullptr;
    }
    try {
        auto d = std::make_shared<SkeletonData>();
        d->name = name;
        std::unordered_map<std::string, int> index;
        const nlohmann::json& bonesJson = MemberOr(j, "bones", kNoArray);
        const nlohmann::json& skinsJson = MemberOr(j, "skins", kNoObject);
        const nlohmann::json& animsJson = MemberOr(j, "animations", kNoObject);
        for (auto& b : bonesJson) {
            SkeletonBoneData bone;
            bone.name = b.at("name").get<std::string>();
            std::string parent = b.value("parent", std::string());
            if (!parent.empty()) {
                auto it = index.find(parent);
                if (it == index.end()) {
                    Log::ErrorF("Skeleton data '{}': bone '{}' names parent '{}' before it is defined.", name, bone.name, parent);
                    return nullptr;
                }
                bone.parent = it->second;
            }
            bone.position = {b.value("x", 0.f), b.value("y", 0.f)};
            bone.rotation = b.value("rotation", 0.f);
            bone.scale = {b.value("scaleX", 1.f), b.value("scaleY", 1.f)};
            bone.attachment = b.value("sprite", std::string());
            index[bone.name] = static_cast<int>(d->bones.size());
            d->bones.push_back(bone);
        }
        for (auto& [skin, map] : skinsJson.items())
            for (auto& [bone, sprite] : map.items()) d->skins[skin][bone] = sprite.get<std::string>();
        for (auto& [animName, a] : animsJson.items()) {
            SkeletonAnimationClip clip;
            clip.name = animName;
            float last = 0;
            const nlohmann::json& boneTimelines = MemberOr(a, "bones", kNoObject);
            for (auto& [boneName, tl] : boneTimelines.items()) {
                SkeletonBoneTimeline timeline;
                timeline.bone = d->FindBone(boneName);
                if (timeline.bone < 0) {
                    Log::ErrorF("Skeleton data '{}': animation '{}' keys unknown bone '{}'.", name, animName, boneName);
                    continue;
                }
                timeline.translate = ReadKeys(MemberOr(tl, "translate", kNone), "x", "y", 0, 0);
                timeline.rotate = ReadKeys(MemberOr(tl, "rotate", kNone), "angle", nullptr, 0, 0);
                timeline.scale = ReadKeys(MemberOr(tl, "scale", kNone), "x", "y", 1, 1);
                for (auto* keys : {&timeline.translate, &timeline.rotate, &timeline.scale})
                    if (!keys->empty()) last = std::max(last, keys->back().time);
                clip.timelines.push_back(std::move(timeline));
            }
            clip.duration = a.value("duration", last);
            d->animations.push_back(std::move(clip));
        }
        return d;
    } catch (const std::exception& e) {
        Log::ErrorF("Skeleton data '{}' could not be read: {}", name, e.what());
        return nullptr;
    }
}

namespace {

// Names whose data could not be had, so that a skeleton asked for again is not reported again;
// forgotten when the engine shuts down.
std::unordered_set<std::string>& FailedNames() {
    static std::unordered_set<std::string> names;
    return names;
}
void ForgetFailedNames() { FailedNames().clear(); }

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& name) {
    static std::unordered_map<std::string, std::weak_ptr<SkeletonData>> cache;
    if (auto it = cache.find(name); it != cache.end())
        if (auto d = it->second.lock()) return d;
    if (FailedNames().contains(name)) return nullptr;
    auto path = ContentPath("fx/" + name + ".json");
    std::shared_ptr<SkeletonData> d;
    if (std::ifstream in(path); !in) {
        Log::ErrorF("Skeleton data '{}' was not found at {}.", name, path.string());
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        d = Parse(ss.str(), name);
    }
    if (d) {
        cache[name] = d;
    } else if (Engine::Exists()) {
        FailedNames().insert(name);
        Engine::Get().onShutdown.AddUnique(Delegate<void()>(&ForgetFailedNames));
    }
    return d;
}

const SkeletonAnimationClip* SkeletonData::FindAnimation(const std::string& animName) const {
    for (auto& a : animations)
        if (a.name == animName) return &a;
    return nullptr;
}

int SkeletonData::FindBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

Skeleton::Skeleton(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {
    pose_.resize(data_->bones.size());
    SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < pose_.size(); ++i) {
        const auto& b = data_->bones[i];
        pose_[i].position = b.position;
        pose_[i].rotation = b.rotation;
        pose_[i].scale = b.scale;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    const std::map<std::string, std::string>* skin = nullptr;
    if (auto it = data_->skins.find(skin_); it != data_->skins.end()) skin = &it->second;
    for (size_t i = 0; i < pose_.size(); ++i) {
        const auto& b = data_->bones[i];
        pose_[i].attachment = b.attachment;
        if (skin)
            if (auto s = skin->find(b.name); s != skin->end()) pose_[i].attachment = s->second;
    }
}

bool Skeleton::SetSkin(const std::string& skinName) {
    if (!skinName.empty() && !data_->skins.count(skinName)) {
        Log::ErrorF("Skin '{}' was not found in skeleton data '{}'.", skinName, data_->name);
        return false;
    }
    skin_ = skinName;
    return true;
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimationClip* clip = data_->FindAnimation(name);
    if (!clip) {
        Log::ErrorF("Animation '{}' was not found in skeleton data '{}'.", name, data_->name);
        return nullptr;
    }
    if (track < 0) return nullptr;
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    ClearTrack(track);
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = clip;
    entry->animationName = name;
    entry->loop = loop;
    TrackEntry* e = entry.get();
    tracks_[static_cast<size_t>(track)] = std::move(entry);
    Start.Invoke(e);
    return e;
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[static_cast<size_t>(track)]) return;
    auto old = std::move(tracks_[static_cast<size_t>(track)]);
    End.Invoke(old.get());
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::Update(float dt) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* e = tracks_[i].get();
        if (!e) continue;
        float step = dt * timeScale * e->timeScale;
        if (!std::isfinite(step)) continue;  // a broken clock must not poison the track for good
        float before = e->trackTime;
        e->trackTime += step;
        float d = PlayedDuration(*e->animation);
        if (d <= 0) continue;
        // One Complete each time the clip's end is passed (once for a clip that does not loop).
        // Counted in double, so a long track or a long step cannot overflow the count.
        double passed = std::floor(e->trackTime / d + 1e-5f) - std::floor(before / d + 1e-5f);
        int passes = passed > 0 ? static_cast<int>(std::min(passed, kMaxPassesPerUpdate)) : 0;
        if (!e->loop) passes = (before < d - 1e-5f && e->trackTime >= d - 1e-5f) ? 1 : 0;
        for (int k = 0; k < passes && tracks_[i].get() == e; ++k) {
            ++e->completions;
            Complete.Invoke(e);
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (auto& t : tracks_) {
        if (!t) continue;
        const auto* clip = t->animation;
        float time = t->trackTime;
        if (float d = PlayedDuration(*clip); d > 0) time = t->loop ? std::fmod(time, d) : std::min(time, d);
        for (auto& tl : clip->timelines) {
            if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= skeleton.bones().size()) continue;
            auto& pose = skeleton.bones()[static_cast<size_t>(tl.bone)];
            float x, y;
            if (Sample(tl.translate, time, x, y)) pose.position = {x, y};
            if (Sample(tl.rotate, time, x, y)) pose.rotation = x;
            if (Sample(tl.scale, time, x, y)) pose.scale = {x, y};
        }
    }
}

// ---- renderers ----

void SkeletonRendererBase::Awake() { Initialize(); }

void SkeletonRendererBase::Initialize() {
    if (skeleton_) return;
    auto data = SkeletonData::Load(skeletonDataName);
    if (!data) return;
    skeleton_ = std::make_unique<Skeleton>(data);
    if (!initialSkinName.empty() && data->skins.count(initialSkinName)) skeleton_->SetSkin(initialSkinName);
    skeleton_->SetToSetupPose();
    state_ = std::make_unique<AnimationState>(data);
    boneObjects_.clear();
    for (auto& b : data->bones) {
        Transform* parent = b.parent >= 0 ? &boneObjects_[static_cast<size_t>(b.parent)]->transform() : &transform();
        auto& go = CreateBone(b.name, parent);
        go.layer = gameObject().layer;
        MakeBoneVisual(go);
        boneObjects_.emplace_back(&go);
    }
    shownAttachment_.assign(data->bones.size(), std::string("\x01"));
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    Refresh();
}

GameObject& SkeletonRendererBase::CreateBone(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent);
}

GameObject* SkeletonRendererBase::BoneObject(int bone) const {
    if (bone < 0 || static_cast<size_t>(bone) >= boneObjects_.size()) return nullptr;
    return boneObjects_[static_cast<size_t>(bone)].get();
}

void SkeletonRendererBase::Update() {
    if (!skeleton_) return;
    state_->Update(Time::deltaTime() * timeScale);
    Refresh();
}

void SkeletonRendererBase::PlaceBone(GameObject& bone, Vector2 position, float rotation, Vector2 scale) {
    bone.transform().localPosition({position.x, position.y, 0});
    bone.transform().localEulerAngles({0, 0, rotation});
    bone.transform().localScale({scale.x, scale.y, 1});
}

void SkeletonRendererBase::Refresh() {
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    auto& pose = skeleton_->bones();
    for (size_t i = 0; i < pose.size() && i < boneObjects_.size(); ++i) {
        GameObject* go = boneObjects_[i].get();
        if (!go) continue;
        PlaceBone(*go, pose[i].position, pose[i].rotation, pose[i].scale);
        if (shownAttachment_[i] != pose[i].attachment) {
            shownAttachment_[i] = pose[i].attachment;
            SetBoneSprite(*go, pose[i].attachment);
        }
    }
}

}  // namespace engine

#include "engine/fx/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/ColorTarget.h"

namespace engine {

float AnimationTrack::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        auto [t0, v0] = keys[i];
        auto [t1, v1] = keys[i + 1];
        if (t < t1) {
            if (stepped || t1 <= t0) return v0;
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    }
    return keys.back().second;
}

float AnimationClip::length() const {
    float l = 0;
    for (auto& t : tracks)
        if (!t.keys.empty()) l = std::max(l, t.keys.back().first);
    return l;
}

AnimationClip& AnimationClip::Key(std::string path, AnimatedProperty p, std::vector<std::pair<float, float>> keys,
                                  bool stepped) {
    std::sort(keys.begin(), keys.end());
    tracks.push_back({std::move(path), p, std::move(keys), stepped});
    return *this;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    clips[name] = std::move(c);
}

bool Animation::Play(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end()) {
        Log::ErrorF("The animation '{}' on '{}' does not exist.", name, GetName());
        return false;
    }
    playing_ = it->second;
    playingName_ = name;
    time_ = 0;
    Apply(*playing_, 0);
    return true;
}

void Animation::Stop() {
    playing_.reset();
    playingName_.clear();
}

void Animation::Stop(const std::string& name) {
    if (playingName_ == name) Stop();
}

bool Animation::IsPlaying(const std::string& name) const { return playing_ && playingName_ == name; }

void Animation::Sample(const std::string& name, float time) {
    if (auto it = clips.find(name); it != clips.end()) Apply(*it->second, time);
}

void Animation::Start() {
    if (playAutomatically && !clip.empty() && !playing_) Play(clip);
}

void Animation::OnDisable() { Stop(); }

void Animation::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    float len = playing_->length();
    float t = time_;
    bool ended = false;
    switch (playing_->wrapMode) {
        case WrapMode::Once:
            if (t >= len) {
                t = len;
                ended = true;
            }
            break;
        case WrapMode::Loop: t = len > 0 ? std::fmod(t, len) : 0; break;
        case WrapMode::PingPong: {
            if (len <= 0) {
                t = 0;
                break;
            }
            float c = std::fmod(t, 2 * len);
            t = c <= len ? c : 2 * len - c;
            break;
        }
        case WrapMode::ClampForever: t = std::min(t, len); break;
    }
    auto keep = playing_;
    Apply(*keep, t);
    if (ended && playing_ == keep) Stop();
}

void Animation::Apply(const AnimationClip& c, float time) {
    for (auto& tr : c.tracks) {
        Transform* target = &transform();
        if (!tr.path.empty()) {
            size_t start = 0;
            while (target && start <= tr.path.size()) {
                size_t slash = tr.path.find('/', start);
                std::string part = tr.path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                target = target->Find(part);
                if (slash == std::string::npos) break;
                start = slash + 1;
            }
        }
        if (!target) continue;
        float v = tr.Evaluate(time);
        Vector3 p = target->localPosition(), r = target->localEulerAngles(), s = target->localScale();
        switch (tr.property) {
            case AnimatedProperty::PositionX: p.x = v; target->localPosition(p); break;
            case AnimatedProperty::PositionY: p.y = v; target->localPosition(p); break;
            case AnimatedProperty::PositionZ: p.z = v; target->localPosition(p); break;
            case AnimatedProperty::RotationX: r.x = v; target->localEulerAngles(r); break;
            case AnimatedProperty::RotationY: r.y = v; target->localEulerAngles(r); break;
            case AnimatedProperty::RotationZ: r.z = v; target->localEulerAngles(r); break;
            case AnimatedProperty::ScaleX: s.x = v; target->localScale(s); break;
            case AnimatedProperty::ScaleY: s.y = v; target->localScale(s); break;
            case AnimatedProperty::ScaleZ: s.z = v; target->localScale(s); break;
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA: {
                Color col;
                if (!GetObjectColor(target->gameObject(), col)) break;
                if (tr.property == AnimatedProperty::ColorR) col.r = v;
                else if (tr.property == AnimatedProperty::ColorG) col.g = v;
                else if (tr.property == AnimatedProperty::ColorB) col.b = v;
                else col.a = v;
                SetObjectColor(target->gameObject(), col);
                break;
            }
        }
    }
}

}  // namespace engine

#pragma once
#include <vector>

namespace engine {

// One point of a curve: its time, its value and the slopes on either side of it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// A curve through keys, cubic Hermite between two keys (the left key's out-slope and the right
// key's in-slope); before the first key it holds the first value, after the last the last one.
// An infinite slope makes a step: the left value holds until the next key.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // kept sorted by time

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k);
    explicit AnimationCurve(std::vector<Keyframe> k);

    float Evaluate(float time) const;
    // Inserts in time order; replaces a key at the same time. Returns the key's index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    int length() const { return static_cast<int>(keys.size()); }
    // Two curves are equal when their keys are.
    bool operator==(const AnimationCurve& other) const { return keys == other.keys; }

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: eases in and out between the two points.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    void Sort();
};

}  // namespace engine

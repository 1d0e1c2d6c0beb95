#pragma once
#include <functional>

namespace engine {

// Which clock a wait, tween or delayed call follows.
enum class TimeMode { Game, Real };

// Resumes once `seconds` of the chosen clock have passed; zero or less resumes on the next frame.
struct WaitForSeconds {
    float seconds = 0;
    TimeMode mode = TimeMode::Game;
    explicit WaitForSeconds(float s, TimeMode m = TimeMode::Game) : seconds(s), mode(m) {}
};
struct WaitForSecondsRealtime : WaitForSeconds {
    explicit WaitForSecondsRealtime(float s) : WaitForSeconds(s, TimeMode::Real) {}
};
inline WaitForSeconds Delay(float seconds, bool realTime = false) {
    return WaitForSeconds(seconds, realTime ? TimeMode::Real : TimeMode::Game);
}

// Resumes on the next frame (or after `count` frames).
struct NextFrame {
    int count = 1;
};
using WaitForFrames = NextFrame;

// Resumes after this frame has been drawn.
struct WaitForEndOfFrame {};

// Resumes on the first frame the condition holds, checked once a frame (at once when it already holds).
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
};

// A scheduled wait, as the engine keeps it.
struct WaitSpec {
    enum class Kind { None, Frames, Time, Condition, EndOfFrame } kind = Kind::None;
    TimeMode mode = TimeMode::Game;
    double until = 0;       // clock value to reach
    long long frame = 0;    // frame number to reach
    std::function<bool()> condition;
    bool negate = false;
};

}  // namespace engine

#pragma once
// Small pieces the stand-in tests share: a thread-safe call log that notes, for every line, the
// thread it came from and the frame the test was stepping; a probe for the application's pause
// notices; and a stepper that keeps that frame number.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MainThread.h"
#include "engine/core/TestWorld.h"

namespace servicestest {

// The frame the test is stepping (set by Stepper before every step).
inline int& FrameNo() {
    static int n = 0;
    return n;
}

struct CallLog {
    struct Line {
        std::string text;
        bool mainThread = false;
        int frame = 0;
    };

    void Add(std::string text) {
        std::lock_guard lock(mutex);
        lines.push_back({std::move(text), engine::MainThread::IsMainThread(), FrameNo()});
    }
    std::vector<Line> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (auto& l : Lines()) out.push_back(l.text);
        return out;
    }
    // The first line with that text, if any.
    std::optional<Line> Find(const std::string& text) {
        std::lock_guard lock(mutex);
        for (auto& l : lines)
            if (l.text == text) return l;
        return std::nullopt;
    }
    bool Has(const std::string& text) { return Find(text).has_value(); }
    void Clear() {
        std::lock_guard lock(mutex);
        lines.clear();
    }

    std::mutex mutex;
    std::vector<Line> lines;
};

// Notes the application's pause and resume notices in a call log.
class PauseProbe : public engine::Behaviour {
public:
    CallLog* log = nullptr;

protected:
    void OnApplicationPause(bool paused) override {
        if (log) log->Add(paused ? "pause" : "resume");
    }
};

// Steps the world a frame at a time, keeping FrameNo.
struct Stepper {
    engine::TestWorld& world;
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++FrameNo();
            world.Step();
        }
    }
    void Seconds(double s) {
        double until = engine::Time::unscaledTimeAsDouble() + s;
        while (engine::Time::unscaledTimeAsDouble() + 1e-9 < until) Step();
    }
    template <class F>
    bool Until(F&& condition, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }
};

}  // namespace servicestest

#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// The two clocks. Game time is scaled by `timeScale` (0 pauses it) and its delta is capped; real
// time follows the wall clock, or the virtual clock when the engine is stepped.
class Time {
public:
    static inline float timeScale = 1.f;
    static inline float maximumDeltaTime = 1.f / 3.f;

    static float time() { return static_cast<float>(gameTime_); }
    static double timeAsDouble() { return gameTime_; }
    static float deltaTime() { return deltaTime_; }
    static float unscaledTime() { return static_cast<float>(realTime_); }
    static double unscaledTimeAsDouble() { return realTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(realTime_); }
    static double realtimeSinceStartupAsDouble() { return realTime_; }
    static long long frameCount() { return frameCount_; }
    static double TimeSinceStartMilliseconds() { return realTime_ * 1000.0; }

    // Holds on game time: while any is held, game time stands still whatever `timeScale` says
    // (a full-screen ad over the app). Counted, so holders nest; the engine starts with none.
    static void HoldGameTime() { ++gameTimeHolds_; }
    static void ReleaseGameTime() {
        if (gameTimeHolds_ > 0) --gameTimeHolds_;
    }
    static int gameTimeHolds() { return gameTimeHolds_; }

private:
    friend class Engine;
    static inline double gameTime_ = 0;
    static inline double realTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline long long frameCount_ = 0;
    static inline int gameTimeHolds_ = 0;
};

// Calendar time, derived from the clock the engine runs on so tests control it.
class DateTime {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint UtcNow();
    static int64_t UtcNowUnixSeconds();
    // Day of the year in local time, 1 to 366.
    static int LocalDayOfYear();
    static int LocalYear();
    // Sets the wall time that real time 0 stands for (tests).
    static void SetStart(TimePoint start);
};

}  // namespace engine

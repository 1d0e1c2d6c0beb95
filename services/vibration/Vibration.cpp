#include "services/vibration/Vibration.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/common/EngineBound.h"

namespace services {

namespace {

struct State {
    std::mutex mutex;
    std::vector<VibrationRecord> records;
    double runningUntil = -1;  // real time the running vibration ends
};

State& TheState() {
    static State s;
    return s;
}

void Reset() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.records.clear();
    s.runningUntil = -1;
}

}  // namespace

void Vibration::Vibrate(int milliseconds, int amplitude, bool cancelFirst) {
    ResetWithEngine(&Reset);
    if (milliseconds <= 0 || amplitude == 0 || amplitude < -1 || amplitude > 255) {
        engine::Log::ErrorF("Vibration refused: {} ms at amplitude {} (the time must be positive and the amplitude "
                            "1 to 255, or -1 for the default).",
                            milliseconds, amplitude);
        return;
    }
    double now = engine::Time::unscaledTimeAsDouble();
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        s.records.push_back({VibrationRecord::Kind::Vibrate, milliseconds, amplitude, cancelFirst, now});
        s.runningUntil = now + milliseconds / 1000.0;
    }
    std::string at = amplitude < 0 ? std::string("the default amplitude") : "amplitude " + std::to_string(amplitude);
    engine::Log::InfoF("Vibrate {} ms at {}{}.", milliseconds, at, cancelFirst ? ", cancelling first" : "");
}

void Vibration::Cancel() {
    ResetWithEngine(&Reset);
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        s.records.push_back({VibrationRecord::Kind::Cancel, 0, -1, false, engine::Time::unscaledTimeAsDouble()});
        s.runningUntil = -1;
    }
    engine::Log::Info("Vibration cancelled.");
}

bool Vibration::IsVibrating() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return engine::Time::unscaledTimeAsDouble() < s.runningUntil;
}

std::vector<VibrationRecord> Vibration::Records() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.records;
}

}  // namespace services

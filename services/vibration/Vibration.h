#pragma once
// The vibration facility's stand-in: vibrate for a number of milliseconds at an amplitude (1 to
// 255, or -1 for the device's default), optionally cancelling a running vibration first; cancel.
// Each request is recorded and written to the log ("Vibrate 300 ms at amplitude 3, cancelling
// first."); a request the device would refuse (no time, an amplitude out of range) is logged as
// an error and does nothing. It needs no configuration.
#include <vector>

namespace services {

struct VibrationRecord {
    enum class Kind { Vibrate, Cancel };
    Kind kind = Kind::Vibrate;
    int milliseconds = 0;
    int amplitude = -1;
    bool cancelFirst = false;
    double realTime = 0;
};

class Vibration {
public:
    static void Vibrate(int milliseconds, int amplitude = -1, bool cancelFirst = false);
    static void Cancel();
    // Whether a vibration is running now (by the real clock).
    static bool IsVibrating();
    static std::vector<VibrationRecord> Records();
};

}  // namespace services

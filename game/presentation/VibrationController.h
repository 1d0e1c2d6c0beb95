#pragma once

// Vibrates the phone when the player's vibration setting is on. The game asks for 300 ms at
// amplitude 3 (a refused purchase, vibration switched on) and 200 ms at the default, -1 (a
// ringing phone), each cancelling a running vibration first.
class VibrationController {
public:
    // Reads the setting on every call; with it off the request is ignored without a message.
    static void OnVibration(int milisecond, int amplitude, bool calcel);
    static void CancelVibration();
};

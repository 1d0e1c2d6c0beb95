#include "game/presentation/VibrationController.h"

#include "game/data/DataManager.h"

// The vibration stand-in lands beside this code; until it does, requests go nowhere.
#if __has_include("services/vibration/Vibration.h")
#include "services/vibration/Vibration.h"
#define TAMSEL_HAS_VIBRATION 1
#else
#define TAMSEL_HAS_VIBRATION 0
#endif

void VibrationController::OnVibration(int milisecond, int amplitude, bool calcel) {
    if (!Okv::BinaryData::DataManager::Instance().LocalData().SettingData().IsVibrate) return;
#if TAMSEL_HAS_VIBRATION
    services::Vibration::Vibrate(milisecond, amplitude, calcel);
#else
    (void)milisecond, (void)amplitude, (void)calcel;
#endif
}

void VibrationController::CancelVibration() {
#if TAMSEL_HAS_VIBRATION
    services::Vibration::Cancel();
#endif
}

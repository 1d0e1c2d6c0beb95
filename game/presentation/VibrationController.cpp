#include "game/presentation/VibrationController.h"

#include "game/data/DataManager.h"
#include "services/vibration/Vibration.h"

void VibrationController::OnVibration(int milisecond, int amplitude, bool calcel) {
    if (!Okv::BinaryData::DataManager::Instance().LocalData().SettingData().IsVibrate) return;
    services::Vibration::Vibrate(milisecond, amplitude, calcel);
}

void VibrationController::CancelVibration() {
    services::Vibration::Cancel();
}

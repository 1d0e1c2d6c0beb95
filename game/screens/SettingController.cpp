#include "game/screens/SettingController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsController.h"
#include "game/data/AudioSoManager.h"
#include "game/data/DataManager.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "game/presentation/VibrationController.h"

namespace {
constexpr float kCloseArmDelay = 1.1f;  // seconds of real time

SettingData& Settings() { return Okv::BinaryData::DataManager::Instance().LocalData().SettingData(); }

void ShowIcon(const engine::Ref<engine::Button>& button, const std::array<engine::SpritePtr, 2>& sprites, bool on) {
    if (!button) return;
    if (engine::Image* image = button->image()) image->sprite = sprites[on ? 0 : 1];
}

void OpenAddress(const std::string& url, const char* what) {
    if (url.empty()) {
        engine::Log::ErrorF("The {} address is not set; nothing opens.", what);
        return;
    }
    engine::Application::OpenURL(url);
}
}  // namespace

void SettingController::Start() {
    isSwipePage.Value(false);
    StartCoroutine(ArmClose());
    ShowIcons();
    auto listen = [this](const engine::Ref<engine::Button>& button, void (SettingController::*handler)()) {
        if (button) button->onClick.AddListener(engine::Delegate<void()>(this, handler));
    };
    listen(musicBtn, &SettingController::SetMusic);
    listen(soundBtn, &SettingController::SetSound);
    listen(vibrateBtn, &SettingController::SetVibrate);
    listen(termBtn, &SettingController::OpenTermsOfUse);
    listen(policyBtn, &SettingController::OpenPrivacyPolicy);
}

engine::Routine SettingController::ArmClose() {
    co_await engine::WaitForSeconds(kCloseArmDelay, engine::TimeMode::Real);
    if (closeBtn) closeBtn->onClick.AddListener(engine::Delegate<void()>(this, &SettingController::OnClosePressed));
}

void SettingController::ShowIcons() {
    const SettingData& s = Settings();
    ShowIcon(musicBtn, musicImage, s.IsMusic);
    ShowIcon(soundBtn, soundImage, s.IsSound);
    ShowIcon(vibrateBtn, vibrateImage, s.IsVibrate);
}

void SettingController::SetMusic() {
    SettingData& s = Settings();
    s.IsMusic = !s.IsMusic;
    ShowIcon(musicBtn, musicImage, s.IsMusic);
    AudioSoManager::Instance().StopMusics(s.IsMusic);
}

void SettingController::SetSound() {
    SettingData& s = Settings();
    s.IsSound = !s.IsSound;
    ShowIcon(soundBtn, soundImage, s.IsSound);
    AudioSoManager::Instance().StopSounds(s.IsSound);
}

void SettingController::SetVibrate() {
    SettingData& s = Settings();
    if (s.IsVibrate) {
        s.IsVibrate = false;
    } else {
        // On first: the vibration reads the setting.
        s.IsVibrate = true;
        VibrationController::OnVibration(300, 3, true);
    }
    ShowIcon(vibrateBtn, vibrateImage, s.IsVibrate);
}

const PolicyLinks* SettingController::Links() {
    if (!links) links = engine::Resources::Load<PolicyLinks>(PolicyLinks::AssetName);
    return links.get();
}

void SettingController::OpenTermsOfUse() {
    if (const PolicyLinks* l = Links()) OpenAddress(l->policyUrl, "terms of use");
}

void SettingController::OpenPrivacyPolicy() {
    if (const PolicyLinks* l = Links()) OpenAddress(l->policyUrl, "privacy policy");
}

void SettingController::OnClosePressed() { CloseScene().Forget(); }

engine::Task<> SettingController::CloseScene() {
    if (closeBtn) closeBtn->onClick.RemoveAllListeners();
    auto swipe = isSwipePage;
    co_await SceneManagerWrapper::Close(SceneConst::SettingScene);
    if (AdsController* ads = AdsController::Instance()) ads->ShowCollabsible("close_setting");
    swipe.Value(true);
}

#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "game/foundation/BaseReference.h"
#include "game/screens/PolicyLinks.h"

// The settings popup (scene "Setting"): music, sound and vibration switches and the policy and
// terms links. The close button works from 1.1 s of real time after the popup starts. While it
// is open the item book's page swipes are off.
class SettingController : public engine::Behaviour {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> musicBtn;
    engine::Ref<engine::Button> vibrateBtn;
    engine::Ref<engine::Button> soundBtn;
    engine::Ref<engine::Button> languageBtn;  // changes nothing
    engine::Ref<engine::Button> policyBtn;
    engine::Ref<engine::Button> termBtn;
    // Index 0: the switch is on; 1: off.
    std::array<engine::SpritePtr, 2> musicImage;
    std::array<engine::SpritePtr, 2> soundImage;
    std::array<engine::SpritePtr, 2> vibrateImage;
    std::array<engine::SpritePtr, 2> languageImage;  // not used
    Tolvo::SOArchitecture::BoolReference isSwipePage;
    engine::Ref<PolicyLinks> links;  // the asset "Policy links" when unset

    void SetMusic();
    void SetSound();
    void SetVibrate();
    void OpenTermsOfUse();
    void OpenPrivacyPolicy();
    engine::Task<> CloseScene();

protected:
    void Start() override;

private:
    void OnClosePressed();
    void ShowIcons();
    engine::Routine ArmClose();
    const PolicyLinks* Links();
};

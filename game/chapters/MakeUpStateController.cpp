/*
 * Opens the make-up stage in a chain of tweens: the kit travels in under the mask, its arrival
 * shows the button and starts the opening, and the turned lid is then switched off. The zoom on
 * the character runs alongside and is the part OnDisable stops. Lens items listen for events from
 * InitDefault until EndMakeUp, so the two calls belong together.
 */
#include "game/chapters/MakeUpStateController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/EventManager.h"
#include "game/dressup/ItemBase.h"

using engine::Ease;
using engine::Tweens;

namespace {
constexpr float kZoomScale = 2.5f;
constexpr float kZoomY = -11.3f;
constexpr float kZoomTime = 0.5f;
// Local to the kit's parent, whereas the exit y of -20 below is a world height.
const engine::Vector3 kKitPos{0, -6.9f, 0};
constexpr float kKitTime = 0.5f;
constexpr float kLidAngle = 270;
constexpr float kOpenTime = 0.6f;
constexpr float kKitExitY = -20;
constexpr float kKitExitTime = 0.5f;
}  // namespace

void MakeUpStateController::Start() { InitDefault(); }

void MakeUpStateController::OnDisable() {
    // Stopped where they are: a later stage places the character itself.
    scale.Kill();
    // Both tweens are kept as members just for this; left running, they would go on pulling the
    // character to the zoomed pose.
    move.Kill();
}

void MakeUpStateController::InitDefault() {
    if (mainCharacterController) {
        auto* character = &mainCharacterController->transform();
        scale = Tweens::Scale(character, kZoomScale, kZoomTime).SetEase(Ease::OutQuad);
        move = Tweens::LocalMoveY(character, kZoomY, kZoomTime).SetEase(Ease::OutQuad);
    }
    // Raised before the kit is looked at, because OnKitArrived takes the mask down on both paths,
    // with a kit or without.
    EventManager::TriggerEvent(GameEvents::OnMask);
    if (makeupController) {
        Tweens::LocalMove(&makeupController->transform(), kKitPos, kKitTime)
            .SetEase(Ease::OutQuad)
            .OnComplete(this, &MakeUpStateController::OnKitArrived);
    } else {
        OnKitArrived();
    }
    for (auto& item : lens) {
        // Empty slots in the content list are skipped. The reward layer and the make-up flag are
        // set before the item starts listening, so its first event finds it prepared.
        if (!item) continue;
        item->SetupRewardLayer(kLensRewardLayer);
        item->isMakeUp = true;
        item->RegisterEvent();
    }
}

void MakeUpStateController::OnKitArrived() {
    EventManager::TriggerEvent(GameEvents::ShowMakeUpBtn);
    EventManager::TriggerEvent(GameEvents::OffMask);
    SetUpKit();
}

void MakeUpStateController::SetUpKit() {
    if (kitUp) {
        // The lid's y and z angles are kept and only x turns. From 0 it goes forward through 90
        // and 180 to 270, where the short way would be 90 degrees back.
        auto e = kitUp->localEulerAngles();
        // Through every angle from where it stands to 270, not the short way round.
        Tweens::LocalRotate(kitUp.get(), {kLidAngle, e.y, e.z}, kOpenTime, engine::RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .OnComplete(this, &MakeUpStateController::OnLidOpen);
    }
    // Side and bottom parts open over the same 0.6 seconds as the lid, each only if it is set.
    if (kitLeft) Tweens::LocalMoveX(kitLeft.get(), -4, kOpenTime).SetEase(Ease::OutBack);
    if (kitRight) Tweens::LocalMoveX(kitRight.get(), 4, kOpenTime).SetEase(Ease::OutBack);
    if (kitDown) Tweens::LocalMoveY(kitDown.get(), 1, kOpenTime).SetEase(Ease::OutBack);
}

void MakeUpStateController::OnLidOpen() {
    if (!kitUp) return;
    if (kitUp->childCount() > 0)
        if (auto* sprite = kitUp->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 0;
    kitUp->gameObject().SetActive(false);
}

void MakeUpStateController::EndMakeUp() {
    // The kit is only moved out of view here, not switched off.
    if (makeupController) Tweens::MoveY(&makeupController->transform(), kKitExitY, kKitExitTime).SetEase(Ease::OutQuad);
    // Done whether or not there is a kit, to match the RegisterEvent calls in InitDefault.
    for (auto& item : lens)
        if (item) item->UnRegisterEvent();
}

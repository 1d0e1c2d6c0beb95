#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/dressup/MainCharacterController.h"

class ItemBase;

// The make-up stage: zooms onto the character's face, brings the kit up and opens it, and lets the
// lens items be dragged; at the story's flash sends the kit away.
class MakeUpStateController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> makeupController;  // the kit
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Ref<engine::Transform> kitUp;  // the lid
    engine::Ref<engine::Transform> kitLeft;
    engine::Ref<engine::Transform> kitRight;
    engine::Ref<engine::Transform> kitDown;
    std::vector<engine::Ref<ItemBase>> lens;
    engine::Tween scale;
    engine::Tween move;

    static constexpr int kLensRewardLayer = 22;

    void InitDefault();
    void SetUpKit();
    void EndMakeUp();

protected:
    void Start() override;
    void OnDisable() override;

private:
    void OnKitArrived();
    void OnLidOpen();
};

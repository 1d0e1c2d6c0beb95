#pragma once
#include "engine/core/Math.h"
#include "game/dressup/DragObject.h"

// A lipstick of the make-up kit: dragged to the lips, it hands itself to the face on release.
class LipstickBase : public Okv::ActionLib::DragObject {
public:
    engine::Vector3 defaultPos{};
    engine::Vector3 rotateDefault{};
    int Id = 0;

    static constexpr int kLayerInHand = 30;

    // Adds the press and release listeners, each only when missing.
    void InitItem();
    // Back in the kit at once.
    void SetupDefaut();
    void UnRegisterEvent();

    void OnPointerDown(engine::PointerEventData& eventData);
    void OnPointerUp(engine::PointerEventData& eventData);

protected:
    void Awake() override;
    void Start() override;
};

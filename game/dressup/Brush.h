#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "game/dressup/DragObject.h"

// The eye-shadow brush: dipped into a swatch, it follows the finger and hands itself to the face
// on every drag event.
class Brush : public Okv::ActionLib::DragObject {
public:
    engine::Vector3 defaultPos{};
    engine::Vector3 rotateDefault{};
    engine::Ref<engine::SpriteRenderer> sp;  // the tip
    std::vector<engine::Color> colors;

    static constexpr int kTipLayer = 31;

    // Follows the finger again and checks the face on every drag: adds back the follow listener
    // a stroke removed, and its own, each only when missing.
    void InitItem();
    void OnPointerDrag(engine::PointerEventData& eventData);
    void SetupDefaut();
    void OnChangeColor(int colorId, float time);
    void UnRegisterEvent();

protected:
    void Awake() override;
};

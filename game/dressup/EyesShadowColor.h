#pragma once
#include "game/dressup/DragObject.h"

// An eye-shadow swatch of the kit: a tap dips the brush into its colour.
class EyesShadowColor : public Okv::ActionLib::DragObject {
public:
    int Id = 0;

    // Adds the click listener once.
    void InitItem();
    void OnPointerClick(engine::PointerEventData& eventData);
    void UnRegisterEvent();

protected:
    void Start() override;
};

#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventTrigger.h"

namespace Okv::ActionLib {

// Lets the player drag a sprite with a finger. It only moves the piece; derived classes add their
// own listeners to the same trigger and decide what a release means.
class DragObject : public engine::Behaviour {
public:
    engine::Ref<engine::EventTrigger> eventTrigger;
    bool isInit = false;
    bool isInitOnCreate = true;
    bool isDragable = true;
    bool horizontal = true;
    bool vertical = true;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vector3 deltaVt{};
    engine::Vector3 pos{};
    engine::Ref<engine::Camera> _camera;

    bool IsDragable() const { return isDragable; }
    void IsDragable(bool value) { isDragable = value; }
    bool Horizontal() const { return horizontal; }
    void Horizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void Vertical(bool value) { vertical = value; }
    engine::EventTrigger* EventTrigger() const { return eventTrigger.get(); }

    // Adds the press and drag listeners once; a later call does nothing until RemoveAllListener.
    void Init();
    void RemoveAllListener();

    void OnPointerDown(engine::PointerEventData& eventData);
    void OnDrag(engine::PointerEventData& eventData);

protected:
    void Start() override;
    // Takes the grab offset of this press; for pieces whose own press handler makes them dragable
    // when the base's press listener has gone or has already run.
    void GrabAt(const engine::PointerEventData& eventData);
    engine::Vector3 PointerWorld(const engine::PointerEventData& eventData) const;

private:
    // A press while not yet dragable (a later listener of the same press may make it so) takes
    // its grab point at the first drag that finds the piece dragable, so it never jumps to an
    // earlier press's offset.
    bool pressPending_ = false;
    engine::Vector3 pressPointer_{};
};

}  // namespace Okv::ActionLib

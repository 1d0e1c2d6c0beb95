#include "game/dressup/DragObject.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "game/foundation/Master.h"

namespace Okv::ActionLib {

using engine::EventTriggerType;
using Okv::Common::Master;

void DragObject::Start() {
    if (isInitOnCreate) Init();
}

void DragObject::Init() {
    if (isInit) return;
    _camera = engine::Camera::main();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer && spriteRenderer->sprite) {
        if (auto* collider = gameObject().GetComponent<engine::PolygonCollider2D>()) {
            std::vector<engine::Vector2> points;
            if (spriteRenderer->sprite->GetPhysicsShapeCount() > 0) {
                spriteRenderer->sprite->GetPhysicsShape(0, points);
                collider->points(std::move(points));
            } else {
                engine::Log::Warning("DragObject on " + gameObject().name + ": the sprite has no outline");
            }
        }
    }
    isInit = true;
    eventTrigger = gameObject().GetComponent<engine::EventTrigger>();
    pos.z = transform().position().z;
    Master::AddEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerDown,
                                    engine::EventTrigger::Callback(this, &DragObject::OnPointerDown));
    Master::AddEventTriggerListener(eventTrigger.get(), EventTriggerType::Drag,
                                    engine::EventTrigger::Callback(this, &DragObject::OnDrag));
}

void DragObject::RemoveAllListener() {
    isInit = false;
    Master::RemoveEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerDown,
                                       engine::EventTrigger::Callback(this, &DragObject::OnPointerDown));
    Master::RemoveEventTriggerListener(eventTrigger.get(), EventTriggerType::Drag,
                                       engine::EventTrigger::Callback(this, &DragObject::OnDrag));
}

engine::Vector3 DragObject::PointerWorld(const engine::PointerEventData& eventData) const {
    auto* camera = _camera ? _camera.get() : engine::Camera::main();
    if (!camera) return transform().position();
    float depth = -camera->transform().position().z;
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, depth});
}

void DragObject::OnPointerDown(engine::PointerEventData& eventData) {
    pressPointer_ = PointerWorld(eventData);
    if (!isDragable) {
        pressPending_ = true;
        return;
    }
    pressPending_ = false;
    deltaVt = transform().position() - pressPointer_;
}

void DragObject::GrabAt(const engine::PointerEventData& eventData) {
    pressPointer_ = PointerWorld(eventData);
    pressPending_ = false;
    deltaVt = transform().position() - pressPointer_;
}

void DragObject::OnDrag(engine::PointerEventData& eventData) {
    if (!isDragable) return;
    if (pressPending_) {
        pressPending_ = false;
        deltaVt = transform().position() - pressPointer_;
    }
    auto pointer = PointerWorld(eventData);
    auto current = transform().position();
    pos = {horizontal ? pointer.x + deltaVt.x : current.x, vertical ? pointer.y + deltaVt.y : current.y, current.z};
    transform().position(pos);
}

}  // namespace Okv::ActionLib

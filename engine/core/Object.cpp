#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : token_(std::make_shared<LifeToken>()), instanceId_(nextInstanceId++) {}

Object::~Object() { token_->alive = false; }

void Object::Pin() { ++pins_; }

void Object::Unpin() { --pins_; }

void Object::Release() {
    if (released_) return;
    released_ = true;
    // Freed at the end of the frame, and only once nothing pins it, so no engine loop or caller
    // holding a plain reference from this frame ever reaches freed memory.
    if (Engine::Exists()) Engine::Get().QueueFree(this);
    else delete this;
}

void Object::Destroy(Object* obj) { Destroy(obj, 0); }

void Object::Destroy(Object* obj, float delaySeconds) {
    if (IsNull(obj) || !Engine::Exists()) return;
    Engine::Get().QueueDestroy(obj, delaySeconds > 0 ? Time::timeAsDouble() + delaySeconds : -1);
}

void Object::DestroyImmediate(Object* obj) {
    if (IsNull(obj) || !Engine::Exists()) return;
    Engine::Get().DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (IsNull(obj) || !Engine::Exists()) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = &c->gameObject();
    if (!go) return;
    if (go->transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Engine::Get().MoveToScene(*go, Engine::Get().dontDestroyScene());
}

void Component::Pin() {
    Object::Pin();
    gameObject_->Pin();
}

void Component::Unpin() {
    GameObject* go = gameObject_;
    Object::Unpin();
    go->Unpin();
}

Transform& Component::transform() const { return gameObject_->transform(); }

std::string Component::GetName() const { return gameObject_ ? gameObject_->name : std::string(); }

}  // namespace engine

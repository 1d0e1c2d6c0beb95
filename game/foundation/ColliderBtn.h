#pragma once
#include "engine/core/Behaviour.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/ListenerList.h"

namespace Tolvo::Runtime {

// A sprite's collider that acts as a button: a press released over the same object raises
// `onClick`, unless a UI element other than this object lies under the pointer.
class ColliderBtn : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::ListenerList<> onClick;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace Tolvo::Runtime

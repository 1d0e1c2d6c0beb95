#pragma once
#include "engine/core/Behaviour.h"
#include "game/dressup/DragObject.h"

namespace Okv::ActionLib {

// Sample of the drag component: two pieces set up on the first frame.
class DemoDragObject : public engine::Behaviour {
public:
    engine::Ref<DragObject> dragObject0;
    engine::Ref<DragObject> dragObject1;

protected:
    void Start() override;
};

}  // namespace Okv::ActionLib

#include "game/dressup/DemoDragObject.h"

namespace Okv::ActionLib {

void DemoDragObject::Start() {
    if (dragObject0) dragObject0->Init();
    if (dragObject1) dragObject1->Init();
}

}  // namespace Okv::ActionLib

#pragma once
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Okv::Common {

// Reuses copies of one object template. The pool grows without limit and never switches its
// objects on or off; copies destroyed from outside drop out of its lists.
class ObjectPool {
public:
    ObjectPool(engine::Prefab* prefab, engine::Transform* spawnerTrans);

    engine::Delegate<void(engine::GameObject*)> OnObjRemoved;

    // The first idle copy (a new one when none is idle), now handed out.
    engine::GameObject* GetObjInPool();
    // A new copy under the spawner, idle.
    void InitantiateObj();
    // Takes back a handed-out copy; anything else changes nothing.
    void RemoveObj(engine::GameObject* obj);
    void RemoveAllCurrentObj();
    void DestroyListAvailable();

    const std::vector<engine::Ref<engine::GameObject>>& ListCurrent();
    const std::vector<engine::Ref<engine::GameObject>>& ListAvailable();

private:
    static void DropDestroyed(std::vector<engine::Ref<engine::GameObject>>& list);

    std::vector<engine::Ref<engine::GameObject>> listCurrent;
    std::vector<engine::Ref<engine::GameObject>> listAvailable;
    engine::Ref<engine::Prefab> prefab;
    engine::Ref<engine::Transform> spawnerTrans;
};

}  // namespace Okv::Common

/*
 * Moves copies of one template between an idle list and a handed-out list. A request takes the
 * front of the idle list, after making a copy if that list is empty, and a return appends to its
 * back, so the copy that has been idle longest goes out first.
 */
#include "game/foundation/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Okv::Common {

ObjectPool::ObjectPool(engine::Prefab* prefab_, engine::Transform* spawnerTrans_)
    : prefab(prefab_), spawnerTrans(spawnerTrans_) {}

void ObjectPool::DropDestroyed(std::vector<engine::Ref<engine::GameObject>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
}

engine::GameObject* ObjectPool::GetObjInPool() {
    DropDestroyed(listAvailable);
    if (listAvailable.empty()) {
        if (!prefab) {
            engine::Log::Error("ObjectPool has no object template to copy.");
            return nullptr;
        }
        // The new copy goes into the idle list, so the lines below serve a fresh and a reused copy
        // alike.
        InitantiateObj();
    }
    engine::Ref<engine::GameObject> obj = listAvailable.front();
    listAvailable.erase(listAvailable.begin());
    listCurrent.push_back(obj);
    return obj.get();
}

void ObjectPool::InitantiateObj() {
    if (!prefab) return;
    auto& obj = engine::Instantiate(*prefab, spawnerTrans.get());
    listAvailable.emplace_back(&obj);
}

void ObjectPool::RemoveObj(engine::GameObject* obj) {
    if (engine::IsNull(obj)) return;
    auto it = std::find_if(listCurrent.begin(), listCurrent.end(), [&](const auto& r) { return r.get() == obj; });
    if (it == listCurrent.end()) return;
    listCurrent.erase(it);
    listAvailable.emplace_back(obj);
    obj->transform().SetParent(spawnerTrans.get());
    // Called last, when both lists and the parent are already updated, so a handler that calls
    // back into the pool finds the object idle.
    if (OnObjRemoved) OnObjRemoved(obj);
}

void ObjectPool::RemoveAllCurrentObj() {
    DropDestroyed(listCurrent);
    // A handler may change listCurrent during RemoveObj, so each turn starts again from the front
    // instead of using an iterator. The purge matters too: RemoveObj would leave a null front
    // entry in place and the loop would not end.
    while (!listCurrent.empty()) {
        RemoveObj(listCurrent.front().get());
        DropDestroyed(listCurrent);
    }
}

void ObjectPool::DestroyListAvailable() {
    for (auto& obj : listAvailable)
        if (obj) engine::Object::Destroy(obj.get());
    listAvailable.clear();
}

const std::vector<engine::Ref<engine::GameObject>>& ObjectPool::ListCurrent() {
    DropDestroyed(listCurrent);
    return listCurrent;
}

const std::vector<engine::Ref<engine::GameObject>>& ObjectPool::ListAvailable() {
    DropDestroyed(listAvailable);
    return listAvailable;
}

}  // namespace Okv::Common

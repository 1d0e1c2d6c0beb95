#include "game/foundation/EventManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/Text.h"

std::string EventManager::DifferentTypeMessage(GameEvents eventName) {
    return fmt::format("Event {0} is already registered with a different parameter type.", engine::ToText(eventName));
}

// Entries are kept per event and handler, and only once the subscription has succeeded: one
// method may serve several events, and a refused subscription leaves nothing behind.
void EventManager::RegisterEvent(GameEvents eventName, const engine::Delegate<void()>& handler) {
    if (!handler) return;
    std::lock_guard lock(_eventLock);
    PruneDestroyed(eventName);
    auto& map = _nonParamCallbackMap;
    for (auto& entry : map)
        if (entry.eventName == eventName && entry.handler == handler) return;

    // Each wrapper is a binding of its own, so wrappers of different handlers never match.
    engine::Delegate<void(Untyped)> wrapper(handler.OwnerObject(), [handler](Untyped) { handler(); });
    RegisterEvent<Untyped>(eventName, wrapper);
    map.push_back({eventName, handler, wrapper});
}

void EventManager::UnRegisterEvent(GameEvents eventName, const engine::Delegate<void()>& handler) {
    std::lock_guard lock(_eventLock);
    PruneDestroyed(eventName);
    auto& map = _nonParamCallbackMap;
    auto it = std::find_if(map.begin(), map.end(),
                           [&](const NonParamEntry& e) { return e.eventName == eventName && e.handler == handler; });
    if (it == map.end()) return;
    UnRegisterEvent<Untyped>(eventName, it->wrapper);
    map.erase(it);
}

void EventManager::TriggerEvent(GameEvents eventName) { TriggerEvent<Untyped>(eventName, Untyped{}); }

void EventManager::PruneDestroyed(GameEvents eventName) {
    if (auto it = _events.find(eventName); it != _events.end()) it->second->Prune();
    auto& map = _nonParamCallbackMap;
    for (size_t i = map.size(); i-- > 0;) {
        if (!map[i].handler.IsOwnerDestroyed()) continue;
        if (auto* slot = FindEvent<Untyped>(map[i].eventName)) slot->Callback.Remove(map[i].wrapper);
        map.erase(map.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

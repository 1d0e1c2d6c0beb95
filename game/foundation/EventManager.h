#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "game/foundation/Exceptions.h"
#include "game/foundation/GameEvents.h"

// The game's global bus. Handlers run synchronously inside the raise, in subscription order, over
// the list as it stood when the raise began; one re-entrant lock guards every operation, so a
// handler may raise, subscribe and unsubscribe on the same thread. An event's payload type is
// fixed by its first subscription. A handler whose object has been destroyed is never called.
class EventManager {
public:
    // Payloads are passed by value and matched by their exact type: spell the type as
    // GameEventPayload<E> gives it (TriggerEvent<int>(GameEvents::TrackingStartChapter, 3)).
    template <class T>
    static void RegisterEvent(GameEvents eventName, const engine::Delegate<void(T)>& handler) {
        CheckPayloadType<T>();
        std::lock_guard lock(_eventLock);
        auto* slot = GetOrCreateEvent<T>(eventName);
        if (!slot) throw InvalidCastException(DifferentTypeMessage(eventName));
        PruneDestroyed(eventName);
        slot->Callback.AddUnique(handler);
    }

    template <class T>
    static void UnRegisterEvent(GameEvents eventName, const engine::Delegate<void(T)>& handler) {
        CheckPayloadType<T>();
        std::lock_guard lock(_eventLock);
        PruneDestroyed(eventName);
        if (auto* slot = FindEvent<T>(eventName)) slot->Callback.Remove(handler);
    }

    template <class T>
    static void TriggerEvent(GameEvents eventName, std::type_identity_t<T> parameter) {
        CheckPayloadType<T>();
        std::lock_guard lock(_eventLock);
        PruneDestroyed(eventName);
        auto* slot = FindEvent<T>(eventName);
        if (!slot || slot->Callback.Empty()) return;
        // A throwing handler ends the raise and reaches the raiser; the guard releases the lock.
        slot->Callback.InvokeRaw(parameter);
    }

    static void RegisterEvent(GameEvents eventName, const engine::Delegate<void()>& handler);
    static void UnRegisterEvent(GameEvents eventName, const engine::Delegate<void()>& handler);
    static void TriggerEvent(GameEvents eventName);

private:
    // The payload type of payload-less events; nothing outside the bus can name it.
    struct Untyped {};

    struct SlotBase {
        virtual ~SlotBase() = default;
        // Drops the handlers of destroyed owners.
        virtual void Prune() = 0;
    };
    template <class T>
    struct ParameterizedEvent : SlotBase {
        engine::Event<T> Callback;
        void Prune() override {
            auto snapshot = Callback.Snapshot();
            if (!snapshot) return;
            for (auto& h : *snapshot)
                if (h.IsOwnerDestroyed()) Callback.Remove(h);
        }
    };

    // Stands for one payload-less handler on one event; the wrapper belongs to the handler's owner,
    // so it goes when the owner goes.
    struct NonParamEntry {
        GameEvents eventName;
        engine::Delegate<void()> handler;
        engine::Delegate<void(Untyped)> wrapper;
    };

    template <class T>
    static constexpr void CheckPayloadType() {
        static_assert(std::is_same_v<T, std::remove_cvref_t<T>>,
                      "bus payloads are plain values: declare the handler's parameter without const or &");
    }

    // The slot, created when missing; null when the event carries another payload type.
    template <class T>
    static ParameterizedEvent<T>* GetOrCreateEvent(GameEvents eventName) {
        auto& slot = _events[eventName];
        if (!slot) slot = std::make_unique<ParameterizedEvent<T>>();
        return dynamic_cast<ParameterizedEvent<T>*>(slot.get());
    }
    template <class T>
    static ParameterizedEvent<T>* FindEvent(GameEvents eventName) {
        auto it = _events.find(eventName);
        if (it == _events.end()) return nullptr;
        return dynamic_cast<ParameterizedEvent<T>*>(it->second.get());
    }

    // Entries of destroyed owners are never called; every operation on an event drops them from
    // its list, and from the payload-less map wherever they are, so a dead owner keeps nothing
    // alive and a new object that happens to reuse its address is not taken for a duplicate.
    static void PruneDestroyed(GameEvents eventName);

    static std::string DifferentTypeMessage(GameEvents eventName);

    static inline std::unordered_map<GameEvents, std::unique_ptr<SlotBase>> _events;
    static inline std::vector<NonParamEntry> _nonParamCallbackMap;
    static inline std::recursive_mutex _eventLock;
};

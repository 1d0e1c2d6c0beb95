#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"  // Vector4

// The shared-variable package: assets that hold values and signals, so components share state
// through content instead of direct references. A generic family's untyped member is the family
// with no arguments: GameEventBase<> beside GameEventBase<T>, IGameEventListener<> beside
// IGameEventListener<T>.
namespace Tolvo::SOArchitecture {

// The package's base asset.
class SOArchitectureBaseObject : public engine::Asset {};

// A debugging record that nothing creates; kept so the listing operations have their type.
struct StackTraceEntry {
    int _id = 0;
    int _frameCount = 0;
    std::string _stackTrace;
    std::string _value;
    bool _constructedWithValue = false;
};

template <class... T>
class IGameEventListener;

template <>
class IGameEventListener<> {
public:
    virtual ~IGameEventListener() = default;
    virtual void OnEventRaised() = 0;
};

template <class T>
class IGameEventListener<T> {
public:
    virtual ~IGameEventListener() = default;
    virtual void OnEventRaised(T value) = 0;
};

namespace detail {

// A listener held by an asset. Listeners that are engine objects are skipped once destroyed.
template <class L>
struct HeldListener {
    L* listener = nullptr;
    std::shared_ptr<engine::LifeToken> token;

    explicit HeldListener(L* l) : listener(l) {
        if (auto* o = dynamic_cast<engine::Object*>(l)) token = o->Token();
    }
    bool Alive() const { return !token || token->alive; }
    friend bool operator==(const HeldListener& a, const HeldListener& b) { return a.listener == b.listener; }
};

// Entries whose owner is gone go before the list changes, as on the bus: a new listener that
// happens to take a destroyed one's place in memory is a listener of its own.
template <class L>
void PruneDestroyed(std::vector<HeldListener<L>>& list) {
    std::erase_if(list, [](const HeldListener<L>& h) { return !h.Alive(); });
}
template <class... A>
void PruneDestroyed(std::vector<engine::Delegate<void(A...)>>& list) {
    std::erase_if(list, [](const engine::Delegate<void(A...)>& d) { return d.IsOwnerDestroyed(); });
}

template <class Entry>
bool AddUnique(std::vector<Entry>& list, const Entry& entry) {
    PruneDestroyed(list);
    if (std::find(list.begin(), list.end(), entry) != list.end()) return false;
    list.push_back(entry);
    return true;
}

template <class Entry>
bool RemoveOne(std::vector<Entry>& list, const Entry& entry) {
    PruneDestroyed(list);
    auto it = std::find(list.begin(), list.end(), entry);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Calls the list from its last entry to its first. An entry may remove itself (or others) while
// it runs: the walk goes on with the entries before it that are still in the list, and entries
// added meanwhile wait for the next raise. A throw ends the walk and reaches the raiser.
template <class Entry, class Call>
void RaiseLastToFirst(const std::vector<Entry>& live, Call&& call) {
    if (live.empty()) return;
    const std::vector<Entry> snapshot = live;
    for (size_t i = snapshot.size(); i-- > 0;) {
        const Entry& entry = snapshot[i];
        if (std::find(live.begin(), live.end(), entry) == live.end()) continue;
        call(entry);
    }
}

}  // namespace detail

template <class... T>
class GameEventBase;

// A signal asset: listeners and callbacks, each called from the last added to the first.
template <>
class GameEventBase<> : public SOArchitectureBaseObject {
public:
    virtual void Raise() {
        detail::RaiseLastToFirst(_listeners, [](const Held& h) {
            if (h.Alive()) h.listener->OnEventRaised();
        });
        detail::RaiseLastToFirst(_actions, [](const engine::Action& a) { a(); });
    }
    virtual void AddListener(IGameEventListener<>* listener) {
        if (listener) detail::AddUnique(_listeners, Held(listener));
    }
    virtual void RemoveListener(IGameEventListener<>* listener) { detail::RemoveOne(_listeners, Held(listener)); }
    virtual void RemoveAll() {
        _listeners.clear();
        _actions.clear();
    }
    virtual const std::vector<StackTraceEntry>& StackTraces() const { return _stackTraces; }
    virtual void AddStackTrace() {}
    virtual void AddStackTrace(const std::string&) {}

    void AddListener(const engine::Action& action) {
        if (action) detail::AddUnique(_actions, action);
    }
    void RemoveListener(const engine::Action& action) { detail::RemoveOne(_actions, action); }

protected:
    using Held = detail::HeldListener<IGameEventListener<>>;
    std::vector<Held> _listeners;
    std::vector<engine::Action> _actions;
    std::vector<StackTraceEntry> _stackTraces;
};

class GameEvent : public GameEventBase<> {};

// A signal asset with a value: typed listeners, plain listeners, typed callbacks, plain callbacks.
template <class T>
class GameEventBase<T> : public GameEventBase<> {
public:
    using GameEventBase<>::Raise;
    using GameEventBase<>::AddListener;
    using GameEventBase<>::RemoveListener;

    virtual void Raise(T value) {
        detail::RaiseLastToFirst(_typedListeners, [&](const TypedHeld& h) {
            if (h.Alive()) h.listener->OnEventRaised(value);
        });
        detail::RaiseLastToFirst(_listeners, [](const Held& h) {
            if (h.Alive()) h.listener->OnEventRaised();
        });
        detail::RaiseLastToFirst(_typedActions, [&](const engine::Delegate<void(T)>& a) { a(value); });
        detail::RaiseLastToFirst(_actions, [](const engine::Action& a) { a(); });
    }
    virtual void AddListener(IGameEventListener<T>* listener) {
        if (listener) detail::AddUnique(_typedListeners, TypedHeld(listener));
    }
    virtual void RemoveListener(IGameEventListener<T>* listener) {
        detail::RemoveOne(_typedListeners, TypedHeld(listener));
    }
    void AddListener(const engine::Delegate<void(T)>& action) {
        if (action) detail::AddUnique(_typedActions, action);
    }
    void RemoveListener(const engine::Delegate<void(T)>& action) { detail::RemoveOne(_typedActions, action); }

    T _debugValue{};  // a debugging value that nothing sets

protected:
    using TypedHeld = detail::HeldListener<IGameEventListener<T>>;
    std::vector<TypedHeld> _typedListeners;
    std::vector<engine::Delegate<void(T)>> _typedActions;
};

using BoolGameEvent = GameEventBase<bool>;
using ByteGameEvent = GameEventBase<uint8_t>;
using CharGameEvent = GameEventBase<char16_t>;
using DoubleGameEvent = GameEventBase<double>;
using FloatGameEvent = GameEventBase<float>;
using IntGameEvent = GameEventBase<int>;
using LongGameEvent = GameEventBase<int64_t>;
using SByteGameEvent = GameEventBase<int8_t>;
using ShortGameEvent = GameEventBase<int16_t>;
using StringGameEvent = GameEventBase<std::string>;
using UIntGameEvent = GameEventBase<uint32_t>;
using ULongGameEvent = GameEventBase<uint64_t>;
using UShortGameEvent = GameEventBase<uint16_t>;
using Vector2GameEvent = GameEventBase<engine::Vector2>;
using Vector3GameEvent = GameEventBase<engine::Vector3>;
using Vector4GameEvent = GameEventBase<engine::Vector4>;
using QuaternionGameEvent = GameEventBase<engine::Quaternion>;
using ColorGameEvent = GameEventBase<engine::Color>;
using GameObjectGameEvent = GameEventBase<engine::Ref<engine::GameObject>>;
using ObjectGameEvent = GameEventBase<engine::Ref<engine::Object>>;
using AudioClipGameEvent = GameEventBase<engine::Ref<engine::AudioClip>>;

}  // namespace Tolvo::SOArchitecture

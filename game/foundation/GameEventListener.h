#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/foundation/GameEvent.h"

namespace Tolvo::SOArchitecture {

// A component that connects a game event to a response wired in content.
class DebuggableGameEventListener : public engine::Behaviour {
public:
    // Debugging fields; nothing reads them at run time.
    bool _showDebugFields = false;
    bool _enableGizmoDebugging = true;
    engine::Color _debugColor = engine::Color::blue();

    virtual const std::vector<StackTraceEntry>& StackTraces() const { return _stackTraces; }
    virtual void AddStackTrace() {}
    virtual void AddStackTrace(const std::string&) {}
    virtual engine::Object* GameEvent() const = 0;

protected:
    std::vector<StackTraceEntry> _stackTraces;
};

template <class... T>
class BaseGameEventListener;

template <class TEvent, class TResponse>
class BaseGameEventListener<TEvent, TResponse> : public DebuggableGameEventListener, public IGameEventListener<> {
public:
    engine::Ref<TEvent> _event;  // set in content
    TResponse _response;         // wired in content

    engine::Object* GameEvent() const override { return _event.get(); }
    virtual TResponse& Response() { return _response; }
    void OnEventRaised() override { _response.InvokeRaw(); }

protected:
    void OnEnable() override {
        if (_event) Register();
    }
    void OnDisable() override {
        if (_event) _event->RemoveListener(static_cast<IGameEventListener<>*>(this));
    }

private:
    void Register() {
        if (_previouslyRegisteredEvent) _previouslyRegisteredEvent->RemoveListener(static_cast<IGameEventListener<>*>(this));
        _event->AddListener(static_cast<IGameEventListener<>*>(this));
        _previouslyRegisteredEvent = _event;
    }
    engine::Ref<TEvent> _previouslyRegisteredEvent;
};

template <class TType, class TEvent, class TResponse>
class BaseGameEventListener<TType, TEvent, TResponse> : public DebuggableGameEventListener,
                                                         public IGameEventListener<TType> {
public:
    engine::Ref<TEvent> _event;  // set in content
    TResponse _response;         // wired in content
    TType _debugValue{};         // a debugging value that nothing sets

    engine::Object* GameEvent() const override { return _event.get(); }
    virtual TResponse& Response() { return _response; }
    void OnEventRaised(TType value) override { _response.InvokeRaw(value); }

protected:
    void OnEnable() override {
        if (_event) Register();
    }
    void OnDisable() override {
        if (_event) _event->RemoveListener(static_cast<IGameEventListener<TType>*>(this));
    }

private:
    void Register() {
        if (_previouslyRegisteredEvent)
            _previouslyRegisteredEvent->RemoveListener(static_cast<IGameEventListener<TType>*>(this));
        _event->AddListener(static_cast<IGameEventListener<TType>*>(this));
        _previouslyRegisteredEvent = _event;
    }
    engine::Ref<TEvent> _previouslyRegisteredEvent;
};

class GameEventListener : public BaseGameEventListener<GameEventBase<>, engine::Event<>> {};

template <class T>
class TypedGameEventListener : public BaseGameEventListener<T, GameEventBase<T>, engine::Event<T>> {};

using BoolGameEventListener = TypedGameEventListener<bool>;
using ByteGameEventListener = TypedGameEventListener<uint8_t>;
using CharGameEventListener = TypedGameEventListener<char16_t>;
using DoubleGameEventListener = TypedGameEventListener<double>;
using FloatGameEventListener = TypedGameEventListener<float>;
using IntGameEventListener = TypedGameEventListener<int>;
using LongGameEventListener = TypedGameEventListener<int64_t>;
using SByteGameEventListener = TypedGameEventListener<int8_t>;
using ShortGameEventListener = TypedGameEventListener<int16_t>;
using StringGameEventListener = TypedGameEventListener<std::string>;
using UIntGameEventListener = TypedGameEventListener<uint32_t>;
using ULongGameEventListener = TypedGameEventListener<uint64_t>;
using UShortGameEventListener = TypedGameEventListener<uint16_t>;
using Vector2GameEventListener = TypedGameEventListener<engine::Vector2>;
using Vector3GameEventListener = TypedGameEventListener<engine::Vector3>;
using Vector4GameEventListener = TypedGameEventListener<engine::Vector4>;
using QuaternionGameEventListener = TypedGameEventListener<engine::Quaternion>;
using ColorGameEventListener = TypedGameEventListener<engine::Color>;
using AudioClipGameEventListener = TypedGameEventListener<engine::Ref<engine::AudioClip>>;

}  // namespace Tolvo::SOArchitecture

#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/foundation/BaseVariable.h"

namespace Tolvo::SOArchitecture {

template <class... T>
class BaseReference;

template <>
class BaseReference<> {};

// A field that reads and writes either a bound variable or a constant of its own. An unbound
// reference switches itself to its constant on its first write.
template <class TBase, class TVariable>
class BaseReference<TBase, TVariable> : public BaseReference<> {
public:
    BaseReference() = default;
    BaseReference(const TBase& value) : _useConstant(true), _constantValue(value) {}

    // Set in content.
    bool _useConstant = false;
    TBase _constantValue{};
    engine::Ref<TVariable> _variable;

    TBase Value() const {
        if (_useConstant || !_variable) return _constantValue;
        return _variable->Value();
    }
    void Value(const TBase& value) {
        if (!_useConstant && _variable) {
            _variable->Value(value);
            return;
        }
        _useConstant = true;
        _constantValue = value;
    }
    operator TBase() const { return Value(); }

    bool IsValueDefined() const { return _useConstant || static_cast<bool>(_variable); }
    BaseReference CreateCopy() const {
        BaseReference copy;
        copy._useConstant = _useConstant;
        copy._constantValue = _constantValue;
        copy._variable = _variable;
        return copy;
    }

    // These reach the bound variable; without one they do nothing.
    void AddListener(IGameEventListener<>* listener) {
        if (_variable) _variable->AddListener(listener);
    }
    void RemoveListener(IGameEventListener<>* listener) {
        if (_variable) _variable->RemoveListener(listener);
    }
    void AddListener(const engine::Action& action) {
        if (_variable) _variable->AddListener(action);
    }
    void RemoveListener(const engine::Action& action) {
        if (_variable) _variable->RemoveListener(action);
    }

    std::string ToString() const { return detail::ValueText(Value()); }
};

using BoolReference = BaseReference<bool, BoolVariable>;
using ByteReference = BaseReference<uint8_t, ByteVariable>;
using SByteReference = BaseReference<int8_t, SByteVariable>;
using CharReference = BaseReference<char16_t, CharVariable>;
using ShortReference = BaseReference<int16_t, ShortVariable>;
using UShortReference = BaseReference<uint16_t, UShortVariable>;
using IntReference = BaseReference<int, IntVariable>;
using UIntReference = BaseReference<uint32_t, UIntVariable>;
using LongReference = BaseReference<int64_t, LongVariable>;
using ULongReference = BaseReference<uint64_t, ULongVariable>;
using FloatReference = BaseReference<float, FloatVariable>;
using DoubleReference = BaseReference<double, DoubleVariable>;
using StringReference = BaseReference<std::string, StringVariable>;
using Vector2Reference = BaseReference<engine::Vector2, Vector2Variable>;
using Vector3Reference = BaseReference<engine::Vector3, Vector3Variable>;
using Vector4Reference = BaseReference<engine::Vector4, Vector4Variable>;
using ColorReference = BaseReference<engine::Color, ColorVariable>;
using Color32Reference = BaseReference<engine::Color32, Color32Variable>;
using QuaternionReference = BaseReference<engine::Quaternion, QuaternionVariable>;
using LayerMaskReference = BaseReference<engine::LayerMask, LayerMaskVariable>;
using AnimationCurveReference = BaseReference<engine::AnimationCurve, AnimationCurveVariable>;
using AudioClipReference = BaseReference<engine::Ref<engine::AudioClip>, AudioClipVariable>;
using GameObjectReference = BaseReference<engine::Ref<engine::GameObject>, GameObjectVariable>;
using ObjectReference = BaseReference<engine::Ref<engine::Object>, ObjectVariable>;
using SceneReference = BaseReference<SceneInfo, SceneVariable>;

}  // namespace Tolvo::SOArchitecture

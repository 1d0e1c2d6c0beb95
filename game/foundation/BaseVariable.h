#pragma once
#include <any>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Text.h"
#include "engine/render/Material.h"  // Vector4
#include "engine/render/Texture.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/AnimationCurve.h"
#include "game/foundation/Exceptions.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/SavedText.h"
#include "game/foundation/SceneInfo.h"

namespace Tolvo::SOArchitecture {

namespace detail {

// Numeric kinds are clampable; bool and characters are not.
template <class T>
inline constexpr bool IsClampableKind =
    std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char>;

// How a kind sits in the key-value store: the store's own kinds as they are, small integers as
// int, wide integers and doubles as their exact decimal text, every other kind as its JSON text
// (SavedText.h).
template <class T>
struct SavedForm {
    static constexpr bool supported = false;
};
template <class T>
    requires(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
             std::is_same_v<T, std::string>)
struct SavedForm<T> {
    static constexpr bool supported = true;
    static void Save(std::string_view key, const T& v) { engine::KeyValueStore::Default().Set<T>(key, v); }
    static T Load(std::string_view key, const T& fallback) { return engine::KeyValueStore::Default().Get<T>(key, fallback); }
};
template <>
struct SavedForm<engine::Vector2> {
    static constexpr bool supported = true;
    static void Save(std::string_view key, const engine::Vector2& v) {
        engine::KeyValueStore::Default().SetVector2(key, v.x, v.y);
    }
    static engine::Vector2 Load(std::string_view key, const engine::Vector2& fallback) {
        auto s = engine::KeyValueStore::Default().GetVector2(key, fallback.x, fallback.y);
        return {s.x, s.y};
    }
};
template <class T>
    requires(std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t> ||
             std::is_same_v<T, uint16_t> || std::is_same_v<T, char16_t>)
struct SavedForm<T> {
    static constexpr bool supported = true;
    static void Save(std::string_view key, const T& v) { engine::KeyValueStore::Default().SetInt(key, static_cast<int>(v)); }
    static T Load(std::string_view key, const T& fallback) {
        int stored = engine::KeyValueStore::Default().GetInt(key, static_cast<int>(fallback));
        if (stored < static_cast<int>(std::numeric_limits<T>::min()) || stored > static_cast<int>(std::numeric_limits<T>::max())) {
            engine::Log::WarningF("Saved value of '{}' is out of range; the default is used.", key);
            return fallback;
        }
        return static_cast<T>(stored);
    }
};
template <class T>
    requires(std::is_same_v<T, uint32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> ||
             std::is_same_v<T, double>)
struct SavedForm<T> {
    static constexpr bool supported = true;
    static std::string Text(T v) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }
    static void Save(std::string_view key, const T& v) { engine::KeyValueStore::Default().SetString(key, Text(v)); }
    static T Load(std::string_view key, const T& fallback) {
        auto& store = engine::KeyValueStore::Default();
        if (!store.Has(key)) return fallback;
        std::string text = store.GetString(key, Text(fallback));
        T value{};
        auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
            engine::Log::WarningF("Saved value of '{}' cannot be read as a number; the default is used.", key);
            return fallback;
        }
        return value;
    }
};

template <class T>
std::string ValueText(const T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T> || std::is_same_v<T, std::string>)
        return engine::ToText(v);
    else if constexpr (std::is_integral_v<T>)
        return std::to_string(v);
    else if constexpr (std::is_same_v<T, engine::Vector2>)
        return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
    else if constexpr (std::is_same_v<T, engine::Vector3>)
        return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
    else if constexpr (std::is_same_v<T, engine::Vector4>)
        return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z, v.w);
    else if constexpr (std::is_same_v<T, engine::Color32>)
        return fmt::format("RGBA({}, {}, {}, {})", v.r, v.g, v.b, v.a);
    else if constexpr (std::is_same_v<T, engine::LayerMask>)
        return std::to_string(v.value);
    else
        return {};
}

}  // namespace detail

template <class... T>
class BaseVariable;

// An asset holding one value; it is itself a game event, raised on every write.
template <>
class BaseVariable<> : public GameEventBase<> {
public:
    virtual bool IsClamped() const = 0;
    virtual bool Clampable() const = 0;
    virtual bool ReadOnly() const = 0;
    virtual const std::type_info& Type() const = 0;
    virtual std::any BaseValue() const = 0;
    virtual void BaseValue(const std::any& value) = 0;
    virtual bool SaveLoadAllow() const = 0;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

template <class T>
class BaseVariable<T> : public BaseVariable<> {
public:
    // Set in content.
    T _value{};
    bool _readOnly = false;
    bool _raiseWarning = true;
    bool _isClamped = false;
    T _minClampedValue{};
    T _maxClampedValue{};
    bool _saveLoadAllow = false;
    std::string _saveLoadKey;
    T _saveLoadDefaultValue{};

    bool IsClamped() const override { return _isClamped; }
    bool Clampable() const override { return detail::IsClampableKind<T>; }
    bool ReadOnly() const override { return _readOnly; }
    const std::type_info& Type() const override { return typeid(T); }
    bool SaveLoadAllow() const override { return _saveLoadAllow; }

    const T& Value() const { return _value; }
    // A write: refused when read-only, clamped when asked; saved only when the value changed;
    // the plain event is raised in every case.
    virtual void Value(const T& value) {
        T oldValue = _value;
        _value = SetValue(value);
        if (!(_value == oldValue) && _saveLoadAllow) Save();
        Raise();
    }
    operator const T&() const { return _value; }

    virtual T MinClampValue() const {
        if constexpr (detail::IsClampableKind<T>) return _minClampedValue;
        else return T{};
    }
    virtual T MaxClampValue() const {
        if constexpr (detail::IsClampableKind<T>) return _maxClampedValue;
        else return T{};
    }

    virtual T SetValue(const BaseVariable<T>& other) { return SetValue(other.Value()); }
    // The value a write would store; it does not store it.
    virtual T SetValue(const T& value) {
        if (_readOnly) {
            if (_raiseWarning) engine::Log::Warning("Tried to set value on " + name + ", but value is readonly!");
            return _value;
        }
        if (detail::IsClampableKind<T> && _isClamped) return ClampValue(value);
        return value;
    }
    virtual T ClampValue(const T& value) const {
        if constexpr (detail::IsClampableKind<T>) {
            if (value < MinClampValue()) return MinClampValue();
            if (value > MaxClampValue()) return MaxClampValue();
        }
        return value;
    }

    std::any BaseValue() const override { return _value; }
    // The untyped write: no change test and no save.
    void BaseValue(const std::any& value) override {
        const T* typed = std::any_cast<T>(&value);
        if (!typed) throw InvalidCastException(fmt::format("Cannot write a value of another type into variable '{}'.", name));
        _value = SetValue(*typed);
        Raise();
    }

    void Save() override {
        if constexpr (detail::SavedForm<T>::supported) detail::SavedForm<T>::Save(_saveLoadKey, _value);
        else if constexpr (detail::HasSavedText<T>) detail::SaveAsText(_saveLoadKey, _value);
        else engine::Log::ErrorF("Variable '{}' cannot be saved: its kind has no stored form.", name);
    }
    // Reads the stored value, or the default when the key was never saved; raises nothing.
    void Load() override {
        if constexpr (detail::SavedForm<T>::supported) _value = detail::SavedForm<T>::Load(_saveLoadKey, _saveLoadDefaultValue);
        else if constexpr (detail::HasSavedText<T>) _value = detail::LoadFromText(_saveLoadKey, _saveLoadDefaultValue);
        else engine::Log::ErrorF("Variable '{}' cannot be loaded: its kind has no stored form.", name);
    }

    std::string ToString() const { return detail::ValueText(_value); }
};

// A variable with a typed change event, invoked before a changed value is stored, so its callbacks
// still read the old value from the variable.
template <class T, class TEvent>
class BaseVariable<T, TEvent> : public BaseVariable<T> {
public:
    using BaseVariable<T>::SetValue;
    using GameEventBase<>::AddListener;
    using GameEventBase<>::RemoveListener;

    TEvent _event;  // wired in content

    T SetValue(const T& value) override {
        T oldValue = this->_value;
        T newValue = BaseVariable<T>::SetValue(value);
        if (!(newValue == oldValue)) _event.InvokeRaw(newValue);
        return newValue;
    }
    void RemoveAll() override {
        GameEventBase<>::RemoveAll();
        _event.Clear();
    }
    // Callbacks of destroyed owners go first, as in the event lists.
    void AddListener(const engine::Delegate<void(T)>& callback) {
        _event.RemoveDestroyed();
        if (callback) _event.AddUnique(callback);
    }
    void RemoveListener(const engine::Delegate<void(T)>& callback) {
        _event.RemoveDestroyed();
        _event.Remove(callback);
    }
};

// Every value kind comes from this one template.
template <class T>
class Variable : public BaseVariable<T, engine::Event<T>> {};

using BoolVariable = Variable<bool>;
using ByteVariable = Variable<uint8_t>;
using SByteVariable = Variable<int8_t>;
using CharVariable = Variable<char16_t>;
using ShortVariable = Variable<int16_t>;
using UShortVariable = Variable<uint16_t>;
using IntVariable = Variable<int>;
using UIntVariable = Variable<uint32_t>;
using LongVariable = Variable<int64_t>;
using ULongVariable = Variable<uint64_t>;
using FloatVariable = Variable<float>;
using DoubleVariable = Variable<double>;
using StringVariable = Variable<std::string>;
using Vector2Variable = Variable<engine::Vector2>;
using Vector3Variable = Variable<engine::Vector3>;
using Vector4Variable = Variable<engine::Vector4>;
using ColorVariable = Variable<engine::Color>;
using Color32Variable = Variable<engine::Color32>;
using QuaternionVariable = Variable<engine::Quaternion>;
using LayerMaskVariable = Variable<engine::LayerMask>;
using AnimationCurveVariable = Variable<engine::AnimationCurve>;
using AudioClipVariable = Variable<engine::Ref<engine::AudioClip>>;
using GameObjectVariable = Variable<engine::Ref<engine::GameObject>>;
using ObjectVariable = Variable<engine::Ref<engine::Object>>;
using SceneVariable = Variable<SceneInfo>;

// The package's conversions between a rotation and the 4-vector of its components.
constexpr engine::Vector4 ToVector4(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }
constexpr engine::Quaternion ToQuaternion(engine::Vector4 v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace Tolvo::SOArchitecture

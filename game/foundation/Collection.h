#pragma once
#include <algorithm>
#include <any>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/foundation/Exceptions.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/SavedText.h"

namespace Tolvo::SOArchitecture {

// A list asset.
class BaseCollection : public SOArchitectureBaseObject {
public:
    virtual std::any Get(int index) const = 0;
    virtual void Set(int index, const std::any& value) = 0;
    virtual int Count() const = 0;
    virtual bool Contains(const std::any& value) const = 0;
    virtual bool SaveLoadAllow() const = 0;
    virtual const std::type_info& Type() const = 0;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

template <class T>
class Collection : public BaseCollection {
public:
    // Set in content.
    std::vector<T> _list;
    bool _saveLoadAllow = false;
    std::string _saveLoadKey;

    typename std::vector<T>::const_reference operator[](int index) const { return _list.at(static_cast<size_t>(index)); }
    typename std::vector<T>::reference operator[](int index) { return _list.at(static_cast<size_t>(index)); }
    int Count() const override { return static_cast<int>(_list.size()); }
    const std::vector<T>& List() const { return _list; }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

    // Appends only when absent; removes only when present.
    void Add(const T& value) {
        if (!Contains(value)) _list.push_back(value);
    }
    void Remove(const T& value) {
        auto it = std::find(_list.begin(), _list.end(), value);
        if (it != _list.end()) _list.erase(it);
    }
    void Clear() { _list.clear(); }
    bool Contains(const T& value) const { return std::find(_list.begin(), _list.end(), value) != _list.end(); }
    int IndexOf(const T& value) const {
        auto it = std::find(_list.begin(), _list.end(), value);
        return it == _list.end() ? -1 : static_cast<int>(it - _list.begin());
    }
    void RemoveAt(int index) {
        CheckIndex(index, Count());
        _list.erase(_list.begin() + index);
    }
    void Insert(int index, const T& value) {
        CheckIndex(index, Count() + 1);
        _list.insert(_list.begin() + index, value);
    }
    std::vector<T> ToArray() const { return _list; }

    std::any Get(int index) const override { return T((*this)[index]); }
    void Set(int index, const std::any& value) override {
        const T* typed = std::any_cast<T>(&value);
        if (!typed) throw InvalidCastException("Cannot write a value of another type into collection '" + name + "'.");
        (*this)[index] = *typed;
    }
    bool Contains(const std::any& value) const override {
        const T* typed = std::any_cast<T>(&value);
        return typed && Contains(*typed);
    }
    bool SaveLoadAllow() const override { return _saveLoadAllow; }
    const std::type_info& Type() const override { return typeid(T); }

    // The whole list under its key: a list of the store's own kind, else the list's JSON text. A
    // missing key loads an empty list.
    void Save() override {
        if constexpr (Storable) engine::KeyValueStore::Default().Set<std::vector<T>>(_saveLoadKey, _list);
        else if constexpr (detail::HasSavedText<std::vector<T>>) detail::SaveAsText(_saveLoadKey, _list);
        else engine::Log::ErrorF("Collection '{}' cannot be saved: its kind has no stored form.", name);
    }
    void Load() override {
        if constexpr (Storable) _list = engine::KeyValueStore::Default().Get<std::vector<T>>(_saveLoadKey, {});
        else if constexpr (detail::HasSavedText<std::vector<T>>) _list = detail::LoadFromText<std::vector<T>>(_saveLoadKey, {});
        else engine::Log::ErrorF("Collection '{}' cannot be loaded: its kind has no stored form.", name);
    }

private:
    static constexpr bool Storable = std::is_same_v<T, int> || std::is_same_v<T, float> ||
                                     std::is_same_v<T, std::string> || std::is_same_v<T, bool>;
    static void CheckIndex(int index, int limit) {
        if (index < 0 || index >= limit) throw std::out_of_range("Collection index out of range.");
    }
};

using BoolCollection = Collection<bool>;
using IntCollection = Collection<int>;
using FloatCollection = Collection<float>;
using StringCollection = Collection<std::string>;
using Vector2Collection = Collection<engine::Vector2>;
using Vector3Collection = Collection<engine::Vector3>;
using GameObjectCollection = Collection<engine::Ref<engine::GameObject>>;

}  // namespace Tolvo::SOArchitecture

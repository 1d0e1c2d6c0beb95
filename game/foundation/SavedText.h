#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"  // Vector4
#include "engine/render/Texture.h"   // Color32
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/AnimationCurve.h"
#include "game/foundation/SceneInfo.h"

// Values that the key-value store has no kind of its own for sit in it as a JSON text: a vector as
// {"x":1,"y":2,"z":3}, a colour as {"r","g","b","a"}, a layer mask as its number, a curve as its
// keys, a scene as its three fields, a list as an array of its items. A reference keeps the name
// of what it refers to ({"asset":name} or {"gameObject":name} with the component's type for a
// component, null for none) and finds it again by that name. Numbers that JSON cannot hold
// (infinite slopes, not-a-number) are written as "Infinity", "-Infinity" and "NaN".
namespace Tolvo::SOArchitecture::detail {

template <class... K>
struct KindList {};

// Every value kind of the package.
using TextKinds = KindList<bool, uint8_t, int8_t, char16_t, int16_t, uint16_t, int, uint32_t, int64_t, uint64_t,
                           float, double, std::string, engine::Vector2, engine::Vector3, engine::Vector4,
                           engine::Color, engine::Color32, engine::Quaternion, engine::LayerMask,
                           engine::AnimationCurve, engine::Ref<engine::AudioClip>, engine::Ref<engine::GameObject>,
                           engine::Ref<engine::Object>, SceneInfo>;

template <class T, class List>
inline constexpr bool InKindList = false;
template <class T, class... K>
inline constexpr bool InKindList<T, KindList<K...>> = (std::is_same_v<T, K> || ...);

// The kinds, and lists of them, that have a text form. Another package's kind adds its own by
// specialising this and the two functions below.
template <class T>
inline constexpr bool HasSavedText = InKindList<T, TextKinds>;
template <class T>
inline constexpr bool HasSavedText<std::vector<T>> = InKindList<T, TextKinds>;

// The text of a value; reading fills `value` and answers true only for a text of its kind.
template <class T>
std::string SavedText(const T& value);
template <class T>
bool ReadSavedText(std::string_view text, T& value);

template <class T>
void SaveAsText(std::string_view key, const T& value) {
    engine::KeyValueStore::Default().SetString(key, SavedText(value));
}

// The stored value, or `fallback` when the key was never saved or holds no text of this kind.
template <class T>
T LoadFromText(std::string_view key, const T& fallback) {
    auto& store = engine::KeyValueStore::Default();
    if (!store.Has(key)) return fallback;
    T value{};
    if (!ReadSavedText(store.GetString(key, ""), value)) {
        engine::Log::WarningF("Saved value of '{}' cannot be read as its kind; the default is used.", key);
        return fallback;
    }
    return value;
}

}  // namespace Tolvo::SOArchitecture::detail

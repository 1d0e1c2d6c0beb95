/*
 * Converts values to JSON text and back. SavedText builds a Json tree with ToJson or ToJsonList
 * and dumps it; ReadSavedText parses the text and hands the tree to FromJson or FromJsonList,
 * which mirror the writers kind by kind. Wrong shapes, missing members and numbers out of range
 * are reported by returning false up the chain. The templates are defined here and instantiated at
 * the end for a fixed list of kinds, so a new kind needs a branch in both directions and an entry
 * in that list.
 */
#include "game/foundation/SavedText.h"

#include <cmath>
#include <limits>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"
#include "engine/core/Resources.h"

namespace Tolvo::SOArchitecture::detail {
namespace {

using Json = nlohmann::json;

// The library would dump a non-finite number as null, which ReadReal refuses, so these values
// travel as strings.
Json Real(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

// Accepts a JSON number or one of the three strings written by Real; anything else returns false
// and leaves `out` as it was.
bool ReadReal(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") out = std::numeric_limits<double>::quiet_NaN();
    else if (s == "Infinity") out = std::numeric_limits<double>::infinity();
    else if (s == "-Infinity") out = -std::numeric_limits<double>::infinity();
    else return false;
    return true;
}

bool ReadFloat(const Json& j, float& out) {
    double d;
    if (!ReadReal(j, d)) return false;
    // A finite value beyond the float range, such as 1e39, is refused because casting it would be
    // undefined. Infinity and NaN skip this test and convert as they are.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

template <class T>
bool ReadInteger(const Json& j, T& out) {
    using L = std::numeric_limits<T>;
    // The parser stores non-negative integers as unsigned, so most values end here: 255 fits a
    // uint8_t, 300 is refused. Reading as uint64_t first keeps values above the int64_t maximum
    // intact.
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(L::max())) return false;
        out = static_cast<T>(u);
        return true;
    }
    // Parsed negatives come this way. A number written with a fraction, such as 1.0, is not an
    // integer to the library and is refused.
    if (!j.is_number_integer()) return false;
    auto i = j.get<int64_t>();
    if (i < static_cast<int64_t>(L::min())) return false;
    // Compared as unsigned because the uint64_t maximum would turn into -1 as an int64_t; the i >
    // 0 test keeps negatives out of that cast.
    if (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(L::max())) return false;
    out = static_cast<T>(i);
    return true;
}

// The named float members of an object, all present and all numbers.
template <size_t N>
bool ReadFloats(const Json& j, const char* const (&names)[N], float* (&&fields)[N]) {
    if (!j.is_object()) return false;
    for (size_t i = 0; i < N; ++i) {
        auto it = j.find(names[i]);
        if (it == j.end() || !ReadFloat(*it, *fields[i])) return false;
    }
    return true;
}

// The most telling form is chosen by dynamic type. A component is named by its game object and its
// typeid name, whose spelling depends on the compiler, so FindObject matches it only where the
// type is spelled the same way.
Json ObjectName(const engine::Object* o) {
    if (engine::IsNull(o)) return nullptr;
    if (auto* asset = dynamic_cast<const engine::Asset*>(o)) return {{"asset", asset->name}};
    if (auto* go = dynamic_cast<const engine::GameObject*>(o)) return {{"gameObject", go->name}};
    if (auto* c = dynamic_cast<const engine::Component*>(o))
        return {{"gameObject", c->gameObject().name}, {"component", typeid(*c).name()}};
    return nullptr;
}

// The object named by ObjectName: a named asset, a game object in the loaded scenes, or the
// component of that type on it.
bool FindObject(const Json& j, engine::Object*& out) {
    // Set before any return, so a saved null succeeds with a null result, while a name that cannot
    // be found returns false.
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_object()) return false;
    if (auto asset = j.find("asset"); asset != j.end()) {
        if (!asset->is_string()) return false;
        const auto& name = asset->get_ref<const std::string&>();
        // An asset already loaded is used first; otherwise it is loaded only when Has knows the
        // name.
        out = engine::Resources::Loaded(name);
        if (!out && engine::Resources::Has(name)) out = engine::Resources::LoadAsset(name);
        return out != nullptr;
    }
    auto goName = j.find("gameObject");
    if (goName == j.end() || !goName->is_string()) return false;
    engine::GameObject* go = engine::GameObject::Find(goName->get_ref<const std::string&>());
    if (!go) return false;
    auto component = j.find("component");
    if (component == j.end()) {
        out = go;
        return true;
    }
    if (!component->is_string()) return false;
    // The exact dynamic type must match, so a derived component does not stand for its base. With
    // two of the same type, the first one is taken, whichever was saved.
    for (auto* c : go->components())
        if (!c->IsDestroyed() && component->get_ref<const std::string&>() == typeid(*c).name()) {
            out = c;
            return true;
        }
    return false;
}

template <class T>
Json ToJson(const T& v) {
    using engine::Vector2, engine::Vector3, engine::Vector4, engine::Color, engine::Quaternion;
    // Must come before the integral branch, since bool is an integral type too and would be
    // written as a number.
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_integral_v<T>) {
        // Widened so that each integer kind, char16_t included, becomes a plain JSON number.
        if constexpr (std::is_signed_v<T>) return static_cast<int64_t>(v);
        else return static_cast<uint64_t>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Real(v);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return {{"x", Real(v.x)}, {"y", Real(v.y)}};
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return {{"x", Real(v.x)}, {"y", Real(v.y)}, {"z", Real(v.z)}};
    } else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) {
        return {{"x", Real(v.x)}, {"y", Real(v.y)}, {"z", Real(v.z)}, {"w", Real(v.w)}};
    } else if constexpr (std::is_same_v<T, Color>) {
        return {{"r", Real(v.r)}, {"g", Real(v.g)}, {"b", Real(v.b)}, {"a", Real(v.a)}};
    } else if constexpr (std::is_same_v<T, engine::Color32>) {
        return {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}};
    } else if constexpr (std::is_same_v<T, engine::LayerMask>) {
        return v.value;
    } else if constexpr (std::is_same_v<T, engine::AnimationCurve>) {
        Json keys = Json::array();
        for (const auto& k : v.keys)
            keys.push_back({{"time", Real(k.time)}, {"value", Real(k.value)}, {"inTangent", Real(k.inTangent)},
                            {"outTangent", Real(k.outTangent)}});
        return {{"keys", std::move(keys)}};
    } else if constexpr (std::is_same_v<T, SceneInfo>) {
        return {{"_sceneName", v._sceneName}, {"_sceneIndex", v._sceneIndex}, {"_isSceneEnabled", v._isSceneEnabled}};
    } else if constexpr (std::is_same_v<T, engine::Ref<engine::AudioClip>> ||
                         std::is_same_v<T, engine::Ref<engine::GameObject>> ||
                         std::is_same_v<T, engine::Ref<engine::Object>>) {
        return ObjectName(v.get());
    } else {
        // The condition depends on T, so it fails the build only when a kind without a branch is
        // instantiated.
        static_assert(!sizeof(T), "no text form for this kind");
    }
}

// A false result can leave `v` partly changed: for a Vector2, {"x":1} sets x before the missing y
// is noticed. LoadFromText and FromJsonList therefore read into a fresh value and drop it on
// failure.
template <class T>
bool FromJson(const Json& j, T& v) {
    using engine::Vector2, engine::Vector3, engine::Vector4, engine::Color, engine::Quaternion;
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, v);
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(j, v);
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadReal(j, v);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return ReadFloats(j, {"x", "y"}, {&v.x, &v.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return ReadFloats(j, {"x", "y", "z"}, {&v.x, &v.y, &v.z});
    } else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) {
        return ReadFloats(j, {"x", "y", "z", "w"}, {&v.x, &v.y, &v.z, &v.w});
    } else if constexpr (std::is_same_v<T, Color>) {
        return ReadFloats(j, {"r", "g", "b", "a"}, {&v.r, &v.g, &v.b, &v.a});
    } else if constexpr (std::is_same_v<T, engine::Color32>) {
        if (!j.is_object()) return false;
        uint8_t* fields[] = {&v.r, &v.g, &v.b, &v.a};
        const char* names[] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(names[i]);
            // Each channel must be an integer from 0 to 255; ReadInteger refuses 256 or -1 instead
            // of wrapping it.
            if (it == j.end() || !ReadInteger(*it, *fields[i])) return false;
        }
        return true;
    } else if constexpr (std::is_same_v<T, engine::LayerMask>) {
        return ReadInteger(j, v.value);
    } else if constexpr (std::is_same_v<T, engine::AnimationCurve>) {
        if (!j.is_object()) return false;
        auto keys = j.find("keys");
        if (keys == j.end() || !keys->is_array()) return false;
        // Keys gather in a local list, so one bad key leaves the curve in `v` untouched.
        std::vector<engine::Keyframe> read;
        for (const auto& k : *keys) {
            engine::Keyframe key;
            if (!ReadFloats(k, {"time", "value", "inTangent", "outTangent"},
                            {&key.time, &key.value, &key.inTangent, &key.outTangent}))
                return false;
            read.push_back(key);
        }
        v = engine::AnimationCurve(std::move(read));
        return true;
    } else if constexpr (std::is_same_v<T, SceneInfo>) {
        if (!j.is_object()) return false;
        auto name = j.find("_sceneName");
        auto index = j.find("_sceneIndex");
        auto enabled = j.find("_isSceneEnabled");
        if (name == j.end() || index == j.end() || enabled == j.end()) return false;
        return FromJson(*name, v._sceneName) && FromJson(*index, v._sceneIndex) &&
               FromJson(*enabled, v._isSceneEnabled);
    } else if constexpr (std::is_same_v<T, engine::Ref<engine::Object>>) {
        engine::Object* o;
        if (!FindObject(j, o)) return false;
        v = o;
        return true;
    } else if constexpr (std::is_same_v<T, engine::Ref<engine::AudioClip>>) {
        // Clips come by name from the audio folder, as content loads them.
        engine::Object* o = nullptr;
        // AudioClip::Load is tried only after the general lookup has failed, and only for text
        // that names an asset. A saved null passes the lookup and skips this block.
        if (!FindObject(j, o)) {
            auto asset = j.is_object() ? j.find("asset") : j.end();
            if (asset == j.end() || !asset->is_string()) return false;
            o = engine::AudioClip::Load(asset->get<std::string>());
        }
        auto* clip = dynamic_cast<engine::AudioClip*>(o);
        // Tells an object of the wrong type, which is a failure, from a saved null, which is a
        // valid empty reference.
        if (o && !clip) return false;
        v = clip;
        return true;
    } else if constexpr (std::is_same_v<T, engine::Ref<engine::GameObject>>) {
        engine::Object* o;
        if (!FindObject(j, o)) return false;
        auto* go = dynamic_cast<engine::GameObject*>(o);
        // The name may have led to an asset or a component; neither can fill a game object
        // reference.
        if (o && !go) return false;
        v = go;
        return true;
    } else {
        static_assert(!sizeof(T), "no text form for this kind");
    }
}

template <class T>
Json ToJsonList(const std::vector<T>& list) {
    // Starts as an array because a default Json is null, and an empty list would then be written
    // as null, which FromJsonList refuses.
    Json out = Json::array();
    // T is given explicitly because indexing a vector<bool> yields a proxy object, from which the
    // wrong type would be deduced.
    for (size_t i = 0; i < list.size(); ++i) out.push_back(ToJson<T>(list[i]));  // vector<bool> too
    return out;
}

// All or nothing: for a list of int, [1, 2, "x"] returns false and `list` keeps its old items.
template <class T>
bool FromJsonList(const Json& j, std::vector<T>& list) {
    if (!j.is_array()) return false;
    std::vector<T> read;
    read.reserve(j.size());
    for (const auto& item : j) {
        T value{};
        if (!FromJson(item, value)) return false;
        read.push_back(std::move(value));
    }
    list = std::move(read);
    return true;
}

// Lets the two entry points below choose between the list and single-value converters at compile
// time.
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

}  // namespace

template <class T>
std::string SavedText(const T& value) {
    Json j;
    if constexpr (IsList<T>::value) j = ToJsonList(value);
    else j = ToJson(value);
    // Written compactly on one line. The replace handler swaps invalid UTF-8 bytes for the
    // replacement character where the default would throw, so such a string reads back changed.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class T>
bool ReadSavedText(std::string_view text, T& value) {
    // The depth test works on the raw text, before a tree is built from it.
    if (!engine::JsonDepthWithin(text)) return false;
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // turns into false.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return false;
    if constexpr (IsList<T>::value) return FromJsonList(j, value);
    else return FromJson(j, value);
}

// The header only declares the two functions, so other source files link against these
// instantiations. Each kind gets four: save and read, for the value and for a vector of it.
#define TOLVO_SAVED_TEXT_KIND(K)                                                      \
    template std::string SavedText<K>(const K&);                                      \
    template bool ReadSavedText<K>(std::string_view, K&);                             \
    template std::string SavedText<std::vector<K>>(const std::vector<K>&);            \
    template bool ReadSavedText<std::vector<K>>(std::string_view, std::vector<K>&);

// Keep this list equal to TextKinds in the header; a kind listed only there would pass
// HasSavedText and then fail to link.
TOLVO_SAVED_TEXT_KIND(bool)
TOLVO_SAVED_TEXT_KIND(uint8_t)
TOLVO_SAVED_TEXT_KIND(int8_t)
TOLVO_SAVED_TEXT_KIND(char16_t)
TOLVO_SAVED_TEXT_KIND(int16_t)
TOLVO_SAVED_TEXT_KIND(uint16_t)
TOLVO_SAVED_TEXT_KIND(int)
TOLVO_SAVED_TEXT_KIND(uint32_t)
TOLVO_SAVED_TEXT_KIND(int64_t)
TOLVO_SAVED_TEXT_KIND(uint64_t)
TOLVO_SAVED_TEXT_KIND(float)
TOLVO_SAVED_TEXT_KIND(double)
TOLVO_SAVED_TEXT_KIND(std::string)
TOLVO_SAVED_TEXT_KIND(engine::Vector2)
TOLVO_SAVED_TEXT_KIND(engine::Vector3)
TOLVO_SAVED_TEXT_KIND(engine::Vector4)
TOLVO_SAVED_TEXT_KIND(engine::Color)
TOLVO_SAVED_TEXT_KIND(engine::Color32)
TOLVO_SAVED_TEXT_KIND(engine::Quaternion)
TOLVO_SAVED_TEXT_KIND(engine::LayerMask)
TOLVO_SAVED_TEXT_KIND(engine::AnimationCurve)
TOLVO_SAVED_TEXT_KIND(engine::Ref<engine::AudioClip>)
TOLVO_SAVED_TEXT_KIND(engine::Ref<engine::GameObject>)
TOLVO_SAVED_TEXT_KIND(engine::Ref<engine::Object>)
TOLVO_SAVED_TEXT_KIND(SceneInfo)

#undef TOLVO_SAVED_TEXT_KIND

}  // namespace Tolvo::SOArchitecture::detail

/*
 * Reads typed fields out of catalog JSON and throws an error naming the field when the shape is
 * wrong. The readers share Find, which gives null for a missing key, and each then decides whether
 * that means a fallback, an empty result or a failure. A key that is present with a null value is
 * not missing, and only OptionalString accepts it.
 */
#include "game/data/CatalogJson.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace CatalogJson {

namespace {

// Being noreturn lets the readers use a pointer right after the null check that calls this, and
// end without a return value.
[[noreturn]] void Fail(const char* key, std::string_view what) {
    throw std::runtime_error(fmt::format("field \"{}\" {}", key, what));
}

const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) throw std::runtime_error(fmt::format("expected an object holding \"{}\"", key));
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

float Number(const nlohmann::json& v, const char* key) {
    if (!v.is_number()) Fail(key, "holds a component that is not a number");
    return v.get<float>();
}

}  // namespace

const nlohmann::json& Array(const nlohmann::json& object, const char* key) {
    const auto* v = Find(object, key);
    if (!v) Fail(key, "is missing");
    if (!v->is_array()) Fail(key, "is not an array");
    return *v;
}

std::string String(const nlohmann::json& object, const char* key) {
    const auto* v = Find(object, key);
    if (!v) Fail(key, "is missing");
    if (!v->is_string()) Fail(key, "is not a string");
    return v->get<std::string>();
}

std::optional<std::string> OptionalString(const nlohmann::json& object, const char* key) {
    const auto* v = Find(object, key);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) Fail(key, "is not a string");
    return v->get<std::string>();
}

int Int(const nlohmann::json& object, const char* key, int fallback) {
    const auto* v = Find(object, key);
    if (!v) return fallback;
    // The JSON type decides, not the value: 3 is accepted and 3.0 is refused.
    if (!v->is_number_integer()) Fail(key, "is not a whole number");
    auto n = v->get<long long>();
    // Checked in the wider type before narrowing, so 3000000000 is refused instead of turning into
    // another int.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) Fail(key, "is out of range");
    return static_cast<int>(n);
}

engine::Vector3 Vector3(const nlohmann::json& object, const char* key) {
    const auto* v = Find(object, key);
    if (!v) return {};
    if (v->is_array()) {
        if (v->size() < 2 || v->size() > 3) Fail(key, "needs two or three numbers");
        // [1, 2] gives (1, 2, 0); one number or four are refused above.
        return {Number((*v)[0], key), Number((*v)[1], key), v->size() == 3 ? Number((*v)[2], key) : 0.f};
    }
    if (v->is_object()) {
        auto part = [&](const char* c) {
            // An absent component counts as zero, so {"y": 5} gives (0, 5, 0). Other members are
            // ignored.
            auto it = v->find(c);
            return it == v->end() ? 0.f : Number(*it, key);
        };
        return {part("x"), part("y"), part("z")};
    }
    Fail(key, "is not a vector");
}

ItemAdsType AdsType(const nlohmann::json& object, const char* key, ItemAdsType fallback) {
    const auto* v = Find(object, key);
    if (!v) return fallback;
    if (v->is_string()) {
        auto s = v->get<std::string>();
        if (s == "Free") return ItemAdsType::Free;
        if (s == "Coin") return ItemAdsType::Coin;
        if (s == "Reward") return ItemAdsType::Reward;
        Fail(key, "names no unlock kind");
    }
    if (v->is_number_integer()) {
        auto n = v->get<long long>();
        // The range check comes before the cast; 3 or -1 falls through to the failure below.
        if (n >= 0 && n <= 2) return static_cast<ItemAdsType>(n);
    }
    Fail(key, "is not an unlock kind");
}

ItemType Type(const nlohmann::json& object, const char* key) {
    const auto* v = Find(object, key);
    if (!v) Fail(key, "is missing");
    if (v->is_string()) {
        auto s = v->get<std::string>();
        // Compares with the name of each type in turn, so the spelling and case must match
        // ToString exactly.
        for (int i = 0; i < kItemTypeCount; ++i)
            if (ToString(static_cast<ItemType>(i)) == s) return static_cast<ItemType>(i);
        Fail(key, "names no item type");
    }
    if (v->is_number_integer())
        if (auto t = ItemTypeFromInt(v->get<long long>())) return *t;
    Fail(key, "is not an item type");
}

}  // namespace CatalogJson

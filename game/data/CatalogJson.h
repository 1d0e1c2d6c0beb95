#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "game/data/ItemAdsType.h"
#include "game/data/ItemType.h"

// Field readers for the catalog files. Each throws std::runtime_error naming the field when the
// JSON does not have the catalog's shape, so a broken file is refused whole, never half read.
namespace CatalogJson {

// The array under `key` of an object.
const nlohmann::json& Array(const nlohmann::json& object, const char* key);
std::string String(const nlohmann::json& object, const char* key);
// Empty when the field is missing or null.
std::optional<std::string> OptionalString(const nlohmann::json& object, const char* key);
// `fallback` when the field is missing; a value outside 32 bits is refused.
int Int(const nlohmann::json& object, const char* key, int fallback = 0);
// [x, y, z] (z may be left out) or {"x", "y", "z"}; zero when the field is missing.
engine::Vector3 Vector3(const nlohmann::json& object, const char* key);
// By name ("Coin") or number; `fallback` when the field is missing.
ItemAdsType AdsType(const nlohmann::json& object, const char* key, ItemAdsType fallback = ItemAdsType::Free);
// By name ("Hair") or number; the field is required.
ItemType Type(const nlohmann::json& object, const char* key);

}  // namespace CatalogJson

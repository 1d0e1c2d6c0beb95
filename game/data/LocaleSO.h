#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

// The lines of one bank in one language, indexed by line id.
class StringByLocale {
public:
    std::vector<std::string> strings;

    // The line, or nothing (with an error) when the list has no line `id`.
    std::optional<std::string> GetStringById(int id) const;
};

// The string bank of a chapter (or "Others"): one list per language, in LanguageId order.
class LocaleSO : public engine::Asset {
public:
    std::vector<StringByLocale> stringList;

    // Line `id` in the player's language (read from the save object at each call); nothing, with
    // an error, when the bank has no such language or line.
    std::optional<std::string> GetStringById(int id) const;
    std::optional<std::string> GetStringById(int id, int languageId) const;

    // {"stringList": [{"strings": ["...", ...]}, ...]}
    static void ReadCatalog(const nlohmann::json& json, LocaleSO& out);
};

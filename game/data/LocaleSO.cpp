#include "game/data/LocaleSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/CatalogJson.h"
#include "game/data/DataManager.h"

std::optional<std::string> StringByLocale::GetStringById(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= strings.size()) {
        engine::Log::ErrorF("There is no line {} in a list of {} lines.", id, strings.size());
        return std::nullopt;
    }
    return strings[static_cast<size_t>(id)];
}

std::optional<std::string> LocaleSO::GetStringById(int id) const {
    return GetStringById(id, Okv::BinaryData::DataManager::Instance().LocalData().settingData.LanguageId);
}

std::optional<std::string> LocaleSO::GetStringById(int id, int languageId) const {
    if (languageId < 0 || static_cast<size_t>(languageId) >= stringList.size()) {
        engine::Log::ErrorF("LocaleSO {} has no language {} (it has {}).", name, languageId, stringList.size());
        return std::nullopt;
    }
    const auto& list = stringList[static_cast<size_t>(languageId)].strings;
    if (id < 0 || static_cast<size_t>(id) >= list.size()) {
        engine::Log::ErrorF("LocaleSO {} has no line {} in language {} (it has {}).", name, id, languageId,
                            list.size());
        return std::nullopt;
    }
    return list[static_cast<size_t>(id)];
}

void LocaleSO::ReadCatalog(const nlohmann::json& json, LocaleSO& out) {
    for (const auto& language : CatalogJson::Array(json, "stringList")) {
        StringByLocale list;
        for (const auto& line : CatalogJson::Array(language, "strings")) {
            if (!line.is_string()) throw std::runtime_error("a line of \"strings\" is not a string");
            list.strings.push_back(line.get<std::string>());
        }
        out.stringList.push_back(std::move(list));
    }
}

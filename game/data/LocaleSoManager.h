#pragma once
#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "engine/tasks/Task.h"
#include "game/data/LocaleSO.h"

// Returns a line of a bank in the player's language. A settings asset ("Locale Manager").
class LocaleSoManager : public engine::Asset {
public:
    static constexpr const char* fileNameSO = "Locale Manager";

    // The asset, loaded by name on first use (again once the engine has destroyed it).
    static LocaleSoManager& Instance();

    engine::Task<engine::Ref<LocaleSO>> LoadStringLocaleByNameAsync(std::string bank);
    // Line `id` of the bank in the language set when the bank is ready; nothing when the bank
    // could not be loaded (with a warning) or holds no such line.
    engine::Task<std::optional<std::string>> GetStringLocaleByNameAndIdAsync(std::string bank, int id);

private:
    static engine::Ref<LocaleSoManager> instance;
};

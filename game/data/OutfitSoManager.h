#pragma once
#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "engine/tasks/Task.h"
#include "game/data/ItemType.h"
#include "game/data/OutfitCharacterStats.h"

// Returns an item type's outfit table or one row of it. A settings asset ("Outfit Manager").
class OutfitSoManager : public engine::Asset {
public:
    static constexpr const char* fileNameSO = "Outfit Manager";

    // The asset, loaded by name on first use (again once the engine has destroyed it).
    static OutfitSoManager& Instance();

    // The table of the item type named `typeName` ("Hair", "EyesShadow"); null when it could not be loaded.
    engine::Task<engine::Ref<OutfitCharacterStats>> GetOutfitsByTypeAsync(std::string typeName);
    engine::Task<engine::Ref<OutfitCharacterStats>> GetOutfitsByTypeAsync(ItemType type);
    // A copy of the row with that id; nothing when the table could not be loaded or lacks the id.
    engine::Task<std::optional<OutFitStat>> GetOutfitCharacterStatsByTypeAndIdAsync(std::string itemId,
                                                                                    std::string typeName);

private:
    static engine::Ref<OutfitSoManager> instance;
};

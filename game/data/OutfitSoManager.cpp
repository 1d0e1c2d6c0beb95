#include "game/data/OutfitSoManager.h"

#include "game/data/AddressableWrapper.h"

engine::Ref<OutfitSoManager> OutfitSoManager::instance;

OutfitSoManager& OutfitSoManager::Instance() {
    if (!instance) {
        instance = engine::Resources::Load<OutfitSoManager>(fileNameSO);
        if (!instance) instance = &engine::Resources::CreateInstance<OutfitSoManager>();
    }
    return *instance;
}

engine::Task<engine::Ref<OutfitCharacterStats>> OutfitSoManager::GetOutfitsByTypeAsync(std::string typeName) {
    return AddressableWrapper::LoadOutfitsByTypeAsync(typeName);
}

engine::Task<engine::Ref<OutfitCharacterStats>> OutfitSoManager::GetOutfitsByTypeAsync(ItemType type) {
    return GetOutfitsByTypeAsync(std::string(ToString(type)));
}

engine::Task<std::optional<OutFitStat>> OutfitSoManager::GetOutfitCharacterStatsByTypeAndIdAsync(std::string itemId,
                                                                                                std::string typeName) {
    engine::Ref<OutfitCharacterStats> table = co_await GetOutfitsByTypeAsync(typeName);
    if (!table) co_return std::nullopt;
    const OutFitStat* row = table->GetOutFitStatByID(itemId);
    if (!row) co_return std::nullopt;
    co_return *row;
}

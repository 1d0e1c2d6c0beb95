#include "game/data/LocaleSoManager.h"

#include "engine/core/Log.h"
#include "game/data/AddressableWrapper.h"

engine::Ref<LocaleSoManager> LocaleSoManager::instance;

LocaleSoManager& LocaleSoManager::Instance() {
    if (!instance) {
        instance = engine::Resources::Load<LocaleSoManager>(fileNameSO);
        if (!instance) instance = &engine::Resources::CreateInstance<LocaleSoManager>();
    }
    return *instance;
}

engine::Task<engine::Ref<LocaleSO>> LocaleSoManager::LoadStringLocaleByNameAsync(std::string bank) {
    return AddressableWrapper::LoadStringLocaleByChapterAsync(bank);
}

engine::Task<std::optional<std::string>> LocaleSoManager::GetStringLocaleByNameAndIdAsync(std::string bank, int id) {
    engine::Ref<LocaleSO> so = co_await LoadStringLocaleByNameAsync(bank);
    if (!so) {
        engine::Log::Warning("LocaleSO with name " + bank + " could not be loaded.");
        co_return std::nullopt;
    }
    co_return so->GetStringById(id);
}

/*
 * Runs one guarded load pass when the instance reaches its first frame, then tells listeners that
 * the values can be read. Failures stay inside the helper, so the event is raised even after a bad
 * entry.
 */
#include "game/data/VariableSaveLoadManager.h"

#include <exception>

#include "engine/core/Log.h"

namespace Tolvo::SaveLoad {

namespace {

// Serves both lists through SaveLoadAllow, Load and name. The caller rules out empty entries
// first, because this dereferences at once.
template <class Entry>
void LoadOne(Entry& entry, const char* what) {
    try {
        if (entry->SaveLoadAllow()) entry->Load();
    } catch (const std::exception& e) {
        engine::Log::ErrorF("The saved {} '{}' could not be loaded ({}); it keeps its value.", what, entry->name, e.what());
    } catch (...) {
        engine::Log::ErrorF("The saved {} '{}' could not be loaded; it keeps its value.", what, entry->name);
    }
}

}  // namespace

void VariableSaveLoadManager::Start() {
    // A duplicate destroys itself when it is made, but may still reach its first frame.
    if (_initialized || TryGetInstance() != this) return;
    // Set before loading, so a repeated Start neither loads nor raises again.
    _initialized = true;
    LoadAllData();
    if (eventDataLoaded) eventDataLoaded->Raise();
}

void VariableSaveLoadManager::LoadAllData() {
    if (variablesSettings)
        for (auto& variable : variablesSettings->Variables)
            if (variable) LoadOne(variable, "variable");
    if (collectionsSettings)
        for (auto& collection : collectionsSettings->Collections)
            if (collection) LoadOne(collection, "collection");
}

}  // namespace Tolvo::SaveLoad

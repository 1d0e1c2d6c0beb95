#pragma once
#include "game/data/CollectionsSettings.h"
#include "game/data/VariablesSettings.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/PersistentSingleton.h"

namespace Tolvo::SaveLoad {

// On its first frame, loads every listed saved variable and collection from the key-value store,
// then raises its data-loaded event. Once per run.
class VariableSaveLoadManager : public Tolvo::Common::PersistentSingleton<VariableSaveLoadManager> {
public:
    // Set in content.
    engine::Ref<Tolvo::SOArchitecture::GameEvent> eventDataLoaded;
    engine::Ref<VariablesSettings> variablesSettings;
    engine::Ref<CollectionsSettings> collectionsSettings;

    // The listed variables, then the listed collections, in list order; empty entries and entries
    // not marked for saving are skipped. An entry whose load fails is logged and left as it was,
    // and the pass goes on, so that one bad entry does not hold back every listener.
    void LoadAllData();

protected:
    void Start() override;

private:
    bool _initialized = false;
};

}  // namespace Tolvo::SaveLoad

/*
 * Registers five settings assets in the resource system, each under the fileNameSO name that its
 * own class declares, so that a load by the same constant finds it.
 */
#include "content/data_assets/DataContent.h"

#include "engine/core/Resources.h"
#include "game/data/AudioSoManager.h"
#include "game/data/ChaptersSO.h"
#include "game/data/DataManager.h"
#include "game/data/LocaleSoManager.h"
#include "game/data/OutfitSoManager.h"

namespace content {

void RegisterDataCatalogs() {
    // The only asset here with a setup function, which sets dataFileName on the object it is
    // given.
    engine::Resources::RegisterAsset<Okv::BinaryData::DataManager>(
        Okv::BinaryData::DataManager::fileNameSO, [](auto& d) { d.dataFileName = "data.tolvo"; });
    // The chapter templates are added by the chapters' own content.
    engine::Resources::RegisterAsset<ChaptersSO>(ChaptersSO::fileNameSO);
    engine::Resources::RegisterAsset<AudioSoManager>(AudioSoManager::fileNameSO);
    engine::Resources::RegisterAsset<LocaleSoManager>(LocaleSoManager::fileNameSO);
    engine::Resources::RegisterAsset<OutfitSoManager>(OutfitSoManager::fileNameSO);
}

}  // namespace content

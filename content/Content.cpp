#include "content/Content.h"

#include "content/InitScene.h"
#include "content/SortingLayers.h"
#include "content/data_assets/DataContent.h"
#include "content/foundation/AudioPlayerContent.h"
#include "content/foundation/FoundationContent.h"
#include "content/presentation/PresentationContent.h"
#include "content/ui_kit/UiKitContent.h"

namespace content {

void RegisterAll() {
    DefineSortingLayers();
    RegisterFoundation();
    RegisterAudioPlayer();
    RegisterDataCatalogs();
    RegisterUiKit();
    RegisterPresentation();
    RegisterInitScene();
}

}  // namespace content

#include "content/Content.h"

#include "content/InitScene.h"
#include "content/data_assets/DataContent.h"
#include "content/foundation/AudioPlayerContent.h"
#include "content/foundation/FoundationContent.h"
#include "content/tracking/AnalyticsContent.h"
#include "content/ui_kit/UiKitContent.h"

namespace content {

void RegisterAll() {
    RegisterFoundation();
    RegisterAudioPlayer();
    RegisterDataCatalogs();
    RegisterUiKit();
    RegisterAnalytics();
    RegisterInitScene();
}

}  // namespace content

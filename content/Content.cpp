#include "content/Content.h"

#include "content/adkit/AdKitContent.h"
#include "content/ads/AdsContent.h"
#include "content/SortingLayers.h"
#include "content/chapters/ChapterFrame.h"
#include "content/chapters/FirstChapters.h"
#include "content/chapters/StoryChaptersContent.h"
#include "content/chapters/minigames/MinigameContent.h"
#include "content/data_assets/DataContent.h"
#include "content/designhouse/DesignHouseContent.h"
#include "content/dressup/DressupContent.h"
#include "content/foundation/AudioPlayerContent.h"
#include "content/foundation/FoundationContent.h"
#include "content/presentation/PresentationContent.h"
#include "content/screens/ScreensContent.h"
#include "content/startup/StartupContent.h"
#include "content/tracking/AnalyticsContent.h"
#include "content/ui_kit/UiKitContent.h"
#include "game/data/DataManager.h"
#include "game/foundation/TweenMaster.h"

namespace content {

void RegisterAll() {
    DefineSortingLayers();
    RegisterFoundation();
    RegisterAudioPlayer();
    RegisterDataCatalogs();
    RegisterUiKit();
    RegisterPresentation();
    RegisterAnalytics();
    RegisterAds();
    RegisterScreens();
    RegisterDressup();
    RegisterDesignHouse();
    RegisterMinigames();
    chapters::RegisterFirstChapters();
    chapters::RegisterChapters2To9();
    chapters::RegisterChapters10To19();
    chapters::RegisterChapterCatalog();
    RegisterInitScene();
    RegisterAdKit();

    // The game's code reaches neither of these on its own at start: the tween library's set-up
    // (its pool sized ahead), and the save hooks of a save root loaded before the engine ran.
    Okv::Common::TweenMaster::Instance();
    Okv::BinaryData::DataManager::HookToEngine();
}

}  // namespace content

/*
 * Keeps the saved chapter number and the chapter object on screen in step. Start creates the saved
 * chapter; later changes come through two events, with a pause between them. FinishChapter, on
 * UpdateFinishTime, already advances the save while the old chapter is still showing, and
 * UpdateChapter later replaces the object. In between, tempChapterSelected remembers the finished
 * chapter, whose assets are still to be unloaded.
 */
#include "game/chapters/GameManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsController.h"
#include "game/data/AddressableWrapper.h"
#include "game/data/AudioSoManager.h"
#include "game/data/ChaptersSO.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Exceptions.h"
#include "game/foundation/FlashScene.h"
#include "game/tracking/TrackingEventData.h"

namespace {
constexpr float kOldChapterScale = 3;
constexpr float kOldChapterTime = 0.9f;
constexpr float kNextChapterFlash = 1;

Okv::BinaryData::TamselLocalData& Save() { return Okv::BinaryData::DataManager::Instance().LocalData(); }

// Without a catalog the count is 0, which makes CheckedChapter and FinishChapter both settle on
// chapter 0.
int ChapterCount() {
    auto* catalog = ChaptersSO::Instance();
    return catalog ? catalog->GetNumberOfChapter() : 0;
}

// A missing holder throws here with a clear message, since no chapter can be created without it.
ChapterController& Holder(const engine::Ref<ChapterController>& holder) {
    if (!holder) throw NullReferenceException("GameManager.chapterController is not set");
    return *holder;
}
}  // namespace

void GameManager::Awake() {
    // Registered in Awake, ahead of Start, where the first chapter is created and may begin
    // raising events.
    EventManager::RegisterEvent(GameEvents::UpdateFinishTime, engine::Delegate<void()>(this, &GameManager::FinishChapter));
    EventManager::RegisterEvent(GameEvents::UpdateChapter, engine::Delegate<void()>(this, &GameManager::UpdateChapter));
}

void GameManager::Start() {
    SetupChapter();
    SetupAudio();
    if (auto* ads = AdsController::Instance()) ads->ShowBanner();
}

int GameManager::CheckedChapter(int chapter, int count) {
    // A number past the end starts over: with 5 chapters, 4 is kept and 5 becomes 0. With a count
    // of 0, chapter 0 also takes this branch.
    if (chapter > count - 1) return 0;
    if (chapter < 0) {
        engine::Log::WarningF("The saved chapter {} is below 0; chapter 0 is played.", chapter);
        return 0;
    }
    return chapter;
}

void GameManager::SetupChapter() {
    auto& user = Save().UserData();
    user.IsNewChapter = false;
    // The checked number is written back to the save, so FinishChapter later counts on from a
    // valid chapter.
    user.CurrentChapter = CheckedChapter(user.CurrentChapter, ChapterCount());
    Holder(chapterController).CreateChapter(user.CurrentChapter);
    EventManager::TriggerEvent<int>(GameEvents::TrackingStartChapter, user.CurrentChapter);
}

void GameManager::SetupAudio() {
    auto& settings = Save().SettingData();
    auto& audio = AudioSoManager::Instance();
    audio.StopMusics(settings.IsMusic);
    audio.StopSounds(settings.IsSound);
    audio.PlayMusicById(0, "Others", true);
}

std::string GameManager::GetOutfitData() {
    std::string outfit;
    for (const auto& id : Save().ItemStatsData().ItemStats) {
        // Empty ids leave no gap: "a", "", "b" gives "a,b". The comma depends on the text so far,
        // so an empty first id does not produce a leading one.
        if (id.empty()) continue;
        if (!outfit.empty()) outfit += ',';
        outfit += id;
    }
    return outfit;
}

void GameManager::FinishChapter() {
    auto& save = Save();
    auto& user = save.UserData();
    // Must come before GetOutfitData below, which reads the ItemStats list of this same object.
    save.ItemStatsData().SaveItemStat();
    user.IsNewChapter = true;
    const int count = ChapterCount();
    EventManager::TriggerEvent<OutfitEventData>(GameEvents::TrackingOutfit, OutfitEventData{user.CurrentChapter, GetOutfitData()});
    // Taken before the chapter advances. UpdateChapter needs the old number to name the banks, and
    // the end event must report the chapter that was played.
    tempChapterSelected = user.CurrentChapter;
    EventManager::TriggerEvent<int>(GameEvents::TrackingEndChapter, tempChapterSelected);
    // Wraps after the last chapter: with 5 chapters, 3 goes to 4 and 4 goes to 0.
    user.CurrentChapter = user.CurrentChapter < count - 1 ? user.CurrentChapter + 1 : 0;
}

void GameManager::UpdateChapter() {
    // CurrentChapter already names the next chapter here, so the finished one's banks are found
    // through tempChapterSelected.
    AddressableWrapper::UnloadAsset(fmt::format("Audios/Audio {0}", tempChapterSelected));
    AddressableWrapper::UnloadAsset(fmt::format("Locales/Locale {0}", tempChapterSelected));

    // The old chapter is switched off before the flash covers the screen, so it has let go of its
    // events when the next one subscribes.
    if (auto* old = Holder(chapterController).CurrentChapterObject()) {
        engine::Tweens::Scale(&old->transform(), kOldChapterScale, kOldChapterTime)
            .OnComplete(old, [old] { old->SetActive(false); });
    }
    auto* flash = Okv::Common::FlashScene::Instance();
    if (!flash) {
        // No curtain: the next chapter still comes, uncovered.
        OnNextChapterCovered();
        return;
    }
    flash->PlayFlash(kNextChapterFlash, engine::Action(this, &GameManager::OnNextChapterCovered));
}

void GameManager::OnNextChapterCovered() {
    // FinishChapter has already advanced and wrapped this number, so it is used as it stands.
    const int chapter = Save().UserData().CurrentChapter;
    Holder(chapterController).CreateChapter(chapter);
    EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::BtnClick, TrackingDesignEventData{"next_chapter", "user_click", "scr_lobby"});
    EventManager::TriggerEvent<int>(GameEvents::TrackingStartChapter, chapter);
}

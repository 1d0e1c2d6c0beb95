#include "game/tracking/TrackingUserData.h"

#include <cstdint>

#include "game/foundation/EventManager.h"

void TrackingUserData::Start() {
    EventManager::RegisterEvent<GameEventPayloadT<GameEvents::TrackingStartChapter>>(
        GameEvents::TrackingStartChapter, engine::Delegate(this, &TrackingUserData::StartChapter));
    EventManager::RegisterEvent<GameEventPayloadT<GameEvents::TrackingEndChapter>>(
        GameEvents::TrackingEndChapter, engine::Delegate(this, &TrackingUserData::EndChapter));
    EventManager::RegisterEvent<GameEventPayloadT<GameEvents::TrackingCharacterSelect>>(
        GameEvents::TrackingCharacterSelect, engine::Delegate(this, &TrackingUserData::CharacterSelected));
    EventManager::RegisterEvent<GameEventPayloadT<GameEvents::TrackingOutfit>>(
        GameEvents::TrackingOutfit, engine::Delegate(this, &TrackingUserData::OutfitCharacter));
    EventManager::RegisterEvent<GameEventPayloadT<GameEvents::TrackingRoomDecor>>(
        GameEvents::TrackingRoomDecor, engine::Delegate(this, &TrackingUserData::DecorRoom));
}

// The duration restarts here, not at the end, so "chapter_finish" counts from the last start.
void TrackingUserData::StartChapter(int chapter) {
    refChapterDuration.Value(0);
    LogEvent("chapter_start", {{"chapter", static_cast<int64_t>(chapter)}});
}

void TrackingUserData::EndChapter(int chapter) {
    LogEvent("chapter_finish", {{"chapter", static_cast<int64_t>(chapter)},
                                {"duration", static_cast<int64_t>(refChapterDuration.Value())}});
}

void TrackingUserData::CharacterSelected(int characterId) {
    LogEvent("character_selected", {{"id", static_cast<int64_t>(characterId)}});
}

void TrackingUserData::OutfitCharacter(OutfitEventData data) {
    LogEvent("outfit_selected", {{"chapter", static_cast<int64_t>(data.Chapter)},
                                 {"outfit_name", data.Outfit}});
}

void TrackingUserData::DecorRoom(DecorRoomEventData data) {
    LogEvent("item_decor_selected", {{"room", static_cast<int64_t>(data.Id)},
                                     {"item_decor_name", data.ItemDecor}});
}

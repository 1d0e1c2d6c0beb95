#pragma once
#include "game/foundation/BaseReference.h"
#include "game/tracking/TTracking.h"
#include "game/tracking/TrackingEventData.h"

// Chapter progress and the player's choices, as analytics events.
class TrackingUserData : public Tolvo::CustomFirebase::TTracking {
public:
    // Seconds into the current chapter; the chapter timer raises it once a second.
    Tolvo::SOArchitecture::IntReference refChapterDuration;

    void StartChapter(int chapter);
    void EndChapter(int chapter);
    void CharacterSelected(int characterId);
    void OutfitCharacter(OutfitEventData data);
    void DecorRoom(DecorRoomEventData data);

protected:
    void Start() override;
};

#include "game/designhouse/SelectRoomBtn.h"

#include <string>

void SelectRoomBtn::Awake() {
    if (text) text->text = "UNLOCK AT LEVEL " + std::to_string(IdUnlock);
}

void SelectRoomBtn::Unlock(bool isLock) {
    if (iconLock) iconLock->SetActive(isLock);
}

#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "game/chapters/ChapterController.h"

// Drives the chapters on the game screen: creates the saved chapter with the screen, applies the
// sound settings and starts the music and the banner; keeps the outfit and advances the saved
// chapter when one is finished; swaps the next chapter in behind a flash when the player leaves
// the finish screen.
class GameManager : public engine::Behaviour {
public:
    engine::Ref<ChapterController> chapterController;  // set in content
    int tempChapterSelected = 0;  // the chapter finished last, whose banks go with it

    void SetupChapter();
    void SetupAudio();
    void FinishChapter();
    void UpdateChapter();
    // The kept outfit's item ids in kind order, joined by ",".
    static std::string GetOutfitData();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnNextChapterCovered();
    // A saved chapter number the catalog can create (the save may hold anything).
    static int CheckedChapter(int chapter, int count);
};

#pragma once
// Plays a chapter by what the screen asks for, as a player who does what the hand, the buttons
// and the stages show: the cover's Next, each tap-anywhere, a hair, a suit and a lens on the
// dress-up and make-up stages, the plain claim, and the finish's Next. A chapter's own inputs
// (its minigame, the objects it wants pressed) come in through a hook that is asked first on
// every tick. Popups and test ads met on the way are closed.
#include <functional>
#include <string>

#include "tests/play/PlayDriver.h"

namespace Okv::BinaryData {
class TamselLocalData;
}

namespace play {

inline constexpr int kChapterCount = 20;
inline constexpr double kStartUpCap = 30;

// The name of the root of chapter `n`.
std::string ChapterRootName(int n);
// The root of the chapter being played, or null.
engine::GameObject* CurrentChapterRoot();

// A save made by the game's own writer: a first launch up to the game screen, `edit` applied to
// the save in memory (the chapter, at least), and the quit that writes it.
void MakeSave(const PlayFolder& folder, const std::function<void(Okv::BinaryData::TamselLocalData&)>& edit);
void MakeSaveAtChapter(const PlayFolder& folder, int chapter);

// Active and, when it is a control, interactable; a button, only once it has a listener.
bool Pressable(const std::string& objectName);
// Pressable, and the topmost thing under its point (no ad or popup over it).
bool Reachable(const std::string& objectName);
// Waits until the object is reachable, closing popups and ads meanwhile, then presses it.
void PressWhenReachable(Launch& game, const std::string& objectName, double capSeconds);
// The daily reward, the rating popup, test ads and an expanded banner, closed when they are up;
// true when one was.
bool ClosePopupsAndAds(Launch& game);

struct ChapterPlay {
    int chapter = 0;
    // The chapter's own inputs, asked before the common ones on every tick: true when it acted.
    std::function<bool(Launch&)> own;
    // Real seconds the whole chapter may take.
    double capSeconds = 300;
    // Claim with the x3 button (a rewarded ad) instead of the plain one.
    bool tripleClaim = false;
};

// Plays the chapter on the screen from its cover (or wherever it stands) until the finish's Next
// has brought the next chapter's root, and the next chapter's flash has passed.
void PlayChapter(Launch& game, const ChapterPlay& play);

// A chapter's own inputs (its picker, minigame, the objects it wants pressed), fresh for one play of
// it; null when the common steps are all it needs. Each chapter file gives its own.
std::function<bool(Launch&)> OwnInputs(int chapter);
std::function<bool(Launch&)> Chapters2To9Inputs(int chapter);
std::function<bool(Launch&)> Chapters10To19Inputs(int chapter);

// The dress-up stage as a player does it: a hair and a suit, then the done button.
void DressUp(Launch& game);
// The make-up stage: a lens, then the done button.
void MakeUp(Launch& game);

}  // namespace play

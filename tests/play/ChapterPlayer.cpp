#include "tests/play/ChapterPlayer.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "game/chapters/ChapterController.h"
#include "game/data/DataManager.h"
#include "services/common/AdViews.h"
#include "tests/play/SpeechWatch.h"

namespace play {

namespace {

// How often the player looks at the screen again after doing nothing.
constexpr double kLookEvery = 0.1;
// After a press, the screen's answer (a tween, a flash) is given time before the next look.
constexpr double kAfterPress = 0.3;

bool PressIfPressable(Launch& game, const std::string& name) {
    if (!Reachable(name)) return false;
    game.Press(name);
    game.Wait(kAfterPress);
    return true;
}

}  // namespace

std::string ChapterRootName(int n) { return "Chapter " + std::to_string(n); }

engine::GameObject* CurrentChapterRoot() {
    auto* holder = engine::FindObjectOfType<ChapterController>();
    return holder ? holder->CurrentChapterObject() : nullptr;
}

void MakeSave(const PlayFolder& folder, const std::function<void(Okv::BinaryData::TamselLocalData&)>& edit) {
    Launch game("make save", folder);
    game.WaitForScene("GamePlay", kStartUpCap);
    edit(Okv::BinaryData::DataManager::Instance().LocalData());
    game.Quit();
}

void MakeSaveAtChapter(const PlayFolder& folder, int chapter) {
    MakeSave(folder, [chapter](Okv::BinaryData::TamselLocalData& save) { save.UserData().CurrentChapter = chapter; });
}

bool Pressable(const std::string& objectName) {
    auto* go = Launch::FindActive(objectName);
    if (!go) return false;
    auto* control = go->GetComponent<engine::Selectable>();
    if (control && !control->interactable()) return false;
    // A button shown in its inactive look has no listener yet: a press would do nothing.
    auto* button = go->GetComponent<engine::Button>();
    return !button || button->onClick.Count() > 0;
}

bool Reachable(const std::string& objectName) {
    if (!Pressable(objectName)) return false;
    auto* go = Launch::FindActive(objectName);
    auto hit = engine::EventSystem::RaycastTopmost(Launch::ScreenPointOf(*go));
    for (auto* t = hit.gameObject ? &hit.gameObject->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == go) return true;
    return false;
}

void PressWhenReachable(Launch& game, const std::string& objectName, double capSeconds) {
    game.WaitUntil(objectName + " can be pressed", [&] {
        ClosePopupsAndAds(game);
        return Reachable(objectName);
    }, capSeconds);
    game.Press(objectName);
}

bool ClosePopupsAndAds(Launch& game) {
    // A rewarded ad is watched until its reward comes, as a player who wants the reward does.
    if (auto* ad = services::FullScreenAdOverlay::Current(); ad && ad->spec().rewardAfter && !ad->rewarded())
        return false;
    bool closed = false;
    // "Collapse button" folds an expanded collapsible banner, which covers the lower screen.
    for (const char* close : {"Close button", "Close", "Later", "Collapse button"})
        if (Launch::FindActive(close)) {
            game.Press(close);
            closed = true;
        }
    return closed;
}

void DressUp(Launch& game) {
    game.Wait(1);  // the book slides in under the input mask
    // A collapsible banner may have opened over the stage meanwhile.
    ClosePopupsAndAds(game);
    game.DragItemToSlot("Hair_01");
    ClosePopupsAndAds(game);
    game.DragItemToSlot("Suit_01");
    PressWhenReachable(game, "Dress Up Done Button", 10);
    game.Wait(kAfterPress);
}

void MakeUp(Launch& game) {
    game.WaitUntil("the make-up kit has opened", [] { return Launch::FindActive("Len_01") != nullptr; }, 10);
    game.Wait(1.5);  // the kit slides in and opens
    ClosePopupsAndAds(game);
    game.DragItemToSlot("Len_01");
    PressWhenReachable(game, "Make Up Done Button", 10);
    game.Wait(kAfterPress);
}

std::function<bool(Launch&)> OwnInputs(int chapter) {
    if (chapter == 0) {
        // The picker's third box, then Select; the rest of chapter 0 is taps and the stages.
        return [picked = false](Launch& g) mutable {
            if (picked || !Reachable("Box 2") || !Reachable("Select")) return false;
            g.Press("Box 2");
            g.Wait(0.5);
            PressWhenReachable(g, "Select", 5);
            picked = true;
            return true;
        };
    }
    if (chapter <= 9) return Chapters2To9Inputs(chapter);
    return Chapters10To19Inputs(chapter);
}

void PlayChapter(Launch& game, const ChapterPlay& play) {
    const std::string next = ChapterRootName((play.chapter + 1) % kChapterCount);
    const std::string step = "play chapter " + std::to_string(play.chapter);
    const double giveUpAt = engine::Time::unscaledTimeAsDouble() + play.capSeconds;
    bool dressed = false, madeUp = false;
    TakeHeardLines();  // lines of an earlier play are not this one's
    while (true) {
        auto* root = CurrentChapterRoot();
        if (root && root->name == next) break;
        // Every line's bubble is checked as it opens; a look at each one.
        WatchSpeech();
        for (const auto& heard : TakeHeardLines()) game.Shot("chapter " + std::to_string(heard.chapter) + " line " + std::to_string(heard.line));
        if (engine::Time::unscaledTimeAsDouble() >= giveUpAt)
            game.Fail(step, "the next chapter did not come within " + std::to_string(play.capSeconds) + " s");
        if (ClosePopupsAndAds(game)) continue;
        if (play.own && play.own(game)) continue;
        if (!dressed && Pressable("Hair_01")) {
            DressUp(game);
            dressed = true;
            continue;
        }
        if (!madeUp && Launch::FindActive("Makeup Kit")) {
            MakeUp(game);
            madeUp = true;
            continue;
        }
        if (PressIfPressable(game, play.tripleClaim ? "x3 Coin" : "x1 Coin")) continue;
        if (PressIfPressable(game, "Next Button")) continue;
        if (PressIfPressable(game, "Tap Anywhere")) continue;
        game.Wait(kLookEvery);
    }
    game.Wait(2.5);  // the next chapter's flash
}

}  // namespace play

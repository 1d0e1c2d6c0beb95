/*
 * Supplies the hooks that PlayChapter asks on every tick before its common steps. A hook returns
 * true when it has used the tick, which sends PlayChapter back to the top of its loop, and false
 * to let the common steps go on. Progress that outlives a tick sits in shared logs, so separate
 * hooks can follow one another's taps and the creator of a log can read the outcome. A broken
 * expectation ends in Fail with the step's name.
 */
#include "tests/play/Chapters10To19Inputs.h"

#include <cmath>
#include <utility>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/chapters/minigames/MinigameState15.h"
#include "game/presentation/TutorialManager.h"
#include "tests/play/ChapterPlayer.h"

namespace play {

namespace {

constexpr double kAfterTap = 0.3;
constexpr double kLook = 0.1;
// How far (screen pixels) the hand's point may sit from its object's.
constexpr float kHandSlack = 40;

// Unscaled time is the clock PlayChapter uses for its cap too, so a changed time scale does not
// distort the measured delays.
double Now() { return engine::Time::unscaledTimeAsDouble(); }

// Null when there is no tutorial manager, no pointer, or the pointer is hidden itself or through a
// parent.
engine::GameObject* ShownHand() {
    if (!Okv::Tutorial::TutorialManager::HasInstance()) return nullptr;
    auto& hand = Okv::Tutorial::TutorialManager::Instance().pointerTrans;
    return hand && hand->gameObject().activeInHierarchy() ? &hand->gameObject() : nullptr;
}

// Points exactly on an edge count as on the screen.
bool OnScreen(engine::Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= engine::Screen::width() && p.y <= engine::Screen::height();
}

std::string At(engine::Vector2 p) { return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")"; }

}  // namespace

// Order matters: once a hook acts, those after it are not asked in that tick. A hook that just
// observes should stand before the ones that act, or it may miss its moment. An empty list never
// acts.
Hook FirstThatActs(std::vector<Hook> hooks) {
    return [hooks = std::move(hooks)](Launch& game) {
        for (auto& hook : hooks)
            if (hook(game)) return true;
        return false;
    };
}

// The targets are in tap order, and log->pressed is the index of the next one. An empty entry
// still needs a hand on the screen, but is not compared with an object.
Hook TapsAsTheHandShows(std::shared_ptr<TapLog> log, std::vector<std::string> targets) {
    return [log, targets = std::move(targets)](Launch& game) {
        if (!Reachable("Tap Anywhere")) return false;
        auto* hand = ShownHand();
        if (!hand) {
            // The hand comes after the no-touch wait; a tap before it is not what a player meets.
            game.Wait(kLook);
            // True although nothing was pressed: false would let PlayChapter's common step press
            // Tap Anywhere before the hand is there.
            return true;
        }
        const std::string step = "tap " + std::to_string(log->pressed + 1);
        // This must come before the indexing below. With three targets, a fourth hand finds
        // pressed at 3 and fails. The code relies on Fail not returning, here and at the null
        // check further down.
        if (log->pressed >= targets.size())
            game.Fail(step, "a hand beyond the chapter's " + std::to_string(targets.size()) + " taps");
        const std::string& target = targets[log->pressed];
        const auto handAt = Launch::ScreenPointOf(*hand);
        if (!OnScreen(handAt)) game.Fail(step, "the hand is off the screen at " + At(handAt));
        if (!target.empty()) {
            auto* go = Launch::FindActive(target);
            if (!go) game.Fail(step, "the hand points at " + target + ", which is not shown");
            const auto targetAt = Launch::ScreenPointOf(*go);
            if (!OnScreen(targetAt)) game.Fail(step, target + " is off the screen at " + At(targetAt));
            // The distance is straight-line, so an offset of 24 by 32 pixels is exactly 40 and
            // still passes.
            if (engine::Vector2::Distance(handAt, targetAt) > kHandSlack)
                game.Fail(step, "the hand at " + At(handAt) + " is not on " + target + " at " + At(targetAt));
        }
        game.Shot(target.empty() ? step : "tap " + target);
        game.Press("Tap Anywhere");
        // Counted after the press, since StrayTapDuringAnimation and NextNotBefore read these two
        // fields to tell where the chapter stands.
        ++log->pressed;
        log->lastTapAt = Now();
        game.Wait(kAfterTap);
        return true;
    };
}

// Runs once, between the first tap and the return of Tap Anywhere, and presses the object itself
// to show that input is ignored meanwhile. It has to be asked on ticks where the tap hook returns
// false, which holds while Tap Anywhere is away.
Hook StrayTapDuringAnimation(std::shared_ptr<TapLog> log, std::string objectName) {
    return [log, objectName = std::move(objectName)](Launch& game) {
        if (log->strayDone || log->pressed != 1 || Launch::FindActive("Tap Anywhere")) return false;
        auto* go = Launch::FindActive(objectName);
        if (!go) game.Fail("a tap during an animation", objectName + " is not shown");
        // A copy taken before the press, to compare with the position after the wait.
        const auto before = go->transform().position();
        game.Press(objectName);
        game.Wait(0.6);  // longer than any of the chapter's moves
        if (engine::Vector3::Distance(go->transform().position(), before) > 1e-4f)
            game.Fail("a tap during an animation", objectName + " moved: the tap was taken");
        if (Launch::FindActive("Tap Anywhere"))
            game.Fail("a tap during an animation", "the next tap came before the animation's end");
        log->strayDone = true;
        return true;
    };
}

// Checks once that Next did not become reachable sooner than the given seconds after the last tap.
// For 3 seconds, 2.95 passes and 2.8 fails. It waits for a first tap, as lastTapAt means nothing
// before that, and returns false even after checking so that the common step can press Next.
Hook NextNotBefore(std::shared_ptr<TapLog> log, double seconds) {
    return [log, seconds](Launch& game) {
        if (log->nextChecked || log->pressed == 0 || !Reachable("Next Button")) return false;
        const double after = Now() - log->lastTapAt;
        // A frame's slack: the tap's own frames count from before the press.
        if (after < seconds - 0.1)
            game.Fail("Next after the messages", "Next came " + std::to_string(after) + " s after the tap");
        log->nextChecked = true;
        return false;
    };
}

// Takes one picture per stage and never acts. The flags are shared pointers because a
// std::function may be copied, and copies of the hook must agree on what has been taken.
Hook ShotsOfTheStages() {
    auto dressUp = std::make_shared<bool>(false), makeUp = std::make_shared<bool>(false);
    auto claim = std::make_shared<bool>(false), finish = std::make_shared<bool>(false);
    return [dressUp, makeUp, claim, finish](Launch& game) {
        // This flag also unlocks the finish picture, so a Next Button seen before the claim is not
        // mistaken for the last one.
        if (!*claim && Reachable("x1 Coin")) {
            game.Shot("claim");
            *claim = true;
        }
        // The diary at its end: the next chapter's cover, and Next.
        if (!*finish && *claim && Launch::FindActive("New Chapter") && Reachable("Next Button")) {
            game.Shot("finish");
            *finish = true;
        }
        // The waits of 1 and 1.5 s equal those in DressUp and MakeUp and let the stage slide in.
        // The picture comes before any item is dragged, since the hook is asked ahead of those
        // steps.
        if (!*dressUp && Pressable("Hair_01")) {
            game.Wait(1);
            game.Shot("dress-up");
            *dressUp = true;
        }
        if (!*makeUp && Launch::FindActive("Makeup Kit")) {
            game.Wait(1.5);
            game.Shot("make-up");
            *makeUp = true;
        }
        return false;
    };
}

namespace {

// The phases run in this order, each handing over to the next: a pick meant to win, a free replay
// meant to miss, then closing the machine and checking the prizes.
enum ClawPhase { kFirstPick, kFirstDrop, kReplay, kSecondPick, kSecondDrop, kClose, kPrizes, kDone };

// A toy counts as won while it hangs on the claw as well as once it lies in the tray.
bool Won(const MinigameState15& game, const engine::Transform& toy) {
    return toy.parent() == game.tool2.get() || toy.parent() == game.tempItem.get();
}

// The smallest world distance along x from the claw to a toy still in the heap.
float NearestToyX(const MinigameState15& game) {
    // This stays the result when no toy is left in the heap, which blocks the first pick and
    // permits the second at once.
    float nearest = 1e9f;
    const float x = game.tool2->position().x;
    for (auto& toy : game.toys)
        if (toy && !Won(game, *toy)) nearest = std::min(nearest, std::abs(toy->position().x - x));
    return nearest;
}

// A missing tray counts as empty, and below a missing label reads as an empty string, so either
// shows up as a failed expectation.
int InTray(const MinigameState15& game) { return game.tempItem ? game.tempItem->childCount() : 0; }

std::string Label(const MinigameState15& game) { return game.text ? game.text->text : std::string(); }

bool ReplayPanelUp(const MinigameState15& game) {
    return game.rePlayBox && game.rePlayBox->gameObject().activeInHierarchy() && Reachable("rePlay");
}

}  // namespace

// Plays both rounds while the machine is on the screen, one phase per tick at most. A phase whose
// condition is not met yet breaks out of the switch, steps the world and is tried again on the
// next tick.
Hook ClawMachine(std::shared_ptr<ClawLog> log) {
    return [log](Launch& game) {
        // Handled before the machine is looked up, because the prizes are checked after it was
        // closed. Returning false leaves Next to the common step.
        if (log->phase == kPrizes) {
            if (!Reachable("Next Button")) return false;
            if (!Launch::FindActive("Prize Left")) game.Fail("the prizes", "the won toy is not on show");
            if (Launch::FindActive("Prize Right")) game.Fail("the prizes", "a second display for one toy won");
            game.Shot("prizes");
            log->prizesShown = true;
            log->phase = kDone;
            return false;
        }
        auto* machine = engine::FindObjectOfType<MinigameState15>();
        // Until the machine is active, the common steps must keep running to bring the chapter to
        // it.
        if (log->phase == kDone || !machine || !machine->gameObject().activeInHierarchy()) return false;
        const std::string step = "the claw machine";
        switch (log->phase) {
            case kFirstPick:
                // A quarter of the reach leaves a margin for the carriage moving on between this
                // look and the grab.
                if (!Reachable("pick") || NearestToyX(*machine) > 0.25f * MinigameState15::kReach) break;
                game.Shot("the carriage over a toy");
                game.Press("pick");
                log->phase = kFirstDrop;
                return true;
            case kFirstDrop:
                if (!ReplayPanelUp(*machine)) break;
                if (InTray(*machine) != 1) game.Fail(step, "the pick over a toy won " + std::to_string(InTray(*machine)));
                if (Label(*machine) != "PRIZE BOX: 1") game.Fail(step, "the label reads '" + Label(*machine) + "'");
                game.Shot("one toy won");
                log->won = true;
                log->phase = kReplay;
                return true;
            case kReplay:
                game.Press("rePlay");
                log->phase = kSecondPick;
                return true;
            case kSecondPick:
                // Just beyond the reach of the nearest remaining toy, so the pick should come up
                // empty. The toy already won is left out of the distance.
                if (!Reachable("pick") || NearestToyX(*machine) < 1.1f * MinigameState15::kReach) break;
                game.Press("pick");
                log->phase = kSecondDrop;
                return true;
            case kSecondDrop:
                if (!ReplayPanelUp(*machine)) break;
                // The tray still holds the toy from the first round, so 1 means nothing was added,
                // while the label is expected to read 0 for the replay.
                if (InTray(*machine) != 1) game.Fail(step, "the pick far from every toy won one");
                if (Label(*machine) != "PRIZE BOX: 0") game.Fail(step, "the label reads '" + Label(*machine) + "'");
                game.Shot("the free replay missed");
                log->missed = true;
                log->phase = kClose;
                return true;
            case kClose:
                if (!Reachable("close")) break;
                game.Press("close");
                log->closed = true;
                log->phase = kPrizes;
                game.Wait(kAfterTap);
                return true;
        }
        // The machine is the screen: nothing else is pressed while it runs.
        game.world().Step();
        // True also skips PlayChapter's pause of 0.1 s, so the carriage is looked at again after a
        // single step and the moment for a pick is not passed over.
        return true;
    };
}

}  // namespace play

#pragma once
// The inputs of chapters 10 to 19 beyond the common ones, as hooks for PlayChapter: the taps met
// as their hands show (each checked to point at its object, on the screen), a tap made during an
// animation that must do nothing, Next not before the phone's messages have had their time, and
// chapter 15's claw machine.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/play/PlayDriver.h"

namespace play {

using Hook = std::function<bool(Launch&)>;

// The hooks in order; the first that acts ends the tick.
Hook FirstThatActs(std::vector<Hook> hooks);

struct TapLog {
    std::size_t pressed = 0;   // taps made on a shown hand
    double lastTapAt = 0;      // real time of the last
    bool strayDone = false;
    bool nextChecked = false;
};

// Each tap-anywhere once its hand shows; the hand must point at `targets[k]` ("" for a bare
// point), which must be on the screen. A hand beyond the list fails the play.
Hook TapsAsTheHandShows(std::shared_ptr<TapLog> log, std::vector<std::string> targets);
// After the first tap, while its animation runs, a tap on `objectName`, which must stay where it is.
Hook StrayTapDuringAnimation(std::shared_ptr<TapLog> log, std::string objectName);
// The Next button after the first tap must not come before `seconds` of real time.
Hook NextNotBefore(std::shared_ptr<TapLog> log, double seconds);

// A screenshot of the dress-up stage, of the opened make-up kit, of the claim and of the finished
// diary, once each.
Hook ShotsOfTheStages();

struct ClawLog {
    int phase = 0;
    bool won = false;          // the first pick took a toy to the tray
    bool missed = false;       // the free replay's pick took nothing
    bool closed = false;
    bool prizesShown = false;  // the won toy on the left display, the right one empty, at Next
};

// Chapter 15's machine: a pick with the carriage over a toy, the free replay picked far from every
// toy left, close; then, at the prizes' Next, the won toy on show.
Hook ClawMachine(std::shared_ptr<ClawLog> log);

}  // namespace play

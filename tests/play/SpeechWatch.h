#pragma once
// Watches the speech bubble during a chapter's play: at the first frame of every line it finds
// whom the bubble's tail points at (the person standing under its tip) and checks that it is the
// line's speaker, and that the bubble lies on the screen.
#include <string>
#include <vector>

namespace play {

class Launch;

// The one a line of a chapter belongs to: "Heroine" (the player's girl) or the name of the
// person's object ("Vera", "Adam", "Alex", "Fin"); null for a line the chapter never shows.
const char* SpeakerOf(int chapter, int line);

struct HeardLine {
    int chapter = 0;
    int line = 0;
    std::string pointedAt;  // whom the tail points at, "nobody" when no one stands under it
    bool onScreen = true;
};

// Starts watching the bubble of the game screen (again, after a new launch); each new line is
// checked as it opens. Lines heard since the last call, for the play to look at (a shot of each).
void WatchSpeech();
std::vector<HeardLine> TakeHeardLines();

// Whom a bubble tail at this world point points at among the people of the current chapter.
std::string PointedAt(float tipX, float tipY);

}  // namespace play

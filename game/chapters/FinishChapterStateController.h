#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

// The end of a chapter as a diary page: unlocks the chapter's room, tells the game the chapter is
// done, photographs the look, turns from this chapter's cover to the next one's, offers the rating
// popup after some chapters, and on Next moves the game on.
class FinishChapterStateController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> currentChapter;  // the finished chapter's cover, with the photo
    engine::Ref<engine::Transform> newChapter;      // the next chapter's cover
    int timeShowDiaryText = 3;                      // seconds the second item stays alone
    std::array<engine::Ref<engine::GameObject>, 3> currentChapterItems;
    std::array<engine::Ref<engine::GameObject>, 2> newChapterItems;
    int chapterId = 0;

    // Finished chapters after which the rating popup opens.
    static constexpr std::array<int, 7> kRatingChapters = {1, 3, 6, 9, 14, 19, 23};
    // Rooms of the design house, unlocked by the chapter of the same number.
    static constexpr int kLastRoomChapter = 5;

    engine::Task<> ShowRatePopUp();
    void UpdateChapterHandler();

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine FinishSequence();
};

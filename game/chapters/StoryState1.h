#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"

// Chapter 1's story: the rival walks in, the coffee stains the outfit, four lines, the letter
// torn into nine pieces, a last line as she walks off, and the coin reward.
class StoryState1 : public StoryStateController {
public:
    engine::Vector3 charPos{};
    engine::Vector3 veraPos{};
    engine::Vector3 veraPos1{};
    std::vector<engine::Vector3> coffeePos;  // 0 tipping, 1 spilled
    std::vector<engine::Vector3> chatPos;    // 0 and 1 are used
    engine::Ref<engine::Transform> vera;
    engine::Ref<engine::Transform> letter;
    engine::Ref<engine::Transform> coffee;
    engine::Ref<engine::Transform> dirty;
    engine::Ref<engine::Transform> dirty2;
    std::vector<engine::Ref<engine::Transform>> coffeeDirty;
    std::vector<engine::Ref<engine::Transform>> letterChilds;  // the first nine are the pieces
    engine::Ref<MainCharacterController> mainCharacterController;

    static constexpr int kLetterPieces = 9;

protected:
    void Start() override;

private:
    engine::Routine MainRoutine();
    engine::Routine CoffeeRoutine();
    engine::Routine StainRoutine();
    engine::Routine ConversationRoutine();
    engine::Routine LetterRoutine();
    void TearLetter();
};

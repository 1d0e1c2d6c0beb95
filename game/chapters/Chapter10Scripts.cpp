#include "game/chapters/Chapter10Scripts.h"

#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"

void StoryState10::Start() {
    if (character) ChapterSteps::Place(character.get(), {-3, -0.65f, 0}, 0.55f);
    StartCoroutine(Conversation());
}

engine::Routine StoryState10::Conversation() {
    if (adam) ChapterSteps::WalkIn(adam.get(), adamLex, 10, 3, engine::Ease::OutQuad);
    co_await ChapterSteps::Wait(3);
    const ChatLine lines[] = {{0, false, 4}, {1, true, 5},  {1, true, 6},   {0, false, 7},
                              {0, false, 8}, {0, false, 9}, {1, true, 10},  {1, true, 11},
                              {0, false, 12}, {1, true, 13}, {0, false, 14}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Reward();
}

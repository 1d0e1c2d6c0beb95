// Chapters 2 to 9 as their templates build them.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/TestWorld.h"
#include "game/chapters/Chapter5Scripts.h"
#include "game/chapters/minigames/MiniGame5.h"
#include "game/data/ChaptersSO.h"

using namespace engine;

// Chapter 5 has one cat: the start scene shows the one the minigame cares for, before and after
// its care, and the story keeps that same, cured cat in sight.
TEST(Chapters2To9Content, ChapterFivesScenesShowTheCatTheMinigameCures) {
    TestWorld world;
    content::RegisterAll();
    auto& holder = world.CreateObject("Holder");
    GameObject* chapter = ChaptersSO::Instance()->InstantiateChapter(&holder.transform(), 5);
    ASSERT_TRUE(chapter);
    auto* start = chapter->GetComponentInChildren<StartChapterState5>(true);
    auto* story = chapter->GetComponentInChildren<Story5>(true);
    auto* minigame = chapter->GetComponentInChildren<MiniGame5>(true);
    ASSERT_TRUE(start && story && minigame && minigame->cat && start->step1 && start->step2);
    EXPECT_EQ(start->cat.get(), minigame->cat.get());
    EXPECT_EQ(story->cat.get(), &minigame->cat->gameObject());
    // Seen in the start scene and in the minigame alike: in neither step's object.
    for (auto* step : {start->step1.get(), start->step2.get()})
        for (auto* t = minigame->cat->parent(); t; t = t->parent()) EXPECT_NE(t, &step->transform());
}

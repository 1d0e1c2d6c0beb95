// The frame every chapter template is built on, and the catalog rows it registers.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/chapters/ChapterFrame.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/chapters/ChapterBase.h"
#include "game/chapters/GameManager.h"
#include "game/data/ChaptersSO.h"
#include "game/foundation/SceneConst.h"

using namespace engine;
using content::chapters::ChapterFrame;

namespace {
struct Start : StartChapterStateController {};
struct Story : StoryStateController {};
}  // namespace

TEST(ChapterFrame, EveryStateStartsOffUnderAnActiveRoot) {
    TestWorld world;
    content::RegisterAll();
    content::chapters::RegisterChapterTemplate(0, [](ChapterFrame& f) {
        f.AddStart<Start>();
        f.AddStory<Story>();
    });
    content::chapters::RegisterChapterTemplate(1);
    ASSERT_EQ(ChaptersSO::Instance()->GetNumberOfChapter(), 20) << "a row for each template from 0 up: 0 to 19";

    auto& holder = world.CreateObject("Holder");
    GameObject* copy = ChaptersSO::Instance()->InstantiateChapter(&holder.transform(), 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "Chapter 0");
    EXPECT_TRUE(copy->activeSelf());
    auto* chapter = copy->GetComponent<ChapterBase>();
    ASSERT_TRUE(chapter);
    EXPECT_EQ(chapter->chapterValue.Value(), content::chapters::kChapterValue);
    Component* states[] = {chapter->characterController.get(), chapter->newChapterStateController.get(),
                           chapter->startChapterStateController.get(), chapter->dressUpStateController.get(),
                           chapter->makeUpStateController.get(), chapter->storyStateController.get(),
                           chapter->finishChapterStateController.get()};
    for (auto* state : states) {
        ASSERT_TRUE(state);
        EXPECT_FALSE(state->gameObject().activeSelf()) << state->gameObject().name;
        EXPECT_TRUE(state->transform().IsChildOf(&copy->transform())) << state->gameObject().name;
    }
    auto& makeUp = *chapter->makeUpStateController;
    EXPECT_EQ(makeUp.mainCharacterController.get(), chapter->characterController.get());
    for (auto* t : {makeUp.kitUp.get(), makeUp.kitLeft.get(), makeUp.kitRight.get(), makeUp.kitDown.get()}) ASSERT_TRUE(t);
    ASSERT_GT(makeUp.kitUp->childCount(), 0);
    EXPECT_TRUE(makeUp.kitUp->GetChild(0)->gameObject().GetComponent<SpriteRenderer>()) << "the lid's art";
    auto& finish = *chapter->finishChapterStateController;
    ASSERT_TRUE(finish.currentChapter && finish.newChapter);
    EXPECT_EQ(finish.currentChapter->GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->sprite->name, "cover_0");
    EXPECT_EQ(finish.newChapter->GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->sprite->name, "cover_1");
    for (auto& item : finish.currentChapterItems) ASSERT_TRUE(item);
    for (auto& item : finish.newChapterItems) ASSERT_TRUE(item);

    auto* plain = ChaptersSO::Instance()->InstantiateChapter(&holder.transform(), 1);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->GetComponent<ChapterBase>()->startChapterStateController) << "a chapter may have no start";
}

TEST(ChapterFrame, TheFinishDiaryAnnouncesTheChapterThatFollowsAndGoesRoundAfterTheLast) {
    TestWorld world;
    content::RegisterAll();
    const int last = ChaptersSO::Instance()->GetNumberOfChapter() - 1;
    ASSERT_GT(last, 1);
    struct Case {
        int chapter;
        std::string cover, label;
    };
    const Case cases[] = {
        {0, "cover_1", "Chapter 2"},
        {last - 1, "cover_" + std::to_string(last), "Chapter " + std::to_string(last + 1)},
        {last, "cover_0", "Chapter 1"},
    };
    auto& holder = world.CreateObject("Holder");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        GameObject* copy = ChaptersSO::Instance()->InstantiateChapter(&holder.transform(), c.chapter);
        ASSERT_TRUE(copy);
        auto& finish = *copy->GetComponent<ChapterBase>()->finishChapterStateController;
        EXPECT_EQ(finish.currentChapter->GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->sprite->name,
                  "cover_" + std::to_string(c.chapter));
        EXPECT_EQ(finish.newChapter->GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->sprite->name, c.cover);
        EXPECT_EQ(finish.newChapterItems[0]->GetComponent<TextRenderer>()->text, c.label);
        Object::DestroyImmediate(copy);
    }
}

TEST(ChapterFrame, TheGameScreenHoldsTheChapterRoot) {
    TestWorld world;
    content::RegisterAll();
    content::chapters::RegisterChapterTemplate(0);
    ASSERT_TRUE(world.LoadScene(SceneConst::GamePlayScene));
    world.Step();
    auto* manager = FindObjectOfType<GameManager>(true);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->chapterController);
    EXPECT_TRUE(manager->chapterController->transform().IsChildOf(&manager->transform()));
    ASSERT_TRUE(manager->chapterController->CurrentChapterObject());
    EXPECT_EQ(manager->chapterController->CurrentChapterObject()->name, "Chapter 0");
}

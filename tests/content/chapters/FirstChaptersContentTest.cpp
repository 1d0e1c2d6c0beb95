// Chapters 0 and 1 as content builds them, played on the real game screen with its bubble.
#include <gtest/gtest.h>

#include "content/chapters/ChatContent.h"
#include "content/chapters/FirstChapters.h"
#include "content/screens/ScreensContent.h"
#include "game/chapters/ChatController.h"
#include "game/chapters/StartChapterState0.h"
#include "game/chapters/StoryState1.h"
#include "game/dressup/MainCharacterController.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace screenstest;

namespace {

struct FirstChapters : GameScreen {
    MainCharacterController* character = nullptr;
    GameObject* root = nullptr;

    // The game screen with the bubble added as the chapter machinery's hook adds it, and a chapter
    // root holding an inactive character.
    bool Open() {
        if (!GameScreen::Open() || !CloseDailyReward()) return false;
        content::GamePlayParts parts;
        parts.root = GameObject::Find("Game Screen");
        auto* overlay = GameObject::Find("Overlay Canvas");
        if (!parts.root || !overlay) return false;
        parts.overlay = static_cast<RectTransform*>(&overlay->transform());
        content::AddChatBubble(parts);
        root = &GameObject::Create("Chapter", &parts.root->transform());
        auto& go = GameObject::Create("Character", &root->transform());
        go.SetActive(false);
        character = &go.AddComponent<MainCharacterController>();
        return ChatController::Instance() != nullptr;
    }
    bool RunUntilActive(const char* name, double seconds) {
        return world.RunUntil([name] { return GameObject::Find(name) != nullptr; }, static_cast<int>(seconds * 60));
    }
};

}  // namespace

TEST(FirstChaptersContent, ChapterZerosOpeningPlaysFromThePickerToDressUpWithItsBankAndASkippedLine) {
    FirstChapters screen;
    ASSERT_TRUE(screen.Open());
    screen.bus.Watch(GameEvents::DressUp);
    Save().userData.CurrentChapter = 0;
    auto parts = content::chapters::BuildChapter0Parts(screen.root->transform(), screen.character);
    parts.start->gameObject().SetActive(true);
    screen.Seconds(0.6);

    ASSERT_TRUE(screen.RunUntilActive("Box 2", 1));
    screen.Tap(GameObject::Find("Box 2")->transform());
    screen.Seconds(0.5);
    EXPECT_EQ(parts.start->selectChar->circularScrollingList->GetCenteredContentID(), 2);
    screen.Tap(*parts.start->selectChar->select);
    EXPECT_EQ(Save().userData.CharacterId, 2);

    ASSERT_TRUE(screen.RunUntilActive("Tap Anywhere", 1));
    screen.Tap(GameObject::Find("Tap Anywhere")->transform());
    ChatController* chat = ChatController::Instance();
    ASSERT_TRUE(screen.world.RunUntil([chat] { return chat->skipText->gameObject().activeSelf(); }, 60 * 5));
    screen.Tap(*chat->skipText);
    screen.world.Step();
    EXPECT_EQ(chat->textAnim->tmp_Text->text, "Snip, snip... there she is!");
    ASSERT_TRUE(screen.world.RunUntil([&] { return screen.bus.Count("DressUp") > 0; }, 60 * 20));
    EXPECT_EQ(chat->textAnim->tmp_Text->text, "Now let's get her ready for the show!");
    EXPECT_TRUE(screen.character->gameObject().activeSelf());
    EXPECT_EQ(screen.character->charId, 2);
}

TEST(FirstChaptersContent, ChapterOnesLetterHasItsNinePiecesAndTheStoryReachesTheReward) {
    FirstChapters screen;
    ASSERT_TRUE(screen.Open());
    screen.bus.Watch(GameEvents::OnReward);
    Save().userData.CurrentChapter = 1;
    auto parts = content::chapters::BuildChapter1Parts(screen.root->transform(), screen.character);
    EXPECT_EQ(parts.story->letterChilds.size(), 9u);
    parts.story->gameObject().SetActive(true);
    ASSERT_TRUE(screen.world.RunUntil([&] { return screen.bus.Count("OnReward") > 0; }, 60 * 40));
    EXPECT_FALSE(screen.world.LoggedError("LocaleSO"));
}

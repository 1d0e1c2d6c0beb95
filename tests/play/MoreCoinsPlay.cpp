// A player taps a coin item she cannot pay for: the more-coins popup comes over the item book,
// a swipe on the popup leaves the book's page alone, and once the popup is closed the book
// turns again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "game/data/DataManager.h"
#include "game/dressup/DiaryController2.h"
#include "game/dressup/ItemBase.h"
#include "game/foundation/SceneConst.h"
#include "tests/play/ChapterPlayer.h"

namespace {

using play::Launch;

// Through the cover and the story's taps until the book's first items can be taken.
void ToTheDressUp(Launch& game) {
    const double giveUpAt = engine::Time::unscaledTimeAsDouble() + 120;
    while (!play::Pressable("Hair_01")) {
        if (engine::Time::unscaledTimeAsDouble() >= giveUpAt) game.Fail("reach the dress-up", "not within 120 s");
        if (play::ClosePopupsAndAds(game)) continue;
        bool pressed = false;
        for (const char* next : {"Next Button", "Tap Anywhere"})
            if (!pressed && play::Pressable(next)) {
                game.Press(next);
                pressed = true;
            }
        game.Wait(0.1);
    }
    game.Wait(1);  // the book slides in under the input mask
    play::ClosePopupsAndAds(game);
}

ItemBase* LockedCoinItemOnThePage() {
    for (auto* item : engine::FindObjectsOfType<ItemBase>())
        if (item->AdsType == ItemAdsType::Coin && !item->isUnlock && play::Reachable(item->gameObject().name)) return item;
    return nullptr;
}

TEST(Play, ARefusedCoinItemLeavesTheBookToTheMoreCoinsPopupUntilItCloses) {
    play::PlayFolder folder;
    play::MakeSaveAtChapter(folder, 3);
    // No banner: it would lie over the book's lowest row, where the coin items are.
    const nlohmann::json noBanner = {{"fill", false}};
    Launch game("more coins over the book", folder,
                {{"max", {{"formats", {{"banner", noBanner}}}}}, {"admob", {{"formats", {{"banner", noBanner}}}}}});
    game.WaitForScene(SceneConst::GamePlayScene, play::kStartUpCap);
    ToTheDressUp(game);
    auto* book = engine::FindObjectOfType<DiaryController2>();
    ASSERT_TRUE(book);
    engine::Ref<ItemBase> item = LockedCoinItemOnThePage();
    ASSERT_TRUE(item) << "no locked coin item on the book's first page";
    Okv::BinaryData::DataManager::Instance().LocalData().currencyData.coin = item->price - 1;
    const int page = book->currentPage;

    game.Press(item->gameObject().name);
    game.WaitForScene(SceneConst::BuyMoreCoin, 5);
    game.Wait(ItemBase::kSwipeBackDelay + 0.5);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isUnlock);
    EXPECT_FALSE(book->isSwipe.Value()) << "the popup holds the book";
    game.Shot("more coins over the book");

    // Across the popup, over the page beneath it.
    const engine::Vector2 centre = Launch::ScreenPointOf(book->gameObject());
    game.DragBetween({centre.x + 150, centre.y}, {centre.x - 150, centre.y}, 8);
    game.Wait(1);
    EXPECT_FALSE(book->isCompleteFlip);
    EXPECT_EQ(book->currentPage, page) << "the page stays where it was";
    ASSERT_TRUE(game.SceneLoaded(SceneConst::BuyMoreCoin));

    game.Press("Close");
    game.WaitUntil("the popup has closed", [&] { return !game.SceneLoaded(SceneConst::BuyMoreCoin); }, 5);
    play::ClosePopupsAndAds(game);
    game.SwipeBookPage(true);
    EXPECT_EQ(book->currentPage, page + 1) << "the book turns again";
    game.Quit();
}

}  // namespace

// A player dresses the character from the item book, turning its pages by swipe, goes on to
// make-up with the done button, puts on a lens, strokes the lips and the eye shadow, and the
// outfit record holds every piece; once for each character, each from a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/dressup/DressupContent.h"
#include "engine/core/Find.h"
#include "engine/render/Graphics.h"
#include "game/data/DataManager.h"
#include "game/dressup/DiaryController2.h"
#include "game/dressup/DressUpDemo.h"
#include "game/dressup/MainCharacterController.h"
#include "tests/play/PlayDriver.h"

namespace {

using Okv::BinaryData::DataManager;

std::string Worn(ItemType kind) {
    auto& record = DataManager::Instance().LocalData().ItemStatsData().TempItemStats;
    auto i = static_cast<size_t>(kind);
    return i < record.size() ? record[i] : std::string();
}

class DressUpPlay : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { DataManager::ResetInstance(); }
};

TEST_P(DressUpPlay, AWholeDressUpAndMakeUpByPointer) {
    const int id = GetParam();
    play::PlayFolder folder;
    play::Launch game("dress-up-character-" + std::to_string(id), folder, nlohmann::json::object(),
                      content::kDressUpDemoScene);
    // Read by the character when it wakes, at the end of this first frame.
    DataManager::Instance().LocalData().UserData().CharacterId = id;
    game.WaitForActive("Hair_01", 2);
    auto* character = engine::FindObjectOfType<MainCharacterController>();
    auto* book = engine::FindObjectOfType<DiaryController2>();
    auto* demo = engine::FindObjectOfType<DressUpDemo>();
    ASSERT_TRUE(character && book && demo);
    EXPECT_EQ(character->charId, id);

    game.Press("Done Button");
    EXPECT_FALSE(demo->IsMakeUp()) << "nothing is worn yet";
    EXPECT_EQ(demo->doneButton->sprite->name, "btn_done_locked");

    // Page 0: a hair and a suit, then the separates, which send the suit back to its page.
    game.DragItemToSlot("Hair_01");
    game.DragItemToSlot("Suit_01");
    EXPECT_EQ(Worn(ItemType::Suit), "Suit_01");
    game.DragItemToSlot("Shirt_01");
    EXPECT_EQ(Worn(ItemType::Suit), "") << "the suit left when the shirt came";
    game.DragItemToSlot("Pant_01");
    game.Shot("page 0 worn");

    // Page 1 for a hat and a scarf, on to page 2 and back to 1 for the scarf.
    game.SwipeBookPage(true);
    EXPECT_EQ(book->currentPage, 1);
    game.DragItemToSlot("Hat_01");
    game.SwipeBookPage(true);
    EXPECT_EQ(book->currentPage, 2);
    game.SwipeBookPage(false);
    EXPECT_EQ(book->currentPage, 1);
    game.DragItemToSlot("Scarf_01");
    game.Shot("dressed");

    EXPECT_EQ(demo->doneButton->sprite->name, "btn_done");
    game.Press("Done Button");
    ASSERT_TRUE(demo->IsMakeUp()) << "the outfit is complete";
    game.WaitForActive("Lipstick 0", 1);
    game.Wait(1.2);  // the kit comes up and opens
    EXPECT_EQ(play::Launch::FindActive("Kit Up"), nullptr) << "the lid has turned open and gone";
    auto* left = play::Launch::FindActive("Kit Left");
    ASSERT_TRUE(left);
    EXPECT_NEAR(left->transform().localPosition().x, -4.f, 1e-3f);

    game.DragItemToSlot("Len_02");
    game.Drag("Lipstick 0", "Face");
    game.Wait(1.6);  // the strokes, and the lipstick back in the kit
    game.Press("Swatch 1");
    game.Wait(1.9);  // the dip readies the brush
    game.Drag("Brush", "Face");
    game.Wait(1.6);
    game.Shot("made up");

    EXPECT_EQ(Worn(ItemType::Hair), "Hair_01");
    EXPECT_EQ(Worn(ItemType::Shirt), "Shirt_01");
    EXPECT_EQ(Worn(ItemType::Pant), "Pant_01");
    EXPECT_EQ(Worn(ItemType::Hat), "Hat_01");
    EXPECT_EQ(Worn(ItemType::Scarf), "Scarf_01");
    EXPECT_EQ(Worn(ItemType::Len), "Len_02");
    EXPECT_EQ(Worn(ItemType::Mouth), "Mouth_01");
    EXPECT_EQ(Worn(ItemType::EyesShadow), "EyesShadow_02");
    auto* lips = character->Body(ItemType::Mouth)->ItemSp.get();
    ASSERT_TRUE(lips && lips->sprite);
    EXPECT_EQ(lips->sprite->name, "Mouth_01");
    // The dressed and made-up character as a PNG, drawn headless.
    auto png = folder.path() / "dressed.png";
    ASSERT_TRUE(engine::Graphics::Get().SaveScreenshot(png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    game.Quit();
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, DressUpPlay, ::testing::Values(0, 1, 2));

}  // namespace

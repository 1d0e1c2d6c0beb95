/*
 * Builds a character out of 27 body slots and checks what it wears at wake-up, on the first frame,
 * after a reset and after a saved outfit is restored. The saved character id picks one entry from
 * each list of default sprites. Restoring reads outfit tables that the tests write beforehand and
 * finishes some frames after the call, so those tests run frames before looking, or destroy the
 * character while the lookup is pending. Sprites are compared by name, and the slots are also
 * checked for sorting order, position, mask setting and active state.
 */
#include "game/dressup/MainCharacterController.h"

#include <string>

#include "engine/core/Log.h"
#include "tests/game/data/AddressableWrapperFixture.h"

namespace {

using engine::Sprite;
using engine::SpritePtr;

SpritePtr S(const std::string& name) { return Sprite::Placeholder(name, {10, 10}); }
// The number at the end of each name is its list position, so a name shows directly which
// character id was used.
std::vector<SpritePtr> Three(const std::string& stem) {
    return {S(stem + "_default_0"), S(stem + "_default_1"), S(stem + "_default_2")};
}
// Searches the captured log only, so capturing has to be started before the code that is expected
// to log.
bool Logged(engine::LogLevel level, const std::string& part) {
    for (const auto& e : engine::Log::Captured())
        if (e.level == level && e.text.find(part) != std::string::npos) return true;
    return false;
}
// A missing renderer and a renderer without a sprite give the same result, so an emptied slot can
// be compared like a dressed one.
std::string Name(const engine::SpriteRenderer* r) { return r && r->sprite ? r->sprite->name : ""; }

class MainCharacterControllerTest : public CatalogTest {
protected:
    // The world belongs to the base fixture and is therefore built before this member uses it.
    engine::GameObject& root = world.CreateObject("Main Character");
    MainCharacterController* character = nullptr;

    // 27 slots in kind order, each with its front sprite and the back sprite under it.
    void Build(int charId, bool oneMascara = false) {
        // Saved before the character is switched on, because the id is read when it first wakes.
        Okv::BinaryData::DataManager::Instance().LocalData().UserData().CharacterId = charId;
        root.SetActive(false);
        auto& c = root.AddComponent<MainCharacterController>();
        // Slots are added in enum order, so a slot's position in the list equals its item type.
        // Slot() relies on this and does no search.
        for (int i = 0; i < kItemTypeCount; ++i) {
            auto& slot = world.CreateObject(std::string(ToString(static_cast<ItemType>(i))), &root.transform());
            auto& body = slot.AddComponent<BodyBase>();
            body.ItemType = static_cast<ItemType>(i);
            auto& sp = world.CreateObject("ItemSp", &slot.transform());
            body.ItemSp = &sp.AddComponent<engine::SpriteRenderer>();
            auto& behind = world.CreateObject("ItemSpBehaid", &sp.transform());
            body.ItemSpBehaid = &behind.AddComponent<engine::SpriteRenderer>();
            // Starts one below the default order of 0, so the back sprite is drawn behind the
            // front one.
            body.ItemSpBehaid->sortingOrder = -1;
            c.bodys.emplace_back(&body);
        }
        c.skins = Three("Skin");
        c.mouthDefaults = Three("Mouth");
        c.lendDefaults = Three("Len");
        // A list with a single mascara is a supported set-up, so the fixture can build either
        // form.
        c.mascaraDefaults = oneMascara ? std::vector<SpritePtr>{S("Mascara_default")} : Three("Mascara");
        c.eyeBrowDefaults = Three("EyeBrow");
        c.eyeDefaults = Three("Eyes");
        c.hairDefaults = Three("Hair");
        c.pantDefaults = Three("Pant");
        c.shirtDefaults = Three("Shirt");
        c.hairDefaultPos = {0, 6.4f, 0};
        character = &c;
        root.SetActive(true);
    }
    BodyBase& Slot(ItemType t) { return *character->bodys[static_cast<size_t>(t)]; }
    std::string Front(ItemType t) { return Name(Slot(t).ItemSp.get()); }
};

TEST_F(MainCharacterControllerTest, TheIdIsReadWhenTheCharacterFirstWakesAndTheFirstFrameDressesSkinAndFace) {
    Build(2);
    // Checked before a frame has run: the id is known on waking, while the sprites appear only
    // after the step below.
    EXPECT_EQ(character->charId, 2);
    world.Step();
    EXPECT_EQ(Front(ItemType::Skin), "Skin_default_2");
    EXPECT_EQ(Front(ItemType::Mouth), "Mouth_default_2");
    EXPECT_EQ(Front(ItemType::Len), "Len_default_2");
    EXPECT_EQ(Front(ItemType::Eyes), "Eyes_default_2");
    EXPECT_EQ(Front(ItemType::Hair), "") << "hair waits for the reset";
}

TEST_F(MainCharacterControllerTest, OneMascaraServesEveryCharacterThreeAreEachTheirOwn) {
    struct Case {
        bool one;
        int id;
        const char* expect;
    };
    // With one mascara, id 2 would lie past the end of the list, so the only entry must be used
    // for it. With three, id 1 takes the entry at position 1.
    for (const Case& c : {Case{true, 0, "Mascara_default"}, Case{true, 2, "Mascara_default"},
                          Case{false, 1, "Mascara_default_1"}}) {
        Build(c.id, c.one);
        world.Step();
        EXPECT_EQ(Front(ItemType::Mascara), c.expect);
        auto children = root.transform().children();
        // Destroying a child changes the root's list of children, so the loop walks a copy.
        for (auto* child : std::vector<engine::Transform*>(children.begin(), children.end()))
            engine::Object::DestroyImmediate(&child->gameObject());
        // The root is reused by the next round, so the old controller must go too, or two would
        // sit on the same object.
        engine::Object::DestroyImmediate(character);
        world.Step();
    }
}

TEST_F(MainCharacterControllerTest, ResetShowsTheDefaultsAndEmptiesEverythingElse) {
    Build(1);
    world.Step();
    // These three slots have no default sprite, so they are dressed first to show that the reset
    // really empties them.
    for (auto t : {ItemType::Hat, ItemType::EyesShadow, ItemType::Suit}) Slot(t).SetItemSp(S("worn"));
    // The default hair has no back sprite, so one left by an earlier hairstyle must be cleared or
    // it would show behind it.
    Slot(ItemType::Hair).SetItemBehaid(S("Hair_03_behind"));
    Slot(ItemType::Hat).IsActive = true;
    character->ResetBodyDefault();

    EXPECT_EQ(Front(ItemType::Skin), "Skin_default_1");
    EXPECT_EQ(Front(ItemType::Hair), "Hair_default_1");
    EXPECT_EQ(Slot(ItemType::Hair).ItemSp->sortingOrder, 8);
    EXPECT_FLOAT_EQ(Slot(ItemType::Hair).ItemSp->transform().localPosition().y, 6.4f);
    EXPECT_EQ(Name(Slot(ItemType::Hair).ItemSpBehaid.get()), "");
    EXPECT_EQ(Front(ItemType::Pant), "Pant_default_1");
    EXPECT_EQ(Front(ItemType::Shirt), "Shirt_default_1");
    EXPECT_EQ(Slot(ItemType::Pant).ItemSp->sortingOrder, 1);
    EXPECT_FLOAT_EQ(Slot(ItemType::Pant).ItemSp->transform().localPosition().y, 1.655f);
    EXPECT_FLOAT_EQ(Slot(ItemType::Shirt).ItemSp->transform().localPosition().y, 3.699f);
    EXPECT_EQ(Front(ItemType::Mouth), "Mouth_default_1");
    EXPECT_EQ(Front(ItemType::EyesShadow), "");
    EXPECT_EQ(Front(ItemType::Hat), "");
    EXPECT_EQ(Front(ItemType::Suit), "");
    EXPECT_TRUE(Slot(ItemType::Hat).IsActive) << "the worn state belongs to the drop rules";
}

TEST_F(MainCharacterControllerTest, AnIdOutsideTheArraysWarnsAndDressesCharacterZero) {
    // Starts before Build, so a warning given while the character wakes is captured as well.
    engine::Log::StartCapture();
    Build(7);
    world.Step();
    character->ResetBodyDefault();
    // The default lists have three entries, so 7 is out of range and entry 0 is used for the skin
    // and, after the reset, for the hair.
    EXPECT_EQ(Front(ItemType::Skin), "Skin_default_0");
    EXPECT_EQ(Front(ItemType::Hair), "Hair_default_0");
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "character 7 has no skin"));
    engine::Log::StopCapture();
}

TEST_F(MainCharacterControllerTest, TheFaceSwitchLeavesTheEyeShadowAndTheMaskSwitchOnlyTheFrontSprites) {
    Build(0);
    world.Step();
    character->OnChangeFaceActive(false);
    // The switch turns off whole slot objects for these five parts of the face; the eye shadow and
    // hair slots stay on.
    for (auto t : {ItemType::Mouth, ItemType::Len, ItemType::Mascara, ItemType::EyeBrow, ItemType::Eyes})
        EXPECT_FALSE(Slot(t).gameObject().activeSelf()) << ToString(t);
    EXPECT_TRUE(Slot(ItemType::EyesShadow).gameObject().activeSelf());
    EXPECT_TRUE(Slot(ItemType::Hair).gameObject().activeSelf());
    character->OnChangeFaceActive(true);
    EXPECT_TRUE(Slot(ItemType::Eyes).gameObject().activeSelf());

    character->OnChangeCharacterInSideBgMask(true);
    // Only the front renderer of each slot takes the mask setting; its back sprite keeps None.
    for (auto& b : character->bodys) {
        EXPECT_EQ(b->ItemSp->maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask);
        EXPECT_EQ(b->ItemSpBehaid->maskInteraction, engine::SpriteMaskInteraction::None);
    }
    character->OnChangeCharacterInSideBgMask(false);
    EXPECT_EQ(Slot(ItemType::Skin).ItemSp->maskInteraction, engine::SpriteMaskInteraction::None);
}

TEST_F(MainCharacterControllerTest, TheKeptOutfitIsRestoredSlotBySlotLensAtOrderTwo) {
    Write("Outfits/OutfitStats Hair",
          R"({"Outfits": [{"Id": "Hair_02", "OrderInLayer": 8, "EndPos": [0, 6.4, 0], "BehaidEndPos": [0, -0.5, 0],
               "SpBehaid": "Hair_02_behind", "AdsType": "Coin", "Type": "Hair"}]})");
    Write("Outfits/OutfitStats Len",
          R"({"Outfits": [{"Id": "Len_01", "OrderInLayer": 5, "EndPos": [0.1, 7, 0], "AdsType": "Free", "Type": "Len"}]})");
    Build(0);
    world.Step();
    // Gives the slots known defaults first, so one the restore doesn't touch can be told apart
    // from one it changed.
    character->ResetBodyDefault();
    // A reference into the save, so the assignments below are what the restore will read.
    auto& kept = Okv::BinaryData::DataManager::Instance().LocalData().ItemStatsData().ItemStats;
    kept[static_cast<size_t>(ItemType::Hair)] = "Hair_02";
    kept[static_cast<size_t>(ItemType::Len)] = "Len_01";
    kept[static_cast<size_t>(ItemType::Hat)] = "Hat_99";  // no such table: the slot stays as it is
    character->SetupLastOutfit();
    EXPECT_EQ(Front(ItemType::Hair), "Hair_default_0") << "returns at once";
    // The lookups finish over later frames, so the slots are checked only after running some.
    world.RunFrames(20);

    auto& hair = Slot(ItemType::Hair);
    EXPECT_EQ(Front(ItemType::Hair), "Hair_02");
    EXPECT_EQ(hair.ItemSp->sortingOrder, 8);
    EXPECT_EQ(Name(hair.ItemSpBehaid.get()), "Hair_02_behind");
    EXPECT_TRUE(hair.ItemSpBehaid->enabled);
    EXPECT_FLOAT_EQ(hair.ItemSpBehaid->transform().localPosition().y, -0.5f);
    EXPECT_EQ(Front(ItemType::Len), "Len_01");
    // The table row says 5, but a lens is placed at order 2 whatever its row holds.
    EXPECT_EQ(Slot(ItemType::Len).ItemSp->sortingOrder, 2);
    EXPECT_FLOAT_EQ(Slot(ItemType::Len).ItemSp->transform().localPosition().x, 0.1f);
    EXPECT_EQ(Front(ItemType::Hat), "");
    // Restoring changes the slots that have a saved id and leaves the other defaults on.
    EXPECT_EQ(Front(ItemType::Pant), "Pant_default_0") << "no rule of the dress-up runs";
}

TEST_F(MainCharacterControllerTest, AnEmptyKeptOutfitChangesNothing) {
    Build(0);
    world.Step();
    character->ResetBodyDefault();
    character->SetupLastOutfit();
    world.RunFrames(3);
    EXPECT_EQ(Front(ItemType::Hair), "Hair_default_0");
    EXPECT_EQ(Front(ItemType::Pant), "Pant_default_0");
}

TEST_F(MainCharacterControllerTest, ARestoreStopsWithTheCharacter) {
    Write("Outfits/OutfitStats Hair",
          R"({"Outfits": [{"Id": "Hair_02", "OrderInLayer": 8, "EndPos": [0, 6.4, 0], "AdsType": "Coin", "Type": "Hair"}]})");
    Build(0);
    world.Step();
    Okv::BinaryData::DataManager::Instance().LocalData().ItemStatsData().ItemStats[7] = "Hair_02";
    // The character goes while the lookup is pending: its slots stay as they were.
    engine::Ref<BodyBase> hair = &Slot(ItemType::Hair);
    const std::string before = Front(ItemType::Hair);
    // If the slot already showed Hair_02, the comparison after the restore would pass without
    // proving anything.
    ASSERT_NE(before, "Hair_02");
    character->SetupLastOutfit();
    // Removes only the controller. The slots are children of the root and live on, so a restore
    // that kept running could still dress them.
    engine::Object::Destroy(character);
    world.RunFrames(10);
    ASSERT_TRUE(hair);
    EXPECT_EQ(Name(hair->ItemSp.get()), before) << "the restore ended with its character";
    EXPECT_FALSE(world.LoggedError(""));
    // The whole character, slots and all: no call reaches the gone slots (the sanitizers would say).
    Build(0);
    world.Step();
    character->SetupLastOutfit();
    // The second Build added its slots to the same root, so this takes both sets with it,
    // including the slot that hair refers to from the first one.
    engine::Object::Destroy(&root);
    world.RunFrames(10);
    EXPECT_FALSE(hair) << "the slots are gone";
    EXPECT_FALSE(world.LoggedError(""));
}

TEST(BodyBaseTest, TheSettersEnableTheirRenderersAndAnAbsentBackSpriteChangesNothing) {
    engine::TestWorld world;
    auto& slot = world.CreateObject("Len").AddComponent<BodyBase>();
    slot.ItemType = ItemType::Len;
    slot.ItemSp = &world.CreateObject("ItemSp", &slot.transform()).AddComponent<engine::SpriteRenderer>();
    slot.ItemSpBehaid = &world.CreateObject("ItemSpBehaid", &slot.ItemSp->transform()).AddComponent<engine::SpriteRenderer>();
    // Both renderers are switched off first, so a later enabled state can only come from the
    // setters.
    slot.DeActiveItemSp();
    EXPECT_FALSE(slot.ItemSp->enabled);
    EXPECT_FALSE(slot.ItemSpBehaid->enabled);

    // Order 9 is passed in, yet the lens slot uses 2, as it does when a whole outfit is restored.
    slot.SetupLastOutfit(S("Len_02"), {0, 7, 0}, 9);
    EXPECT_TRUE(slot.ItemSp->enabled);
    EXPECT_EQ(slot.ItemSp->sortingOrder, 2);
    // Without a sprite the call must do nothing: the renderer stays off and the position stays at
    // 0, not 1.
    slot.SetUpLastBehaidOutfit(nullptr, {1, 1, 1});
    EXPECT_FALSE(slot.ItemSpBehaid->enabled);
    EXPECT_FLOAT_EQ(slot.ItemSpBehaid->transform().localPosition().x, 0);
    // With a sprite the same call both enables the renderer and moves it, so x becomes 1.
    slot.SetUpLastBehaidOutfit(S("back"), {1, 1, 1});
    EXPECT_TRUE(slot.ItemSpBehaid->enabled);
    EXPECT_FLOAT_EQ(slot.ItemSpBehaid->transform().localPosition().x, 1);
}

}  // namespace

// The dress-up templates and their demo scene as content builds them.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/dressup/DressupContent.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Find.h"
#include "engine/core/TestWorld.h"
#include "game/data/DataManager.h"
#include "game/dressup/Brush.h"
#include "game/dressup/DiaryController2.h"
#include "game/dressup/DropItemBase.h"
#include "game/dressup/DropItemFace.h"
#include "game/dressup/EyesShadowColor.h"
#include "game/dressup/LipstickBase.h"
#include "game/dressup/MainCharacterController.h"

namespace {

using engine::Vector3;

nlohmann::json Catalog(ItemType t) {
    std::ifstream in(engine::ContentPath("data/Outfits/OutfitStats " + std::string(ToString(t)) + ".json"));
    return nlohmann::json::parse(in);
}
const nlohmann::json* Row(const std::string& id, ItemType t) {
    static std::map<int, nlohmann::json> cache;
    auto& c = cache[static_cast<int>(t)];
    if (c.is_null()) c = Catalog(t);
    for (auto& r : c["Outfits"])
        if (r["Id"] == id) return &r;
    return nullptr;
}

class DressupContentTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    MainCharacterController* character = nullptr;
    DiaryController2* book = nullptr;
    DropItemFace* face = nullptr;

    void SetUp() override {
        content::RegisterAll();
        ASSERT_TRUE(world.LoadScene(content::kDressUpDemoScene));
        world.RunFrames(5);
        character = engine::FindObjectOfType<MainCharacterController>(true);
        book = engine::FindObjectOfType<DiaryController2>(true);
        face = engine::FindObjectOfType<DropItemFace>(true);
        ASSERT_TRUE(character && book && face);
    }
    void TearDown() override { Okv::BinaryData::DataManager::ResetInstance(); }
    BodyBase& Slot(ItemType t) { return *character->bodys[static_cast<size_t>(t)]; }
};

TEST_F(DressupContentTest, TheCharacterHasItsSlotsInKindOrderAtTheCatalogPositions) {
    ASSERT_EQ(character->bodys.size(), static_cast<size_t>(kItemTypeCount));
    for (int i = 0; i < kItemTypeCount; ++i) {
        auto type = static_cast<ItemType>(i);
        SCOPED_TRACE(std::string(ToString(type)));
        BodyBase& slot = Slot(type);
        EXPECT_EQ(slot.ItemType, type);
        EXPECT_EQ(slot.gameObject().name, ToString(type));
        ASSERT_TRUE(slot.ItemSp && slot.ItemSpBehaid);
        EXPECT_EQ(slot.transform().GetChild(0), &slot.ItemSp->transform()) << "ItemSp is the slot's first child";
        EXPECT_EQ(slot.ItemSpBehaid->transform().parent(), &slot.ItemSp->transform());
        EXPECT_EQ(slot.ItemSpBehaid->sortingOrder, -1);
        auto end = Catalog(type)["Outfits"][0]["EndPos"];
        EXPECT_NEAR(slot.ItemSp->transform().localPosition().x, end[0].get<float>(), 1e-4f);
        EXPECT_NEAR(slot.ItemSp->transform().localPosition().y, end[1].get<float>(), 1e-4f);
    }
    EXPECT_EQ(Slot(ItemType::Skin).ItemSp->sortingOrder, 0);
    EXPECT_EQ(Slot(ItemType::Eyes).ItemSp->sortingOrder, 1);
    EXPECT_EQ(Slot(ItemType::Len).ItemSp->sortingOrder, 2);
    for (auto t : {ItemType::Mouth, ItemType::Mascara, ItemType::EyeBrow, ItemType::EyesShadow})
        EXPECT_EQ(Slot(t).ItemSp->sortingOrder, 3);
    EXPECT_EQ((*Row("Eyes_01", ItemType::Eyes))["OrderInLayer"], 1) << "eyes below the lens";
    EXPECT_EQ(Slot(ItemType::Hair).ItemSp->sprite->name, "Hair_default_0");
    EXPECT_TRUE(character->gameObject().activeSelf());
}

TEST_F(DressupContentTest, AKeptHairRestoresItsBackPartJustBelowIt) {
    auto& kept = Okv::BinaryData::DataManager::Instance().LocalData().ItemStatsData().ItemStats;
    kept[static_cast<size_t>(ItemType::Hair)] = "Hair_01";
    character->SetupLastOutfit();
    world.RunFrames(20);
    Vector3 front = Slot(ItemType::Hair).ItemSp->transform().localPosition();
    Vector3 back = Slot(ItemType::Hair).ItemSpBehaid->transform().localPosition();
    EXPECT_NEAR(front.y, 6.4f, 1e-4f);
    EXPECT_NEAR(back.y, -0.8f, 1e-4f) << "an offset from the front part, not a slot position";
    for (auto t : {ItemType::Hair, ItemType::Hat, ItemType::Scarf, ItemType::Suit}) {
        auto catalog = Catalog(t);
        for (auto& r : catalog["Outfits"]) EXPECT_LT(std::abs(r["BehaidEndPos"][1].get<float>()), 1.f) << r["Id"];
    }
}

TEST_F(DressupContentTest, TheBookMixesUnlockKindsAndEveryItemStandsFarFromItsSlot) {
    ASSERT_GE(book->pages.size(), 4u);
    for (auto& h : book->tut) EXPECT_TRUE(h);
    bool masks = false;
    for (size_t p = 0; p < book->pages.size(); ++p) {
        std::set<std::string> kinds;
        std::set<std::string> freeKinds;
        for (auto& item : book->pages[p]->items) {
            // Items of pages not shown yet have not woken: their object's name is their sprite's.
            const std::string id = item->gameObject().name;
            SCOPED_TRACE(id);
            EXPECT_EQ(item->GetComponent<engine::SpriteRenderer>()->sprite->name, id);
            EXPECT_EQ(id.find("_default_"), std::string::npos);
            const auto* row = Row(id, item->Type);
            ASSERT_TRUE(row);
            std::string ads = (*row)["AdsType"];
            kinds.insert(ads);
            if (ads == "Free") freeKinds.insert(std::string(ToString(item->Type)));
            masks |= item->Type == ItemType::Mask;
            EXPECT_EQ(item->transform().GetChild(0), item->Behind.get());
            EXPECT_EQ(item->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->sprite != nullptr,
                      item->Type == ItemType::Hair || item->Type == ItemType::Hat || item->Type == ItemType::Scarf ||
                          item->Type == ItemType::Suit);
            ASSERT_GE(item->transform().childCount(), 3);
            EXPECT_EQ(item->transform().GetChild(2)->childCount(), 2);
            float d = Vector3::Distance(item->transform().position(), Slot(item->Type).ItemSp->transform().position());
            EXPECT_GT(d, 5.f) << "a tapped item must miss";
        }
        EXPECT_EQ(kinds.size(), 3u) << "page " << p;
        if (p == 0) {
            for (auto k : {"Hair", "Suit", "Shirt", "Pant"}) EXPECT_TRUE(freeKinds.count(k)) << k;
        }
    }
    EXPECT_TRUE(masks);
    EXPECT_EQ(book->isSwipe._variable.get(), engine::Resources::Load<Tolvo::SOArchitecture::BoolVariable>("isSwipePage"));
}

TEST_F(DressupContentTest, TheKitSharesOneParentAndIsWiredToTheCharacter) {
    auto* kit = face->transform().parent();
    int lipsticks = 0, swatches = 0, lens = 0;
    for (auto* child : kit->children()) {
        if (auto* l = child->gameObject().GetComponent<LipstickBase>()) {
            EXPECT_EQ(l->Id, lipsticks++);
        }
        if (auto* s = child->gameObject().GetComponent<EyesShadowColor>()) {
            EXPECT_EQ(s->Id, swatches++);
        }
        if (auto* i = child->gameObject().GetComponent<ItemBase>()) lens += i->Type == ItemType::Len;
    }
    EXPECT_EQ(lipsticks, 4);
    EXPECT_EQ(swatches, 4);
    EXPECT_EQ(lens, 4);
    ASSERT_TRUE(face->brush);
    EXPECT_EQ(face->brush->transform().parent(), kit);
    EXPECT_EQ(face->brush->colors.size(), 4u);
    EXPECT_GT(Vector3::Distance(face->brushStartPos, face->transform().localPosition()), 3.f);
    EXPECT_EQ(face->lips.get(), Slot(ItemType::Mouth).ItemSp.get());
    EXPECT_EQ(face->eyesShadow.get(), Slot(ItemType::EyesShadow).ItemSp.get());
    EXPECT_EQ(face->lipsTemp->transform().parent(), &Slot(ItemType::Mouth).ItemSp->transform());
    ASSERT_EQ(face->lipsSprites.size(), 4u);
    EXPECT_EQ(face->lipsSprites[0]->name, "Mouth_01");
    EXPECT_EQ(face->eyeShadowSprites[3]->name, "EyesShadow_04");
    auto* drop = engine::FindObjectOfType<DropItemBase>(true);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->pantDefault.get(), &Slot(ItemType::Pant).ItemSp->gameObject());
    EXPECT_EQ(drop->shirtDefault.get(), &Slot(ItemType::Shirt).ItemSp->gameObject());
}

}  // namespace

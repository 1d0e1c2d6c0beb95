#include "game/data/ChaptersSO.h"

#include <gtest/gtest.h>

#include "content/data_assets/DataContent.h"
#include "engine/core/TestWorld.h"

namespace {

// Counts the copies whose components woke.
class Marker : public engine::Behaviour {
public:
    static inline int awoken = 0;

protected:
    void Awake() override { ++awoken; }
};

}  // namespace

TEST(ChaptersSO, IsTheRegisteredAssetAndStartsWithNoChapter) {
    engine::TestWorld world;
    content::RegisterDataCatalogs();
    ChaptersSO* chapters = ChaptersSO::Instance();
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(chapters, ChaptersSO::Instance());
    EXPECT_EQ(chapters->GetNumberOfChapter(), 0);
}

TEST(ChaptersSO, CopiesAChapterUnderItsParentAndRefusesOneItLacks) {
    engine::TestWorld world;
    engine::Resources::RegisterTemplate("Chapter 0", [](engine::Transform* parent) -> engine::GameObject& {
        auto& go = engine::GameObject::Create("Chapter 0", parent);
        go.transform().localPosition(engine::Vector3(0, 2, 0));
        go.AddComponent<Marker>();
        return go;
    });
    engine::Resources::RegisterAsset<ChaptersSO>(ChaptersSO::fileNameSO, [](ChaptersSO& so) {
        so.chapters = {engine::Resources::Load<engine::Prefab>("Chapter 0")};
    });
    auto& holder = world.CreateObject("Holder");
    ChaptersSO& chapters = *ChaptersSO::Instance();
    ASSERT_EQ(chapters.GetNumberOfChapter(), 1);

    engine::GameObject* copy = chapters.InstantiateChapter(&holder.transform(), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &holder.transform());
    EXPECT_FLOAT_EQ(copy->transform().localPosition().y, 2.f);
    EXPECT_EQ(Marker::awoken, 1);  // during the call

    for (int id : {1, -1, 20}) EXPECT_EQ(chapters.InstantiateChapter(&holder.transform(), id), nullptr) << id;
    EXPECT_TRUE(world.LoggedError("Chapters SO has no chapter 20"));
    EXPECT_EQ(holder.transform().children().size(), 1u);
}

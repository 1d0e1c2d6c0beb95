// Chapters 10 to 19 as their templates build them.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/TestWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/Chapter11Scripts.h"
#include "game/chapters/StoryState15.h"
#include "game/data/ChaptersSO.h"

using namespace engine;

namespace {

Bounds Drawn(const Transform& t) {
    auto* sprite = t.gameObject().GetComponent<SpriteRenderer>();
    return sprite ? sprite->bounds() : Bounds(t.position(), {});
}

// True when the two boxes overlap in x and y.
bool Overlap(const Bounds& a, const Bounds& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

// Chapter n of the content catalog, built under a holder in the world.
GameObject* BuildChapter(TestWorld& world, int n) {
    content::RegisterAll();
    auto& holder = world.CreateObject("Holder");
    return ChaptersSO::Instance()->InstantiateChapter(&holder.transform(), n);
}

}  // namespace

// The doors slide apart to where the story moves them; the machine the hand then points at
// stands in the opening, not behind a door.
TEST(Chapters10To19Content, ChapterFifteensMachineShowsBetweenTheOpenedDoors) {
    TestWorld world;
    GameObject* chapter = BuildChapter(world, 15);
    ASSERT_TRUE(chapter);
    auto* story = chapter->GetComponentInChildren<StoryState15>(true);
    ASSERT_TRUE(story && story->machine && story->doors.size() == 2 && story->doors[0] && story->doors[1]);
    const float openX[2] = {-3.72f, 3.43f};
    for (int i = 0; i < 2; ++i) {
        auto p = story->doors[static_cast<size_t>(i)]->position();
        story->doors[static_cast<size_t>(i)]->position({openX[i], p.y, p.z});
    }
    const Bounds machine = Drawn(*story->machine);
    for (auto& door : story->doors) EXPECT_FALSE(Overlap(Drawn(*door), machine)) << door->gameObject().name;
    // Shut, the doors hide it whole.
    for (int i = 0; i < 2; ++i) {
        auto p = story->doors[static_cast<size_t>(i)]->localPosition();
        story->doors[static_cast<size_t>(i)]->localPosition({i == 0 ? -1.5f : 1.5f, p.y, p.z});
    }
    Bounds shut = Drawn(*story->doors[0]);
    shut.Encapsulate(Drawn(*story->doors[1]).min());
    shut.Encapsulate(Drawn(*story->doors[1]).max());
    EXPECT_TRUE(shut.min().x <= machine.min().x && machine.max().x <= shut.max().x && shut.min().y <= machine.min().y &&
                machine.max().y <= shut.max().y);
}

// The pair stands in front of the door: every sprite of the character draws over the door's
// wings, the machine behind them and the friend beside her; the friend draws over the wings.
TEST(Chapters10To19Content, ChapterFifteensPairStandsInFrontOfTheDoorAndTheMachine) {
    TestWorld world;
    GameObject* chapter = BuildChapter(world, 15);
    ASSERT_TRUE(chapter);
    auto* story = chapter->GetComponentInChildren<StoryState15>(true);
    ASSERT_TRUE(story && story->characterStatsController && story->fin && story->machine && story->doors.size() == 2);
    auto orderOf = [](const Transform& t) { return t.gameObject().GetComponent<SpriteRenderer>()->sortingOrder; };
    const int fin = orderOf(*story->fin), machine = orderOf(*story->machine);
    auto sprites = story->characterStatsController->gameObject().GetComponentsInChildren<SpriteRenderer>(true);
    ASSERT_FALSE(sprites.empty());
    for (auto* sprite : sprites) {
        EXPECT_GT(sprite->sortingOrder, fin) << sprite->gameObject().name;
        EXPECT_GT(sprite->sortingOrder, machine) << sprite->gameObject().name;
        for (auto& door : story->doors) EXPECT_GT(sprite->sortingOrder, orderOf(*door)) << sprite->gameObject().name;
    }
    for (auto& door : story->doors) {
        EXPECT_GT(fin, orderOf(*door));
        EXPECT_GT(orderOf(*door), machine);
    }
}

// Chapter 11's friends walk to their first places by the window (Alex at x 2.48, Adam at 4.42):
// both show whole on the 10.8-wide screen.
TEST(Chapters10To19Content, ChapterElevensFriendsShowWholeAtTheirFirstPlaces) {
    TestWorld world;
    GameObject* chapter = BuildChapter(world, 11);
    ASSERT_TRUE(chapter);
    auto* story = chapter->GetComponentInChildren<StoryState11>(true);
    ASSERT_TRUE(story && story->alex && story->adam);
    const std::pair<Transform*, Vector3> places[] = {{story->alex.get(), {2.48f, 0.95f, 0}},
                                                     {story->adam.get(), {4.42f, 0.95f, 0}}};
    for (auto [person, at] : places) {
        person->position(at);
        const Bounds drawn = Drawn(*person);
        EXPECT_GE(drawn.min().x, -5.4f) << person->gameObject().name;
        EXPECT_LE(drawn.max().x, 5.4f) << person->gameObject().name;
    }
}

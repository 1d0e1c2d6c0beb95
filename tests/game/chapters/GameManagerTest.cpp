#include <gtest/gtest.h>

#include "game/data/AddressableWrapper.h"
#include "game/foundation/FlashScene.h"
#include "tests/game/chapters/ChaptersFixture.h"

using namespace chapterstest;

namespace {

// A chapter template that only says which one it is.
struct ChapterMark : Behaviour {
    int number = -1;
};

std::vector<std::string> MarkTemplates(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("Test Chapter " + std::to_string(i));
        // The template captures its own number by value, so it still knows it when the manager
        // creates the chapter after this loop has ended.
        Resources::RegisterTemplate(names.back(), [i](Transform* parent) -> GameObject& {
            auto& go = GameObject::Create("Chapter " + std::to_string(i), parent);
            go.AddComponent<ChapterMark>().number = i;
            return go;
        });
    }
    return names;
}

// The two negative results tell a missing chapter from one without a mark, and neither can equal a
// real chapter number.
int Number(GameObject* chapter) {
    if (!chapter) return -100;
    auto* mark = chapter->GetComponent<ChapterMark>();
    return mark ? mark->number : -200;
}

struct Started : ChapterScreen {
    void Start(int saved, int count, bool newChapter = true) {
        // The catalog and the save are in place and the log is listening before Build, because the
        // single step at the end already starts the chapter and raises its event.
        SetCatalog(MarkTemplates(count));
        Save().UserData().CurrentChapter = saved;
        Save().UserData().IsNewChapter = newChapter;
        bus.WatchInt(GameEvents::TrackingStartChapter);
        bus.WatchInt(GameEvents::TrackingEndChapter);
        bus.WatchTracking(GameEvents::BtnClick);
        Build();
        world.Step();
    }
    // The finish screen's start, then its Next; runs past the flash's cover.
    void FinishAndGoOn() {
        EventManager::TriggerEvent(GameEvents::UpdateFinishTime);
        EventManager::TriggerEvent(GameEvents::UpdateChapter);
        // The new chapter comes in at full cover, 1 s into the flash, so 1.1 s is just past it.
        world.RunSeconds(1.1);
    }
};

}  // namespace

TEST(GameManager, StartsTheSavedChapterWithinTheCatalog) {
    // A number at or beyond the count goes back to 0 and not to the last chapter: 3 of 3 and 7 of
    // 3 both start 0. Only a negative one also logs a warning.
    const struct {
        int saved, count, created;
        bool warned;
    } cases[] = {
        {0, 3, 0, false}, {2, 3, 2, false}, {3, 3, 0, false}, {7, 3, 0, false}, {-1, 3, 0, true}, {0, 1, 0, false},
    };
    for (auto c : cases) {
        Started s;
        s.Start(c.saved, c.count);
        SCOPED_TRACE("saved " + std::to_string(c.saved) + " of " + std::to_string(c.count));
        EXPECT_EQ(s.Children(), 1);
        EXPECT_EQ(Number(s.Current()), c.created);
        EXPECT_EQ(Save().UserData().CurrentChapter, c.created) << "stored";
        EXPECT_FALSE(Save().UserData().IsNewChapter) << "cleared before the chapter is created";
        EXPECT_EQ(s.bus.Count("TrackingStartChapter " + std::to_string(c.created)), 1);
        EXPECT_EQ(s.world.LoggedWarning("below 0"), c.warned);
    }
}

TEST(GameManager, AdvancesAndWrapsAfterTheLastChapter) {
    const struct {
        // The next chapter is (from + 1) modulo count: 2 of 3 gives 0, and a catalog of one starts
        // chapter 0 again.
        int from, count, next;
    } cases[] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {0, 1, 0}};
    for (auto c : cases) {
        Started s;
        s.Start(c.from, c.count);
        SCOPED_TRACE("from " + std::to_string(c.from) + " of " + std::to_string(c.count));
        EventManager::TriggerEvent(GameEvents::UpdateFinishTime);
        EXPECT_EQ(Save().UserData().CurrentChapter, c.next);
        EXPECT_TRUE(Save().UserData().IsNewChapter);
        // The save has moved on by now, so the finished chapter's number has to be kept
        // separately.
        EXPECT_EQ(s.manager->tempChapterSelected, c.from);
        EXPECT_EQ(s.bus.Count("TrackingEndChapter " + std::to_string(c.from)), 1);

        s.bus.Clear();
        EventManager::TriggerEvent(GameEvents::UpdateChapter);
        s.world.RunSeconds(1.1);
        EXPECT_EQ(Number(s.Current()), c.next);
        EXPECT_EQ(s.Children(), 1);
        // The log was cleared between the two events, so these are the only lines of the change,
        // with the click reported before the start.
        ASSERT_EQ(s.bus.lines.size(), 2u);
        EXPECT_EQ(s.bus.lines[0], "BtnClick next_chapter/user_click/scr_lobby");
        EXPECT_EQ(s.bus.lines[1], "TrackingStartChapter " + std::to_string(c.next));
    }
}

TEST(GameManager, TheOldChapterGoesDarkBeforeTheFlashCoversAndIsReplacedAtFullCover) {
    Started s;
    s.Start(0, 2);
    GameObject* old = s.Current();
    // The raw pointer is used only while the old chapter surely exists; the Ref reads as null once
    // it is destroyed, so it can be tested afterwards.
    Ref<GameObject> oldRef = old;
    EventManager::TriggerEvent(GameEvents::UpdateFinishTime);
    EventManager::TriggerEvent(GameEvents::UpdateChapter);

    s.world.RunUntilGameTime(Time::timeAsDouble() + 0.85);
    EXPECT_TRUE(old->activeSelf()) << "still scaling";
    EXPECT_GT(old->transform().localScale().x, 2.5f);
    s.world.RunUntilGameTime(Time::timeAsDouble() + 0.1);
    EXPECT_FALSE(old->activeSelf()) << "off at 0.9 s";
    EXPECT_EQ(s.Children(), 1) << "nothing new before full cover";

    // Full cover at 1 s: the new chapter is copied in, the old one is gone at the frame's end.
    ASSERT_TRUE(s.world.RunUntil([&] { return s.Children() == 2 || !oldRef; }, 30));
    // The new chapter is added within a frame and the old one leaves at the end of that same
    // frame, so no later frame shows both.
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(Number(s.Current()), 1);
}

TEST(GameManager, ReleasesTheFinishedChaptersBanksOnly) {
    Started s;
    s.Start(0, 3);
    bool loaded = false;
    // The flag is passed as a parameter and not captured: the lambda is a temporary that dies with
    // this statement, while parameters live on in the coroutine. The flag itself must outlive the
    // loading, which the wait below ensures.
    [](bool& done) -> Task<> {
        for (const char* bank : {"0", "1", "Others"}) {
            co_await AddressableWrapper::LoadAudioByChapterAsync(bank);
            co_await AddressableWrapper::LoadStringLocaleByChapterAsync(bank);
        }
        done = true;
    }(loaded).Forget();
    ASSERT_TRUE(s.world.RunUntil([&] { return loaded; }, 300));
    for (const char* key : {"Audios/Audio 0", "Locales/Locale 0", "Audios/Audio 1", "Locales/Locale 1"})
        ASSERT_TRUE(AddressableWrapper::IsCached(key)) << key;
    // Goes from chapter 0 to 1, so bank 0 belongs to the finished chapter, bank 1 to the next and
    // Others to neither.
    s.FinishAndGoOn();
    EXPECT_EQ(Number(s.Current()), 1);
    EXPECT_FALSE(AddressableWrapper::IsCached("Audios/Audio 0"));
    EXPECT_FALSE(AddressableWrapper::IsCached("Locales/Locale 0"));
    EXPECT_TRUE(AddressableWrapper::IsCached("Audios/Audio 1")) << "the next chapter keeps its banks";
    EXPECT_TRUE(AddressableWrapper::IsCached("Locales/Locale 1"));
    EXPECT_TRUE(AddressableWrapper::IsCached("Audios/Audio Others")) << "the shared bank is never released";
    EXPECT_TRUE(AddressableWrapper::IsCached("Locales/Locale Others"));
}

TEST(GameManager, ReportsTheKeptOutfitInKindOrder) {
    Started s;
    s.Start(0, 2);
    OutfitEventData seen;
    Delegate<void(OutfitEventData)> watch(&s, [&seen](OutfitEventData d) { seen = d; });
    EventManager::RegisterEvent<OutfitEventData>(GameEvents::TrackingOutfit, watch);
    auto& items = Save().ItemStatsData();
    // Key 19 is filled before key 7, so the expected "Hair_05,Shoes_02" can only come from
    // ordering by key and not by insertion.
    items.TempItemStats[19] = "Shoes_02";  // put on first
    items.TempItemStats[7] = "Hair_05";
    EventManager::TriggerEvent(GameEvents::UpdateFinishTime);
    // The handler writes to a local variable, so it is taken off the bus before the test returns.
    EventManager::UnRegisterEvent<OutfitEventData>(GameEvents::TrackingOutfit, watch);
    EXPECT_EQ(seen.Chapter, 0);
    EXPECT_EQ(seen.Outfit, "Hair_05,Shoes_02");
    EXPECT_EQ(items.ItemStats[7], "Hair_05") << "the outfit is kept";
}

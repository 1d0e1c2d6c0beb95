#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/EventManager.h"
#include "game/tracking/FirebaseTrackingManager.h"
#include "game/tracking/TrackingAd.h"
#include "game/tracking/TrackingDesign.h"
#include "game/tracking/TrackingUserData.h"
#include "tests/game/tracking/AnalyticsFixture.h"

using Game::Scripts::Tracking::TrackingAd;
using Tolvo::CustomFirebase::FirebaseTrackingManager;
using tracking_test::SentEvents;
using Strings = std::vector<std::string>;

namespace {

template <GameEvents E>
void Raise(GameEventPayloadT<E> payload) {
    EventManager::TriggerEvent<GameEventPayloadT<E>>(E, std::move(payload));
}

// The tracking manager with one of each tracker on children, as the analytics content has it.
struct Trackers : ::testing::Test {
    engine::TestWorld world;
    Tolvo::SOArchitecture::IntVariable& duration = engine::Resources::CreateInstance<Tolvo::SOArchitecture::IntVariable>();
    FirebaseTrackingManager* manager = nullptr;
    TrackingDesign* design = nullptr;
    TrackingUserData* userData = nullptr;
    TrackingAd* ad = nullptr;

    Trackers() {
        auto& root = world.CreateObject("FirebaseTrackingManager");
        manager = &root.AddComponent<FirebaseTrackingManager>();
        design = &world.CreateObject("TrackingDesign", &root.transform()).AddComponent<TrackingDesign>();
        userData = &world.CreateObject("TrackingUserData", &root.transform()).AddComponent<TrackingUserData>();
        userData->refChapterDuration._variable = &duration;
        ad = &world.CreateObject("TrackingAd", &root.transform()).AddComponent<TrackingAd>();
        world.Step();  // the trackers subscribe on their first frame
    }
};

}  // namespace

TEST_F(Trackers, EachEventGoesOutAsItsCatalogueRow) {
    manager->Init();
    duration.Value(41);
    const struct {
        std::function<void()> raise;
        std::string sent;
    } cases[] = {
        {[] { Raise<GameEvents::BtnClick>({"setting", "use_click", "scr_lobby"}); },
         "btn_click(name:s=setting, screen:s=scr_lobby, source:s=use_click)"},
        {[] { Raise<GameEvents::ScreenShow>({"buy_more_coin", "auto_show", "scr_gameplay"}); },
         "screen_show(name:s=buy_more_coin, source:s=auto_show)"},
        {[] { Raise<GameEvents::PopUpShow>({"daily", "", "x"}); }, "popup_show(name:s=daily, source:s=)"},
        {[] { Raise<GameEvents::TrackingEndChapter>(4); }, "chapter_finish(chapter:i=4, duration:i=41)"},
        {[] { Raise<GameEvents::TrackingCharacterSelect>(0); }, "character_selected(id:i=0)"},
        {[] { Raise<GameEvents::TrackingOutfit>({4, ""}); }, "outfit_selected(chapter:i=4, outfit_name:s=)"},
        {[] { Raise<GameEvents::TrackingRoomDecor>({2, "sofa,lamp"}); },
         "item_decor_selected(room:i=2, item_decor_name:s=sofa,lamp)"},
        {[this] { ad->LogAdPaid({"INTER", "", "next_chapter", AdsResultType::Success, 0.0025, "", ""}); },
         "ad_paid(ad_format:s=INTER, ad_unit_id:s=, position:s=next_chapter, value:d=0.0025, currency:s=USD)"},
        {[] { Raise<GameEvents::TrackingStartChapter>(5); }, "chapter_start(chapter:i=5)"},
    };
    for (const auto& c : cases) {
        size_t before = SentEvents().size();
        c.raise();
        auto sent = SentEvents();
        ASSERT_EQ(sent.size(), before + 1) << c.sent;
        EXPECT_EQ(sent.back(), c.sent);
    }
}

TEST_F(Trackers, EventsBeforeReadinessAreLostForGood) {
    Raise<GameEvents::BtnClick>({"x3_coin", "user_click", "scr_gameplay"});
    ad->LogAdPaid({"BANNER", "u", "p", AdsResultType::Success, 1, "", ""});
    Raise<GameEvents::TrackingStartChapter>(1);
    world.RunFrames(5);
    EXPECT_TRUE(SentEvents().empty());

    manager->Init();
    world.RunFrames(5);
    EXPECT_TRUE(SentEvents().empty()) << "nothing was queued";
    Raise<GameEvents::BtnClick>({"x1_coin", "user_click", "scr_gameplay"});
    EXPECT_EQ(SentEvents(), Strings{"btn_click(name:s=x1_coin, screen:s=scr_gameplay, source:s=user_click)"});
}

TEST_F(Trackers, ChapterDurationRestartsAtTheStartOnly) {
    manager->Init();
    duration.Value(17);
    int raisedAtZero = 0;
    duration.AddListener(engine::Action(this, [&] { raisedAtZero += duration.Value() == 0; }));

    Raise<GameEvents::TrackingStartChapter>(3);
    EXPECT_EQ(duration.Value(), 0);
    EXPECT_EQ(raisedAtZero, 1) << "the reset is a write, raised like any other";
    for (int tick = 0; tick < 3; ++tick) duration.Value(duration.Value() + 1);  // the chapter timer
    Raise<GameEvents::TrackingEndChapter>(3);
    Raise<GameEvents::TrackingEndChapter>(3);
    EXPECT_EQ(SentEvents(), (Strings{"chapter_start(chapter:i=3)", "chapter_finish(chapter:i=3, duration:i=3)",
                                     "chapter_finish(chapter:i=3, duration:i=3)"}));
    EXPECT_EQ(duration.Value(), 3);
}

TEST_F(Trackers, OnlyActiveTrackersAtInitBecomeReady) {
    design->gameObject().SetActive(false);
    ad->gameObject().SetActive(false);
    manager->Init();
    design->gameObject().SetActive(true);
    ad->gameObject().SetActive(true);
    world.RunFrames(2);

    Raise<GameEvents::BtnClick>({"done_dressup", "user_click", "scr_dressup"});
    ad->LogAdPaid({"REWARD", "u", "p", AdsResultType::Success, 1, "", ""});
    Raise<GameEvents::TrackingCharacterSelect>(2);
    EXPECT_EQ(SentEvents(), Strings{"character_selected(id:i=2)"});
    EXPECT_FALSE(design->readyToLog);
    EXPECT_FALSE(ad->readyToLog);
}

TEST_F(Trackers, InitRunsOnce) {
    manager->Init();
    auto& late = world.CreateObject("Late", &manager->transform()).AddComponent<TrackingDesign>();
    manager->Init();
    EXPECT_FALSE(late.readyToLog);
    EXPECT_TRUE(design->readyToLog && userData->readyToLog && ad->readyToLog);
}

TEST_F(Trackers, ADestroyedTrackerIsNotCalled) {
    manager->Init();
    engine::Object::Destroy(&design->gameObject());
    world.Step();
    Raise<GameEvents::BtnClick>({"close_decor_room", "user_click", "decor_room"});
    EXPECT_TRUE(SentEvents().empty());
}

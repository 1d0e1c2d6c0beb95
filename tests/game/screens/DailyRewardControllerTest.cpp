#include "game/screens/DailyRewardController.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/foundation/BaseVariable.h"
#include "game/screens/ItemRewardBase.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace screenstest;

namespace {

enum class Offer { None, Free, Ad, Claimed };

Offer OfferOf(const ItemRewardBase& cell) {
    bool free = cell.ClaimFreeBtn->gameObject().activeSelf();
    bool ad = cell.AdsBtn->gameObject().activeSelf();
    bool done = cell.DoneTrans->gameObject().activeSelf();
    EXPECT_LE(int(free) + int(ad) + int(done), 1) << cell.gameObject().name;
    return free ? Offer::Free : ad ? Offer::Ad : done ? Offer::Claimed : Offer::None;
}

DailyRewardController& Popup(GameScreen& s) {
    auto* popup = s.Find<DailyRewardController>();
    EXPECT_TRUE(popup);
    return *popup;
}

std::vector<Offer> Offers(GameScreen& s) {
    std::vector<Offer> out;
    for (auto& cell : Popup(s).itemRewardBases) out.push_back(OfferOf(*cell));
    return out;
}

// Reopens the popup from the game screen.
void Reopen(GameScreen& s, UiController& ui) {
    Popup(s).Close().Forget();
    ASSERT_TRUE(s.RunUntilClosed(SceneConst::DailyRewardScene));
    s.Seconds(0.1);
    ui.OnAddSceneById(2).Forget();
    ASSERT_TRUE(s.RunUntilLoaded(SceneConst::DailyRewardScene));
    s.world.Step();
}

bool SwipeAllowed() { return Resources::Load<Tolvo::SOArchitecture::BoolVariable>("isSwipePage")->Value(); }

const Offer N = Offer::None, F = Offer::Free, A = Offer::Ad, C = Offer::Claimed;

}  // namespace

TEST(DailyReward, AFreshSaveOffersDayOneFreeAndThenTheNextDayThroughAnAd) {
    GameScreen s;
    s.bus.WatchTracking(GameEvents::BtnClick);
    ASSERT_TRUE(s.Open());
    auto& popup = Popup(s);
    ASSERT_EQ(popup.itemRewardBases.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(popup.itemRewardBases[i]->id, i);
    EXPECT_EQ(popup.itemRewardBases[0]->coinText->text, "50");
    EXPECT_EQ(Offers(s), (std::vector<Offer>{F, N, N, N, N, N, N}));
    EXPECT_FALSE(SwipeAllowed()) << "no page swipes under the popup";

    s.Tap(*popup.itemRewardBases[0]->ClaimFreeBtn);
    EXPECT_EQ(s.bus.lines, std::vector<std::string>{"BtnClick claim_free/user_click/daily_reward"});
    EXPECT_EQ(Offers(s), (std::vector<Offer>{C, A, N, N, N, N, N}));
    EXPECT_EQ(Save().dailyRewardData.CurrentReward, 1);
    EXPECT_EQ(Save().dailyRewardData.CurrentDay, DateTime::LocalDayOfYear());
    EXPECT_EQ(Save().currencyData.coin, 100) << "paid when the coins have burst out";
    s.Seconds(1.5);
    EXPECT_EQ(Save().currencyData.coin, 150);
}

TEST(DailyReward, TheDayOfTheYearDecidesWhetherAClaimIsFree) {
    const struct {
        const char* name;
        int claimed[3];
        int reopened[3];
        Offer second;
    } cases[] = {
        {"31 December, then 1 January", {2027, 12, 31}, {2028, 1, 1}, F},
        {"the next day", {2027, 3, 1}, {2027, 3, 2}, F},
        {"later the same day", {2027, 3, 1}, {2027, 3, 1}, A},
        // The year is not kept: day 100 of 2028 counts as the day of a claim on day 100 of 2027.
        {"day 100, then day 100 of the next year", {2027, 4, 10}, {2028, 4, 9}, A},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        GameScreen s;
        SetDate(k.claimed[0], k.claimed[1], k.claimed[2]);
        UiController* ui = s.Open();
        ASSERT_TRUE(ui);
        Popup(s).itemRewardBases[0]->ClaimFreeHandler();
        SetDate(k.reopened[0], k.reopened[1], k.reopened[2]);
        Reopen(s, *ui);
        EXPECT_EQ(Offers(s), (std::vector<Offer>{C, k.second, N, N, N, N, N}));
    }
}

TEST(DailyReward, EveryCellRefreshTurnsTheBlockerOffTwice) {
    GameScreen s;
    s.bus.Watch(GameEvents::OffMask);
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(s.bus.Count("OffMask"), 14) << "seven cells set up";
    s.bus.Clear();
    EventManager::TriggerEvent(GameEvents::OnMask);
    Popup(s).itemRewardBases[0]->ClaimFreeHandler();
    EXPECT_EQ(s.bus.Count("OffMask"), 14);
    EXPECT_FALSE(s.Find<UiController>()->mask->gameObject().activeSelf());
}

TEST(DailyReward, AClaimClosedAtOnceIsStillPaidAndASecondCloseDoesNothing) {
    GameScreen s;
    s.bus.WatchTracking(GameEvents::BtnClick);
    ASSERT_TRUE(s.Open());
    auto& popup = Popup(s);
    popup.itemRewardBases[0]->ClaimFreeHandler();
    popup.Close().Forget();
    popup.Close().Forget();
    EXPECT_EQ(s.bus.Count("BtnClick close_daily_reward/user_click/daily_reward"), 1);
    ASSERT_TRUE(s.RunUntilClosed(SceneConst::DailyRewardScene));
    s.Seconds(1.5);
    EXPECT_EQ(Save().currencyData.coin, 150);
    EXPECT_TRUE(SwipeAllowed()) << "swipes come back once the popup has gone";
    EXPECT_FALSE(s.world.LoggedWarning("DailyReward is not loaded")) << "no second close";
}

TEST(DailyReward, AdClaimsAdvanceOneCellEachAndRaiseBothButtonEvents) {
    GameScreenWithAds s;
    s.bus.WatchTracking(GameEvents::BtnClick);
    ASSERT_TRUE(s.Open());
    auto& popup = Popup(s);
    popup.itemRewardBases[0]->ClaimFreeHandler();
    s.Seconds(1.5);
    s.bus.Clear();
    for (int day = 1; day <= 3; ++day) {
        ASSERT_TRUE(s.RewardReady()) << "day " << day;
        ASSERT_EQ(OfferOf(*popup.itemRewardBases[day]), Offer::Ad);
        popup.itemRewardBases[day]->AdsBtn->onClick.Invoke();
        EXPECT_EQ(Save().dailyRewardData.CurrentReward, day) << "nothing until the ad has rewarded";
        s.WatchAd();
        EXPECT_EQ(Save().dailyRewardData.CurrentReward, day + 1);
        s.Seconds(1.5);
    }
    EXPECT_EQ(Offers(s), (std::vector<Offer>{C, C, C, C, A, N, N}));
    EXPECT_EQ(Save().currencyData.coin, 100 + 50 + 80 + 100 + 150);
    std::vector<std::string> one{"BtnClick claim_ads_reward/user_click/daily_reward", "BtnClick claim_free/user_click/daily_reward"};
    EXPECT_EQ(s.bus.lines, (std::vector<std::string>{one[0], one[1], one[0], one[1], one[0], one[1]}));
}

TEST(DailyReward, WithNoAdReadyTheNotReadyPopupOpensAndNothingIsClaimed) {
    services::ServicesConfig::Patch({{"max", {{"formats", {{"rewarded", {{"fill", false}}}}}}},
                                     {"admob", {{"formats", {{"rewarded", {{"fill", false}}}}}}}});
    GameScreenWithAds s;
    ASSERT_TRUE(s.Open());
    auto& popup = Popup(s);
    popup.itemRewardBases[0]->ClaimFreeHandler();
    s.Seconds(2);
    popup.itemRewardBases[1]->ClaimRewardHandler();
    ASSERT_TRUE(s.RunUntilLoaded(SceneConst::AdsNotReadyScene));
    s.Seconds(3);
    EXPECT_EQ(Save().dailyRewardData.CurrentReward, 1);
    EXPECT_EQ(OfferOf(*popup.itemRewardBases[1]), Offer::Ad);
}

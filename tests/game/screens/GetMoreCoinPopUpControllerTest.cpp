#include "game/screens/GetMoreCoinPopUpController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Resources.h"
#include "game/foundation/BaseVariable.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace screenstest;

namespace {

GetMoreCoinPopUpController& OpenMoreCoins(GameScreen& s) {
    EXPECT_TRUE(s.Open());
    EventManager::TriggerEvent(GameEvents::OnBuyMoreCoin);
    EXPECT_TRUE(s.RunUntilLoaded(SceneConst::BuyMoreCoin));
    s.world.Step();
    return *s.Find<GetMoreCoinPopUpController>();
}

bool SwipeAllowed() { return Resources::Load<Tolvo::SOArchitecture::BoolVariable>("isSwipePage")->Value(); }

}  // namespace

TEST(GetMoreCoinPopUp, EachRewardedAdPaysAHundredAndThePopupStaysOpen) {
    GameScreenWithAds s;
    s.bus.WatchTracking(GameEvents::BtnClick);
    GetMoreCoinPopUpController& popup = OpenMoreCoins(s);
    EXPECT_FALSE(SwipeAllowed());
    for (int ad = 1; ad <= 2; ++ad) {
        ASSERT_TRUE(s.RewardReady()) << "ad " << ad;
        popup.getCoin->onClick.Invoke();
        s.WatchAd();
        s.Seconds(1.5);
        EXPECT_EQ(Save().currencyData.coin, 100 + 100 * ad);
        EXPECT_TRUE(s.Loaded(SceneConst::BuyMoreCoin));
    }
    EXPECT_TRUE(s.bus.lines.empty()) << "no button event";
}

TEST(GetMoreCoinPopUp, ADoubleCloseReleasesTheGuardOnceAndClosesOnce) {
    GameScreenWithAds s;
    s.bus.Watch(GameEvents::OffBuyMoreCoin);
    GetMoreCoinPopUpController& popup = OpenMoreCoins(s);
    UiController& ui = *s.Find<UiController>();
    EXPECT_TRUE(ui.isActiveAddScene);
    popup.close->onClick.Invoke();
    popup.close->onClick.Invoke();
    EXPECT_EQ(s.bus.Count("OffBuyMoreCoin"), 1);
    EXPECT_FALSE(ui.isActiveAddScene);
    EXPECT_FALSE(SwipeAllowed()) << "swipes come back 50 ms later";
    s.Seconds(0.06);
    EXPECT_TRUE(SwipeAllowed());
    ASSERT_TRUE(s.RunUntilClosed(SceneConst::BuyMoreCoin));
    s.world.Step();
    EXPECT_TRUE(s.manager->CollapsibleBannerOpenningEvent) << "the collapsible banner was asked for";
    EXPECT_FALSE(s.world.LoggedWarning("BuyMoreCoin is not loaded"));
}

TEST(GetMoreCoinPopUp, TheGlowTurnsOnceInTenSecondsWithoutEnd) {
    GameScreen s;
    GetMoreCoinPopUpController& popup = OpenMoreCoins(s);
    double start = Time::timeAsDouble();
    auto turned = [&] { return std::fmod(popup.glow->localEulerAngles().z + 360.f, 360.f); };
    s.world.RunUntilGameTime(start + 2.5);
    EXPECT_NEAR(turned(), 90, 2);
    s.world.RunUntilGameTime(start + 12.5);
    EXPECT_NEAR(turned(), 90, 2) << "a second turn goes on from where the first ended";
}

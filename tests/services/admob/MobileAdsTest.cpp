#include "services/admob/MobileAds.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "services/common/AdViews.h"
#include "services/common/ServicesConfig.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using namespace services;
using engine::Delegate;
using engine::Time;
using servicestest::CallLog;
using servicestest::Stepper;

int owner;

template <class Ad>
struct LoadResult {
    bool answered = false;
    bool onMain = true;
    std::shared_ptr<Ad> ad;
    std::optional<LoadAdError> error;
    double at = -1;
};

template <class Ad>
typename Ad::LoadCallback Into(LoadResult<Ad>& r) {
    return typename Ad::LoadCallback(&owner, [&r](std::shared_ptr<Ad> ad, std::optional<LoadAdError> error) {
        r.answered = true;
        r.onMain = engine::MainThread::IsMainThread();
        r.ad = std::move(ad);
        r.error = std::move(error);
        r.at = Time::unscaledTimeAsDouble();
    });
}

void StartAndWait(Stepper& step) {
    bool done = false;
    MobileAds::Initialize(Delegate<void(InitializationStatus)>(&owner, [&done](InitializationStatus) { done = true; }));
    ASSERT_TRUE(step.Until([&] { return done; }));
}

void Watch(FullScreenAd& ad, CallLog& log) {
    ad.OnAdFullScreenContentOpened += Delegate<void()>(&owner, [&log] { log.Add("opened"); });
    ad.OnAdFullScreenContentClosed += Delegate<void()>(&owner, [&log] { log.Add("closed"); });
    ad.OnAdFullScreenContentFailed +=
        Delegate<void(AdError)>(&owner, [&log](AdError e) { log.Add("failed " + std::to_string(e.GetCode())); });
    ad.OnAdImpressionRecorded += Delegate<void()>(&owner, [&log] { log.Add("impression"); });
    ad.OnAdPaid += Delegate<void(AdValue)>(
        &owner, [&log](AdValue v) { log.Add("paid " + std::to_string(v.Value) + " " + v.CurrencyCode); });
}

TEST(MobileAds, StartsAndFillsAfterASecondWithCallbacksFromTheWorker) {
    engine::TestWorld world;
    Stepper step{world};
    bool started = false, startedOnMain = true;
    double startedAt = -1;
    MobileAds::Initialize(Delegate<void(InitializationStatus)>(&owner, [&](InitializationStatus s) {
        started = !s.adapterStatus.empty();
        startedOnMain = engine::MainThread::IsMainThread();
        startedAt = Time::unscaledTimeAsDouble();
    }));
    ASSERT_TRUE(step.Until([&] { return started; }));
    EXPECT_FALSE(startedOnMain);
    EXPECT_NEAR(startedAt, 0.5, 0.02);
    EXPECT_FALSE(MobileAds::GetVersion().empty());

    LoadResult<InterstitialAd> r;
    double asked = Time::unscaledTimeAsDouble();
    InterstitialAd::Load("inter", AdRequest::AdManagerRequest(), Into(r));
    ASSERT_TRUE(step.Until([&] { return r.answered; }));
    EXPECT_NEAR(r.at - asked, 1.0, 0.02);
    EXPECT_FALSE(r.onMain);
    ASSERT_TRUE(r.ad);
    EXPECT_FALSE(r.error);
    EXPECT_TRUE(r.ad->CanShowAd());
    EXPECT_EQ(r.ad->adUnitId(), "inter");

    // The SDK's own way to the main thread runs work in the frame's dispatcher phase.
    bool ranOnMain = false;
    MobileAds::RunOnMainThread([&] { ranOnMain = engine::MainThread::IsMainThread(); });
    step.Step();
    EXPECT_TRUE(ranOnMain);
}

TEST(MobileAds, PerUnitFailuresCarryTheirCodeAndAFillMayCarryAnErrorToo) {
    engine::TestWorld world;
    Stepper step{world};
    ServicesConfig::Patch(
        {{"admob",
          {{"units",
            {{"empty", {{"fill", false}}},
             {"net", {{"fill", false}, {"errorCode", "NetworkError"}, {"errorMessage", "no route"}}},
             {"both", {{"adWithError", true}, {"errorCode", 0}, {"errorMessage", "internal"}}}}}}}});
    StartAndWait(step);
    LoadResult<RewardedAd> empty, net, both, fine;
    RewardedAd::Load("empty", {}, Into(empty));
    RewardedAd::Load("net", {}, Into(net));
    RewardedAd::Load("both", {}, Into(both));
    RewardedAd::Load("fine", {}, Into(fine));
    step.Seconds(1.1);

    ASSERT_TRUE(empty.answered && net.answered && both.answered && fine.answered);
    EXPECT_FALSE(empty.ad);
    ASSERT_TRUE(empty.error);
    EXPECT_EQ(empty.error->GetCode(), 3) << "no fill";
    EXPECT_FALSE(net.ad);
    ASSERT_TRUE(net.error);
    EXPECT_EQ(net.error->GetCode(), 2);
    EXPECT_EQ(net.error->GetMessage(), "no route");
    EXPECT_TRUE(both.ad) << "an ad with an error: both are passed";
    ASSERT_TRUE(both.error);
    EXPECT_EQ(both.error->GetCode(), 0);
    EXPECT_TRUE(fine.ad);
    EXPECT_FALSE(fine.error);
}

TEST(MobileAds, ALoadBeforeTheStartWaitsForIt) {
    engine::TestWorld world;
    Stepper step{world};
    LoadResult<AppOpenAd> r;
    AppOpenAd::Load("open", {}, Into(r));
    step.Seconds(1.4);
    EXPECT_FALSE(r.answered) << "the first load starts the SDK, then takes its second";
    step.Seconds(0.15);
    EXPECT_TRUE(r.answered);
    EXPECT_TRUE(MobileAds::IsInitialized());
}

TEST(MobileAds, FullScreenOrderIsOpenedImpressionPaidThenPauseAndOnCloseResumeThenClosed) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    world.CreateObject("Probe").AddComponent<servicestest::PauseProbe>().log = &log;
    StartAndWait(step);
    LoadResult<InterstitialAd> r;
    InterstitialAd::Load("inter", {}, Into(r));
    ASSERT_TRUE(step.Until([&] { return r.answered; }));
    Watch(*r.ad, log);

    double game = Time::timeAsDouble();
    r.ad->Show();
    EXPECT_FALSE(r.ad->CanShowAd()) << "shown once";
    step.Seconds(10);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), game);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"opened", "impression", "paid 2000 USD", "pause"}));
    EXPECT_FALSE(log.Find("opened")->mainThread);
    FullScreenAdOverlay::Current()->Close();
    step.Step(2);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"opened", "impression", "paid 2000 USD", "pause", "resume", "closed"}));

    // Shown again: it fails to show, with the ad-reused code.
    r.ad->Show();
    step.Step(2);
    EXPECT_EQ(log.Texts().back(), "failed 1");
}

TEST(MobileAds, RewardedAdEarnsOnlyWhenWatchedLongEnough) {
    for (double closeAt : {1.0, 5.5}) {
        engine::TestWorld world;
        Stepper step{world};
        ServicesConfig::Patch({{"admob", {{"formats", {{"rewarded", {{"rewardAfter", 5}, {"rewardAmount", 3}}}}}}}});
        CallLog log;
        StartAndWait(step);
        LoadResult<RewardedAd> r;
        RewardedAd::Load("rw", {}, Into(r));
        ASSERT_TRUE(step.Until([&] { return r.answered; }));
        Watch(*r.ad, log);
        r.ad->Show(Delegate<void(Reward)>(&owner, [&log](Reward w) {
            log.Add("earned " + w.Type + " " + std::to_string(static_cast<int>(w.Amount)));
        }));
        step.Seconds(closeAt);
        FullScreenAdOverlay::Current()->Close();
        step.Seconds(6);
        auto texts = log.Texts();
        bool earned = std::find(texts.begin(), texts.end(), "earned coins 3") != texts.end();
        EXPECT_EQ(earned, closeAt > 5) << "closed at " << closeAt;
        EXPECT_EQ(texts.back(), "closed");
    }
}

TEST(MobileAds, ADestroyedAdRaisesNothing) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    StartAndWait(step);
    LoadResult<InterstitialAd> r;
    InterstitialAd::Load("inter", {}, Into(r));
    ASSERT_TRUE(step.Until([&] { return r.answered; }));
    Watch(*r.ad, log);
    r.ad->Destroy();
    EXPECT_FALSE(r.ad->CanShowAd());
    r.ad->Show();
    step.Seconds(1);
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(FullScreenAdOverlay::Current(), nullptr);
}

TEST(MobileAds, BannerHeightIsKnownFromItsSizeBeforeAnyLoad) {
    for (float dpi : {160.f, 480.f}) {
        engine::TestWorld world;
        engine::Screen::SetDpi(dpi);
        float d = dpi / 160;
        AdSize size = AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
        EXPECT_TRUE(size.IsAdaptive());
        float widthDp = engine::Screen::width() / d;
        EXPECT_EQ(size.Height(), static_cast<int>(AdaptiveBannerHeightDp(widthDp, true)));
        BannerView view(MobileAds::kTestAdaptiveBannerId, size, AdPosition::Bottom);
        EXPECT_EQ(view.GetHeightInPixels(), std::round(size.Height() * d));
        EXPECT_EQ(view.GetWidthInPixels(), engine::Screen::width());
        EXPECT_EQ(view.DrawnRect().height, 0) << "a view that never loads draws nothing";
        // Both networks agree on the height.
        EXPECT_EQ(size.Height(), static_cast<int>(AdaptiveBannerHeightDp(widthDp, ScreenIsPortrait())));
    }
    engine::TestWorld world;
    AdSize fixed = AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(320);
    EXPECT_EQ(fixed.Width(), 320);
    EXPECT_GE(fixed.Height(), 50);
    EXPECT_LE(fixed.Height(), 90);
}

TEST(MobileAds, BannerDrawsItsReportedHeightAndRecordsAnImpressionWhenInSight) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    StartAndWait(step);
    AdSize size = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    BannerView view("adaptive", size, AdPosition::Top);
    view.OnBannerAdLoaded += Delegate<void()>(&owner, [&log] { log.Add("loaded"); });
    view.OnAdImpressionRecorded += Delegate<void()>(&owner, [&log] { log.Add("impression"); });
    view.OnAdPaid += Delegate<void(AdValue)>(&owner, [&log](AdValue v) { log.Add("paid " + std::to_string(v.Value)); });
    view.Hide();
    view.LoadAd({});
    step.Seconds(1.2);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"loaded"}) << "no impression while hidden";
    EXPECT_EQ(view.DrawnRect().height, 0);
    view.Show();
    step.Step(2);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"loaded", "impression", "paid 200"}));
    engine::Rect r = view.DrawnRect();
    EXPECT_EQ(r.height, view.GetHeightInPixels());
    EXPECT_EQ(r.y + r.height, engine::Screen::height());
    EXPECT_FALSE(view.IsCollapsible());
}

TEST(MobileAds, CollapsibleBannerOpensExpandedAndCollapsesByTimeOrButton) {
    for (bool byButton : {false, true}) {
        engine::TestWorld world;
        Stepper step{world};
        ServicesConfig::Patch({{"admob", {{"formats", {{"banner", {{"collapseAfter", 4}}}}}}}});
        CallLog log;
        StartAndWait(step);
        BannerView view("collapsible", AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth),
                        AdPosition::Bottom);
        view.OnAdFullScreenContentOpened += Delegate<void()>(&owner, [&log] { log.Add("opened"); });
        view.OnAdFullScreenContentClosed += Delegate<void()>(&owner, [&log] { log.Add("closed"); });
        view.Hide();
        AdRequest request;
        request.AddExtra("collapsible", "bottom");
        request.AddExtra("collapsible_request_id", "1234");
        view.LoadAd(request);
        step.Seconds(1.2);
        EXPECT_TRUE(view.IsCollapsible());
        EXPECT_FALSE(view.IsExpanded()) << "hidden: it waits to open";
        view.Show();
        step.Step(2);
        EXPECT_TRUE(view.IsExpanded());
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"opened"});
        if (byButton) view.PressCollapse();
        step.Seconds(byButton ? 0.1 : 4.1);
        EXPECT_FALSE(view.IsExpanded());
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{"opened", "closed"}));
        EXPECT_EQ(view.DrawnRect().height, view.GetHeightInPixels()) << "the strip stays";
        step.Seconds(5);
        EXPECT_EQ(log.Texts().size(), 2u) << "it opens once per load";
    }
}

TEST(MobileAds, ACollapsibleRequestCanComeBackAsAnOrdinaryBanner) {
    engine::TestWorld world;
    Stepper step{world};
    ServicesConfig::Patch({{"admob", {{"units", {{"plain", {{"collapsible", false}}}}}}}});
    StartAndWait(step);
    BannerView view("plain", AdSize::Banner(), AdPosition::Bottom);
    AdRequest request;
    request.AddExtra("collapsible", "bottom");
    view.LoadAd(request);
    step.Seconds(1.2);
    EXPECT_FALSE(view.IsCollapsible());
    EXPECT_FALSE(view.IsExpanded());
    EXPECT_EQ(view.DrawnRect().width, 320) << "a fixed size keeps its width in dp";
}

TEST(MobileAds, ABannerDroppedWithCallbacksPendingTakesItsStripAndRaisesNothing) {
    engine::TestWorld world;
    Stepper step{world};
    ServicesConfig::Patch({{"admob", {{"formats", {{"banner", {{"refreshEvery", 2}}}}}}}});
    StartAndWait(step);
    int loads = 0;
    {
        auto view = std::make_unique<BannerView>("b", AdSize::Banner(), AdPosition::Bottom);
        view->OnBannerAdLoaded += Delegate<void()>(&owner, [&loads] { ++loads; });
        view->LoadAd({});
        step.Seconds(1.2);
        ASSERT_GT(view->DrawnRect().height, 0);
        EXPECT_NE(engine::GameObject::Find("Test banner view"), nullptr);
        view->LoadAd({});  // a load in flight, and a refresh due, when it goes
    }
    step.Seconds(5);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine::GameObject::Find("Test banner view"), nullptr);
}

}  // namespace

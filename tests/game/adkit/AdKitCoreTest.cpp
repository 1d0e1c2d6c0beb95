#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "game/adkit/AdResult.h"
#include "game/adkit/TAd.h"
#include "game/adkit/TAdvertiser.h"
#include "game/adkit/TolvoAdManager.h"

using namespace Tolvo::Ad;

namespace {

// A full-screen ad whose loads always fail, noting the game time of each load.
class FailingInter : public TAdInter {
public:
    std::vector<double> loads;
    AdvertiserType _advertiserType() const override { return AdvertiserType::Applovin; }
    void Init(const std::string& id) override { _adUnitId = id; }
    void Load() override {
        loads.push_back(engine::Time::timeAsDouble());
        if (succeedNext) {
            succeedNext = false;
            _currentRetry = 0;
        } else {
            ScheduleRetry();
        }
    }
    bool IsReady() const override { return _blockCount <= 0; }
    void OnAdRemoved() override {}
    void Show(const std::string& placement, AdResultCallback) override { BeginShow(placement); }
    bool succeedNext = false;
};

class PlainAppOpen : public TAdAppOpen {
public:
    AdvertiserType _advertiserType() const override { return AdvertiserType::Admob; }
    void Init(const std::string& id) override { _adUnitId = id; }
    void Load() override {}
    bool IsReady() const override { return _blockCount <= 0; }
    void OnAdRemoved() override {}
    void Show(const std::string& placement, AdResultCallback) override { BeginShow(placement); }
    void Paid(float revenue) { OnAdPaid(revenue, "net"); }
};

class PlainBanner : public TAdBanner {
public:
    int hides = 0;
    AdvertiserType _advertiserType() const override { return AdvertiserType::Admob; }
    void Init(const std::string&) override {}
    void Load() override {}
    bool IsReady() const override { return true; }
    void OnAdRemoved() override {}
    void Show(const std::string&) override {}
    void Hide() override {}
    void ShowByOther() override {}
    void HideByOther() override { ++hides; }
};

std::vector<std::string>* journal = nullptr;

// A network that reports ready when told to.
class FakeAdvertiser : public TAdvertiser {
public:
    std::string label;
    bool inited = false;
    void Init() override {
        inited = true;
        journal->push_back(label + ".Init");
    }
    void InitAds(TAdAppOpen*, TAdInter*, TAdBanner*, TAdBanner*, TAdMREC*, TAdRewardedVideo*) override {
        journal->push_back(label + ".InitAds");
    }
    void Ready() { actionInitCompleted.Invoke(); }
};

class AdKitCoreTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    std::vector<std::string> calls;
    AdKitCoreTest() { journal = &calls; }
    ~AdKitCoreTest() override { journal = nullptr; }
};

TEST_F(AdKitCoreTest, FailuresInARowBackOffToSixtyFourSecondsAndASuccessResets) {
    auto& ad = world.CreateObject("ad").AddComponent<FailingInter>();
    ad.Load();
    world.RunUntil([&] { return ad.loads.size() >= 9; }, 60 * 400);
    ASSERT_GE(ad.loads.size(), 9u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(ad.loads[i + 1] - ad.loads[i], expected[i], 0.05) << i;

    ad.succeedNext = true;
    world.RunUntil([&] { return ad.loads.size() >= 10; }, 60 * 100);  // the pending retry succeeds
    EXPECT_EQ(ad._currentRetry, 0);
    ad.Load();  // fails again: the wait starts over at 2 s
    double failedAt = ad.loads.back();
    world.RunUntil([&] { return ad.loads.size() >= 12; }, 60 * 10);
    ASSERT_EQ(ad.loads.size(), 12u);
    EXPECT_NEAR(ad.loads.back() - failedAt, 2.0, 0.05);
}

TEST_F(AdKitCoreTest, RetryStopsAtTheLimitAndNeverReachesADestroyedAd) {
    auto& ad = world.CreateObject("ad").AddComponent<FailingInter>();
    ad._currentRetry = ad._maxRetry;
    ad.Load();
    world.RunFrames(60 * 70);
    EXPECT_EQ(ad.loads.size(), 1u);

    auto& go = world.CreateObject("gone");
    auto* gone = &go.AddComponent<FailingInter>();
    gone->Load();
    engine::Object::Destroy(&go);
    world.RunFrames(60 * 5);  // the retry's time passes with the ad gone; the sanitizers would catch a call
    SUCCEED();
}

TEST_F(AdKitCoreTest, AShowBlocksEveryListedAdForItsOwnDurationAndOverlapsLastToTheLaterEnd) {
    auto& inter = world.CreateObject("inter").AddComponent<FailingInter>();
    auto& open = world.CreateObject("open").AddComponent<PlainAppOpen>();
    inter.refBlockDuration.Value(3.f);
    open.refBlockDuration.Value(5.f);
    for (TAd* a : {static_cast<TAd*>(&inter), static_cast<TAd*>(&open)}) {
        a->BlockListOnShow.emplace_back(&open);
        a->BlockListOnShow.emplace_back(&inter);
    }
    world.Step();
    double t0 = engine::Time::timeAsDouble();
    inter.Show("p", {});
    EXPECT_FALSE(inter.IsReady());
    EXPECT_FALSE(open.IsReady());
    world.RunUntilGameTime(t0 + 2.0);
    open.Show("q", {});  // a second block on both while the first runs
    world.RunUntilGameTime(t0 + 3.2);
    EXPECT_FALSE(inter.IsReady()) << "the later block still holds";
    world.RunUntilGameTime(t0 + 5.1);
    EXPECT_TRUE(inter.IsReady());
    EXPECT_FALSE(open.IsReady());
    world.RunUntilGameTime(t0 + 7.1);
    EXPECT_TRUE(open.IsReady());
    EXPECT_EQ(open._blockCount, 0);
    EXPECT_EQ(open._placement, "q");
}

TEST_F(AdKitCoreTest, PaidResultCarriesTheAdAndRevenueAndAnUnsetEventIsSkippedWithAnError) {
    auto& open = world.CreateObject("open").AddComponent<PlainAppOpen>();
    open._adUnitId = "unit";
    open.Paid(0.5f);
    EXPECT_TRUE(world.LoggedError("no paid result event"));

    auto& event = engine::Resources::CreateInstance<AdResultGameEvent>();
    open.eventPaidResult = &event;
    std::vector<AdResult> got;
    event.AddListener(AdResultCallback(&open, [&](AdResult r) { got.push_back(r); }));
    open.Paid(1.5f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, AdResultType::Unavailable);
    EXPECT_EQ(got[0].advertiser, AdvertiserType::Admob);
    EXPECT_EQ(got[0].adFormat, "app_open");
    EXPECT_EQ(got[0].adUnitId, "unit");
    EXPECT_EQ(got[0].networkName, "net");
    EXPECT_FLOAT_EQ(got[0].revenue, 1.5f);
    EXPECT_TRUE(got[0].placement.empty());
}

TEST_F(AdKitCoreTest, ManagerWiresAppendingAndChainsNetworksInOrder) {
    auto& go = world.CreateObject("TolvoAdManager");
    auto& m = go.AddComponent<TolvoAdManager>();
    auto& first = world.CreateObject("a").AddComponent<FakeAdvertiser>();
    auto& second = world.CreateObject("b").AddComponent<FakeAdvertiser>();
    first.label = "first";
    second.label = "second";
    auto& open = world.CreateObject("open").AddComponent<PlainAppOpen>();
    auto& inter = world.CreateObject("inter").AddComponent<FailingInter>();
    auto& banner = world.CreateObject("banner").AddComponent<PlainBanner>();
    auto& collapsible = world.CreateObject("collapsible").AddComponent<PlainBanner>();
    auto& extra = world.CreateObject("extra").AddComponent<PlainBanner>();
    open.HideListOnShow.emplace_back(&extra);  // scene data stays in front
    m.appOpen = &open;
    m.interstitial = &inter;
    m.banner = &banner;
    m.collapsibleBanner = &collapsible;
    m.advertisers = {&first, &second};
    auto& initEvent = engine::Resources::CreateInstance<Tolvo::SOArchitecture::GameEvent>();
    m.eventAdInitialized = &initEvent;
    bool raised = false;
    initEvent.AddListener(engine::Action(&m, [&] {
        raised = true;
        EXPECT_TRUE(m.AdInitialized());
        calls.push_back("raised");
    }));

    world.Step();
    ASSERT_EQ(open.HideListOnShow.size(), 3u);
    EXPECT_EQ(open.HideListOnShow[0].get(), &extra);
    EXPECT_EQ(open.HideListOnShow[1].get(), &banner);
    ASSERT_EQ(inter.BlockListOnShow.size(), 2u);
    EXPECT_EQ(inter.BlockListOnShow[0].get(), &open);
    EXPECT_EQ(inter.BlockListOnShow[1].get(), &inter);
    ASSERT_EQ(collapsible.BlockListOnShow.size(), 1u);
    EXPECT_EQ(collapsible.BlockListOnShow[0].get(), &collapsible);
    EXPECT_TRUE(collapsible.HideListOnShow.empty());

    EXPECT_EQ(calls, (std::vector<std::string>{"first.Init"}));
    first.Ready();
    EXPECT_FALSE(m.AdInitialized());
    second.Ready();
    EXPECT_TRUE(raised);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.Init", "second.Init", "raised", "first.InitAds", "second.InitAds"}));

    world.RunFrames(3);  // started once only
    EXPECT_EQ(calls.size(), 5u);
    inter.Show("x", {});
    EXPECT_EQ(banner.hides, 1);
}

TEST_F(AdKitCoreTest, EmptyAdvertiserListStartsNothing) {
    auto& m = world.CreateObject("TolvoAdManager").AddComponent<TolvoAdManager>();
    world.RunFrames(3);
    EXPECT_FALSE(m.AdInitialized());
}

TEST(AdKitResult, ResultVariableHoldsARecordAndRaisesItsChangeEvent) {
    engine::TestWorld world;
    auto& v = engine::Resources::CreateInstance<AdResultVariable>();
    int changes = 0;
    v.AddListener(AdResultCallback(static_cast<const void*>(nullptr), [&](AdResult) { ++changes; }));
    AdResult r;
    r.type = AdResultType::Failed;
    r.errorCode = "204";
    v.Value(r);
    v.Value(r);
    EXPECT_EQ(changes, 1);
    AdResultReference ref(r);
    EXPECT_EQ(ref.Value().errorCode, "204");
    EXPECT_EQ(static_cast<int>(AdResultType::Failed), 2);
    EXPECT_EQ(static_cast<int>(AdvertiserType::Admob), 2);
    EXPECT_EQ(static_cast<int>(BannerPosition::BottomRight), 8);
}

}  // namespace

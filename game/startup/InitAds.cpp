#include "game/startup/InitAds.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "game/ads/AdsManager.h"
#include "game/data/DataManager.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "game/tracking/TrackingEventData.h"
#include "services/attribution/Attribution.h"
#include "services/common/AdRevenue.h"

namespace {

constexpr float kBannerReloadDelay = 0.3f;
constexpr float kInterAfterRewardedCooldown = 20;
constexpr float kFirstSessionDelay = 0.5f;
constexpr float kAppOpenStartDelay = 4;
constexpr float kAppOpenTryEvery = 0.25f;
constexpr float kAppOpenBudget = 4;

int SessionCount() { return Okv::BinaryData::DataManager::Instance().LocalData().sessionCount; }

// Paid impressions while no tracker was wired: attribution still hears of them.
void ForwardRevenueUntracked(std::string mediation, std::string placement, std::string adUnitId, std::string network,
                             std::string format, double revenue, std::string currency) {
    InitAds::ForwardRevenue(nullptr, mediation, placement, adUnitId, network, format, revenue, currency);
}

}  // namespace

void InitAds::Awake() {
    // A count at the top of the range stays there: wrapping would make every later start a first.
    int& sessions = Okv::BinaryData::DataManager::Instance().LocalData().sessionCount;
    if (sessions < std::numeric_limits<int>::max()) sessions += 1;

    ads_ = AdsManager::Instance();
    ads_->Initialize();

    StartCoroutine(WaitForConfig());

    ads_->UsePortraitBanner();
    ads_->UseBottomBanner();
    ads_->UseAdMobAdaptiveBanner({}, kBannerReloadDelay);
    ads_->UseAdmobCollapsibleBanner({}, kBannerReloadDelay);
    ads_->SetBannerVisibility(true);
    ads_->useAdmobTestId = false;
    ads_->SetAdsEnabled(true);

    SubscribeRevenue();
}

// The event is static and outlives this scene: the handler belongs to the persistent tracker,
// never to this component.
void InitAds::SubscribeRevenue() {
    if (!adTracking) {
        engine::Log::Error("InitAds has no TrackingAd: paid impressions reach attribution only.");
        engine::Delegate<void(std::string, std::string, std::string, std::string, std::string, double, std::string)>
            untracked(&ForwardRevenueUntracked);
        AdsManager::OnAdsRevenueRecordedEvent -= untracked;
        AdsManager::OnAdsRevenueRecordedEvent += untracked;
        return;
    }
    engine::Ref<Game::Scripts::Tracking::TrackingAd> tracking = adTracking;
    AdsManager::OnAdsRevenueRecordedEvent += engine::Delegate<void(std::string, std::string, std::string, std::string,
                                                                   std::string, double, std::string)>(
        adTracking.get(), [tracking](std::string mediation, std::string placement, std::string adUnitId,
                                     std::string network, std::string format, double revenue, std::string currency) {
            ForwardRevenue(tracking.get(), mediation, placement, adUnitId, network, format, revenue, currency);
        });
}

void InitAds::ForwardRevenue(Game::Scripts::Tracking::TrackingAd* tracking, const std::string& mediation,
                             const std::string& placement, const std::string& adUnitId, const std::string& network,
                             const std::string& format, double revenue, const std::string& currency) {
    if (!services::IsAdRevenue(revenue)) {
        engine::Log::WarningF("A paid impression of {} at '{}' reports a revenue of {}, which is not one; not forwarded.",
                              format, placement, revenue);
        return;
    }
    services::AdRevenueReport report;
    report.source = mediation == "max" ? "applovin_max_sdk" : "admob_sdk";
    report.revenue = revenue;
    report.currency = currency;
    report.network = network;
    report.adUnit = adUnitId;
    report.placement = placement;
    services::Attribution::LogAdRevenue(report);

    if (!tracking) return;
    AdResultEventData result;
    result.AdFormat = format;
    result.AdUnitId = adUnitId;
    result.Placement = placement;
    result.Revenue = revenue;
    tracking->LogAdPaid(result);
}

std::vector<std::string> InitAds::GetIds(const std::string& text) {
    std::vector<std::string> ids;
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            if (!line.empty()) ids.push_back(std::move(line));
            line.clear();
            continue;
        }
        line += c;
    }
    if (!line.empty()) ids.push_back(std::move(line));
    return ids;
}

engine::Routine InitAds::WaitForConfig() {
    const double giveUpAt = engine::Time::unscaledTimeAsDouble() + kConfigWaitLimit;
    co_await engine::WaitUntil(
        [this, giveUpAt] { return configDone.Value() || engine::Time::unscaledTimeAsDouble() >= giveUpAt; });
    if (!configDone.Value())
        engine::Log::Warning("Remote configuration not done after 10 s; going on with the current settings.");
    if (ads_) CopyRemoteSettings(*ads_);
    StartCoroutine(ShowAppOpenAdsRoutine());
}

void InitAds::CopyRemoteSettings(AdsManager& manager) {
    manager.interAdsInterval = interInterval.Value();
    manager.interAfterRewardedCooldown = kInterAfterRewardedCooldown;
    manager.admobCollapsibleBannerShowDelayTime = collabDelayTime.Value();
    manager.collapsibleBannerInterval = collapInterval.Value();
    manager.reloadAdmobAdaptiveBannerOnAdsClosed = reloadBanner.Value();
    if (bannerType.Value() != 0) manager.UseApplovinBanner();
    else manager.UseAdMobAdaptiveBanner(GetIds(bannerId.Value()), admobChainReloadDelayed.Value());
    manager.UseAdmobCollapsibleBanner(GetIds(collabId.Value()), admobChainReloadDelayed.Value());
}

engine::Routine InitAds::ShowAppOpenAdsRoutine() {
    co_await engine::WaitForSeconds(kAppOpenStartDelay, engine::TimeMode::Game);

    const double giveUpAt = engine::Time::unscaledTimeAsDouble() + kNetworkWaitLimit;
    co_await engine::WaitUntil([this, giveUpAt] {
        return !ads_ || ads_->isApplovinInitialized || engine::Time::unscaledTimeAsDouble() >= giveUpAt;
    });
    const bool networkReady = ads_ && ads_->isApplovinInitialized;
    if (!networkReady) engine::Log::Warning("Ad network not ready after 10 s; going on without an app-open ad.");

    if (SessionCount() < 2) {
        co_await engine::WaitForSeconds(kFirstSessionDelay, engine::TimeMode::Game);
        LoadGamePlay().Forget();
        co_return;
    }
    if (networkReady) {
        float budget = kAppOpenBudget;
        do {
            // The ad covers the scene change.
            if (ads_ && ads_->ShowAppOpenAds()) break;
            co_await engine::WaitForSeconds(kAppOpenTryEvery, engine::TimeMode::Real);
            budget -= kAppOpenTryEvery;
        } while (budget > 0);
    }
    LoadGamePlay().Forget();
}

engine::Task<> InitAds::LoadGamePlay() {
    if (gamePlayRequested_) co_return;
    gamePlayRequested_ = true;
    engine::Log::Info("Start-up done: loading GamePlay.");
    co_await SceneManagerWrapper::Load(SceneConst::GamePlayScene);
    engine::Log::Info("GamePlay is up.");
}

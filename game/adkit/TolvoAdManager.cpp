#include "game/adkit/TolvoAdManager.h"

#include "engine/core/Log.h"

namespace Tolvo::Ad {

namespace {

template <class List, class T>
void Append(List& list, const engine::Ref<T>& ad) {
    list.emplace_back(ad.get());
}

// Full-screen ads hide the banner and the MREC while they show, bring them back afterwards, and
// block both full-screen formats.
void WireFullScreen(TAd& ad, TolvoAdManager& m) {
    Append(ad.HideListOnShow, m.banner);
    Append(ad.HideListOnShow, m.MRec);
    Append(ad.ShowAgainListOnHide, m.banner);
    Append(ad.ShowAgainListOnHide, m.MRec);
    Append(ad.BlockListOnShow, m.appOpen);
    Append(ad.BlockListOnShow, m.interstitial);
}

}  // namespace

void TolvoAdManager::Start() {
    if (_initialized) return;
    _initialized = true;
    Wire();
    for (size_t i = 0; i < advertisers.size(); ++i) {
        TAdvertiser* advertiser = advertisers[i].get();
        if (!advertiser) continue;
        if (i + 1 < advertisers.size()) {
            advertiser->actionInitCompleted.Add(engine::Action(this, [this, i] { InitAdvertiser(i + 1); }));
        } else {
            advertiser->actionInitCompleted.Add(engine::Action(this, [this] { InitComplete(); }));
        }
    }
    if (!advertisers.empty()) InitAdvertiser(0);
}

void TolvoAdManager::InitAdvertiser(size_t index) {
    TAdvertiser* advertiser = index < advertisers.size() ? advertisers[index].get() : nullptr;
    if (!advertiser) {
        engine::Log::ErrorF("TolvoAdManager: advertiser {} is not set; the networks after it are not started.", index);
        return;
    }
    advertiser->Init();
}

void TolvoAdManager::Wire() {
    if (appOpen) WireFullScreen(*appOpen, *this);
    else engine::Log::Error("TolvoAdManager: no app-open ad is selected.");
    if (interstitial) WireFullScreen(*interstitial, *this);
    else engine::Log::Error("TolvoAdManager: no interstitial ad is selected.");
    if (rewardedVideo) WireFullScreen(*rewardedVideo, *this);
    else engine::Log::Error("TolvoAdManager: no rewarded ad is selected.");
    if (collapsibleBanner) Append(collapsibleBanner->BlockListOnShow, collapsibleBanner);
    else engine::Log::Error("TolvoAdManager: no collapsible banner is selected.");
}

void TolvoAdManager::InitComplete() {
    _adInitialized = true;
    if (eventAdInitialized) eventAdInitialized->Raise();
    else engine::Log::Error("TolvoAdManager: no initialised event is set.");
    for (auto& advertiser : advertisers) {
        if (!advertiser) continue;
        advertiser->InitAds(appOpen.get(), interstitial.get(), banner.get(), collapsibleBanner.get(), MRec.get(),
                            rewardedVideo.get());
    }
}

}  // namespace Tolvo::Ad

#include "game/adkit/AdmobCollapsibleBanner.h"

#include "engine/core/Log.h"
#include "game/adkit/Guid.h"

namespace Tolvo::Ad::Admob {

std::optional<services::AdPosition> AdmobAdCollapsibleBanner::ToAdPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopCenter: return services::AdPosition::Top;
        case BannerPosition::BottomCenter: return services::AdPosition::Bottom;
        default: return std::nullopt;
    }
}

void AdmobAdCollapsibleBanner::Init(const std::string& adUnitId) {
    if (Off()) return;
    if (!ToAdPosition(position)) {
        engine::Log::ErrorF(
            "AdmobAdCollapsibleBanner: position {} is out of range for a collapsible banner; the banner stays off.",
            static_cast<int>(position));
        return;
    }
    _adUnitId = adUnitId;
    if (!_adUnitId.empty()) Load();
}

services::AdRequest AdmobAdCollapsibleBanner::CreateRequest() const {
    services::AdRequest request;
    request.AddExtra("collapsible", position == BannerPosition::BottomCenter ? "bottom" : "top");
    request.AddExtra("collapsible_request_id", NewGuid());
    return request;
}

void AdmobAdCollapsibleBanner::Load() {
    if (adRemoved.Value()) return;
    auto at = ToAdPosition(position);
    if (!at) return;
    _bannerView.reset();
    _bannerView = std::make_unique<services::BannerView>(
        _adUnitId,
        services::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(services::AdSize::FullWidth), *at);
    // Answers of a view that a newer load replaced are dropped.
    const unsigned generation = ++generation_;
    engine::Ref<AdmobAdCollapsibleBanner> self(this);
    auto later = [self, generation](auto f) {
        services::MobileAds::RunOnMainThread([self, generation, f] {
            auto* s = self.get();
            if (s && s->generation_ == generation) f(*s);
        });
    };
    _bannerView->OnBannerAdLoaded.Add(
        engine::Action(this, [later] { later([](AdmobAdCollapsibleBanner& s) { s.OnLoaded(); }); }));
    _bannerView->OnBannerAdLoadFailed.Add(engine::Delegate<void(services::LoadAdError)>(
        this, [later](services::LoadAdError e) { later([e](AdmobAdCollapsibleBanner& s) { s.OnLoadFailed(e); }); }));
    _bannerView->OnAdPaid.Add(engine::Delegate<void(services::AdValue)>(this, [later](services::AdValue v) {
        later([v](AdmobAdCollapsibleBanner& s) {
            s.OnAdPaid(static_cast<float>(static_cast<double>(v.Value) / 1000000.0), "AdMob");
        });
    }));
    _bannerView->Hide();
    _bannerView->LoadAd(CreateRequest());
}

void AdmobAdCollapsibleBanner::MeasureView() {
    if (_bannerView) bannerSize.Value({_bannerView->GetWidthInPixels(), _bannerView->GetHeightInPixels()});
    else bannerSize.Value({0, 0});
}

void AdmobAdCollapsibleBanner::OnLoaded() {
    _currentRetry = 0;
    MeasureView();
    AdResult result = MakeResult(AdResultType::Success);
    result.networkName = "AdMob";
    RaiseResult(eventLoadResult, result, "load");
}

void AdmobAdCollapsibleBanner::OnLoadFailed(const services::LoadAdError& error) {
    if (!ScheduleRetry()) return;
    MeasureView();
    AdResult result = MakeResult(AdResultType::Failed);
    result.errorCode = std::to_string(error.GetCode());
    result.errorMessage = error.GetMessage();
    RaiseResult(eventLoadResult, result, "load");
}

bool AdmobAdCollapsibleBanner::IsReady() const { return !Off() && _bannerView && _blockCount <= 0; }

void AdmobAdCollapsibleBanner::Show(const std::string&) {
    if (Off()) return;
    _isUsed = true;
    if (_adUnitId.empty()) return;
    for (auto& ad : BlockListOnShow)
        if (ad) ad->BlockByOther();
    if (_bannerView) _bannerView->Show();
}

void AdmobAdCollapsibleBanner::Hide() {
    _isUsed = false;
    if (!_adUnitId.empty() && _bannerView) _bannerView->Hide();
}

void AdmobAdCollapsibleBanner::ShowByOther() {
    if (!_isUsed || _adUnitId.empty()) return;
    if (_bannerView) _bannerView->Show();
}

void AdmobAdCollapsibleBanner::HideByOther() {
    if (!_adUnitId.empty() && _bannerView) _bannerView->Hide();
}

void AdmobAdCollapsibleBanner::OnAdRemoved() {
    if (!adRemoved.Value()) return;
    _isUsed = false;
    if (_adUnitId.empty()) return;
    _bannerView.reset();
    bannerSize.Value({0, 0});
}

}  // namespace Tolvo::Ad::Admob

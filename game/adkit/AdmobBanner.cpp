#include "game/adkit/AdmobBanner.h"

#include "engine/core/Log.h"

namespace Tolvo::Ad::Admob {

std::optional<services::AdPosition> AdmobAdBanner::ToAdPosition(BannerPosition position) {
    using P = services::AdPosition;
    switch (position) {
        case BannerPosition::TopLeft: return P::TopLeft;
        case BannerPosition::TopCenter: return P::Top;
        case BannerPosition::TopRight: return P::TopRight;
        case BannerPosition::Centered: return P::Center;
        case BannerPosition::BottomLeft: return P::BottomLeft;
        case BannerPosition::BottomCenter: return P::Bottom;
        case BannerPosition::BottomRight: return P::BottomRight;
        default: return std::nullopt;
    }
}

void AdmobAdBanner::Init(const std::string& adUnitId) {
    if (Off()) return;
    if (!ToAdPosition(position)) {
        engine::Log::ErrorF("AdmobAdBanner: position {} is out of range for this network; the banner stays off.",
                            static_cast<int>(position));
        return;
    }
    _adUnitId = adUnitId;
    if (!_adUnitId.empty()) Load();
}

void AdmobAdBanner::Load() {
    if (adRemoved.Value() || _loading) return;
    auto at = ToAdPosition(position);
    if (!at) return;
    _loading = true;
    _bannerView.reset();
    _bannerView = std::make_unique<services::BannerView>(
        _adUnitId,
        services::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(services::AdSize::FullWidth), *at);
    const unsigned generation = ++generation_;
    engine::Ref<AdmobAdBanner> self(this);
    auto later = [self, generation](auto f) {
        services::MobileAds::RunOnMainThread([self, generation, f] {
            auto* s = self.get();
            if (s && s->generation_ == generation) f(*s);
        });
    };
    _bannerView->OnBannerAdLoaded.Add(engine::Action(this, [later] { later([](AdmobAdBanner& s) { s.OnLoaded(); }); }));
    _bannerView->OnBannerAdLoadFailed.Add(engine::Delegate<void(services::LoadAdError)>(
        this, [later](services::LoadAdError e) { later([e](AdmobAdBanner& s) { s.OnLoadFailed(e); }); }));
    _bannerView->OnAdPaid.Add(engine::Delegate<void(services::AdValue)>(this, [later](services::AdValue v) {
        later([v](AdmobAdBanner& s) { s.OnAdPaid(static_cast<float>(static_cast<double>(v.Value) / 1000000.0), "AdMob"); });
    }));
    if (_isUsed) _bannerView->Show();
    else _bannerView->Hide();
    _bannerView->LoadAd(services::AdRequest());
}

void AdmobAdBanner::MeasureView() {
    if (_bannerView) bannerSize.Value({_bannerView->GetWidthInPixels(), _bannerView->GetHeightInPixels()});
    else bannerSize.Value({0, 0});
}

void AdmobAdBanner::OnLoaded() {
    _loading = false;
    _currentRetry = 0;
    MeasureView();
    AdResult result = MakeResult(AdResultType::Success);
    result.networkName = "AdMob";
    RaiseResult(eventLoadResult, result, "load");
}

void AdmobAdBanner::OnLoadFailed(const services::LoadAdError& error) {
    _loading = false;
    if (!ScheduleRetry()) return;
    MeasureView();
    AdResult result = MakeResult(AdResultType::Failed);
    result.errorCode = std::to_string(error.GetCode());
    result.errorMessage = error.GetMessage();
    RaiseResult(eventLoadResult, result, "load");
}

void AdmobAdBanner::Show(const std::string&) {
    if (Off()) return;
    _isUsed = true;
    if (!_adUnitId.empty() && _bannerView) _bannerView->Show();
}

void AdmobAdBanner::Hide() {
    _isUsed = false;
    if (!_adUnitId.empty() && _bannerView) _bannerView->Hide();
}

void AdmobAdBanner::ShowByOther() {
    if (!_isUsed || _adUnitId.empty()) return;
    Load();  // a load under way is kept: it brings the fresh banner
    if (_bannerView) _bannerView->Show();
}

void AdmobAdBanner::HideByOther() {
    if (!_adUnitId.empty() && _bannerView) _bannerView->Hide();
}

void AdmobAdBanner::OnAdRemoved() {
    if (!adRemoved.Value()) return;
    _isUsed = false;
    if (_adUnitId.empty()) return;
    _bannerView.reset();
    bannerSize.Value({0, 0});
}

}  // namespace Tolvo::Ad::Admob

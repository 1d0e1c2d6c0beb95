#include "game/adkit/AppLovinBanners.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Tolvo::Ad::AppLovin {

template <class Base>
void AppLovinAdView<Base>::Init(const std::string& adUnitId) {
    if (Off()) return;
    auto at = SdkPosition();
    if (!at) {
        engine::Log::ErrorF("{} ad: position is out of range for this network; the ad stays off.", this->_adFormat());
        return;
    }
    this->_adUnitId = adUnitId;
    if (adUnitId.empty()) return;
    Subscribe();
    SdkCreate(*at);
    if (this->_isUsed) SdkShow();  // wanted before the network was up
    Load();
}

template <class Base>
void AppLovinAdView<Base>::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    engine::Ref<AppLovinAdView> self(this);
    loaded_ = engine::Delegate<void(std::string, Info)>(this, [self](std::string unit, Info info) {
        engine::MainThread::Post([self, unit, info] {
            if (auto* s = self.get()) s->OnLoaded(unit, info);
        });
    });
    failed_ = engine::Delegate<void(std::string, Error)>(this, [self](std::string unit, Error error) {
        engine::MainThread::Post([self, unit, error] {
            if (auto* s = self.get()) s->OnLoadFailed(unit, error);
        });
    });
    paid_ = engine::Delegate<void(std::string, Info)>(this, [self](std::string unit, Info info) {
        engine::MainThread::Post([self, unit, info] {
            if (auto* s = self.get()) s->OnPaid(unit, info);
        });
    });
    auto& cb = Callbacks();
    cb.OnAdLoadedEvent.Add(loaded_);
    cb.OnAdLoadFailedEvent.Add(failed_);
    cb.OnAdRevenuePaidEvent.Add(paid_);
}

template <class Base>
void AppLovinAdView<Base>::OnDestroy() {
    if (!subscribed_) return;
    auto& cb = Callbacks();
    cb.OnAdLoadedEvent.Remove(loaded_);
    cb.OnAdLoadFailedEvent.Remove(failed_);
    cb.OnAdRevenuePaidEvent.Remove(paid_);
}

template <class Base>
void AppLovinAdView<Base>::Load() {
    if (this->adRemoved.Value()) return;
    SdkStartAutoRefresh();
}

template <class Base>
void AppLovinAdView<Base>::OnLoaded(std::string unit, Info info) {
    if (unit != this->_adUnitId) return;
    Measure(true);
    AdResult result = this->MakeResult(AdResultType::Success);
    result.adUnitId = unit;
    result.networkName = info.networkName;
    this->RaiseResult(this->eventLoadResult, result, "load");
}

template <class Base>
void AppLovinAdView<Base>::OnLoadFailed(std::string unit, Error error) {
    if (unit != this->_adUnitId) return;
    Measure(true);
    AdResult result = this->MakeResult(AdResultType::Failed);
    result.adUnitId = unit;
    result.errorCode = error.codeName();
    result.errorMessage = error.message;
    this->RaiseResult(this->eventLoadResult, result, "load");
}

template <class Base>
void AppLovinAdView<Base>::OnPaid(std::string unit, Info info) {
    if (unit != this->_adUnitId) return;
    this->OnAdPaid(static_cast<float>(info.revenue), info.networkName);
}

template <class Base>
void AppLovinAdView<Base>::Show(const std::string&) {
    if (Off()) return;
    this->_isUsed = true;
    if (!this->_adUnitId.empty()) SdkShow();
}

template <class Base>
void AppLovinAdView<Base>::Hide() {
    this->_isUsed = false;
    if (!this->_adUnitId.empty()) SdkHide();
}

template <class Base>
void AppLovinAdView<Base>::ShowByOther() {
    if (this->_isUsed && !this->_adUnitId.empty()) SdkShow();
}

template <class Base>
void AppLovinAdView<Base>::HideByOther() {
    if (!this->_adUnitId.empty()) SdkHide();
}

template <class Base>
void AppLovinAdView<Base>::OnAdRemoved() {
    if (!this->adRemoved.Value()) return;
    this->_isUsed = false;
    if (this->_adUnitId.empty()) return;
    SdkDestroy();
    Measure(false);
}

template class AppLovinAdView<TAdBanner>;
template class AppLovinAdView<TAdMREC>;

services::MaxAdViewPosition AppLovinAdBanner::ToAdViewPosition(BannerPosition position) {
    using P = services::MaxAdViewPosition;
    switch (position) {
        case BannerPosition::TopLeft: return P::TopLeft;
        case BannerPosition::TopCenter: return P::TopCenter;
        case BannerPosition::TopRight: return P::TopRight;
        case BannerPosition::Centered: return P::Centered;
        case BannerPosition::CenterLeft: return P::CenterLeft;
        case BannerPosition::CenterRight: return P::CenterRight;
        case BannerPosition::BottomLeft: return P::BottomLeft;
        case BannerPosition::BottomCenter: return P::BottomCenter;
        case BannerPosition::BottomRight: return P::BottomRight;
    }
    throw std::out_of_range("position");
}

std::optional<services::MaxAdViewPosition> AppLovinAdBanner::SdkPosition() const {
    try {
        return ToAdViewPosition(position);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

void AppLovinAdBanner::SdkCreate(services::MaxAdViewPosition at) {
    services::MaxSdk::CreateBanner(_adUnitId, at);
    // The recorded size is the adaptive height, so the banner is asked for that height.
    services::MaxSdk::SetBannerExtraParameter(_adUnitId, "adaptive_banner", "true");
}

void AppLovinAdBanner::SdkStartAutoRefresh() {
    services::MaxSdk::SetBannerBackgroundColor(_adUnitId, engine::Color(0, 0, 0, 1));
    services::MaxSdk::StartBannerAutoRefresh(_adUnitId);
}

void AppLovinAdBanner::Measure(bool present) {
    if (present)
        bannerSize.Value({0, services::MaxSdk::GetAdaptiveBannerHeight() * services::MaxSdk::GetDeviceScreenDensity()});
    else bannerSize.Value({0, 0});
}

services::MaxAdViewPosition AppLovinAdMREC::ToAdViewPosition(MRECPosition position) {
    using P = services::MaxAdViewPosition;
    switch (position) {
        case MRECPosition::TopLeft: return P::TopLeft;
        case MRECPosition::TopCenter: return P::TopCenter;
        case MRECPosition::TopRight: return P::TopRight;
        case MRECPosition::Centered: return P::Centered;
        case MRECPosition::CenterLeft: return P::CenterLeft;
        case MRECPosition::CenterRight: return P::CenterRight;
        case MRECPosition::BottomLeft: return P::BottomLeft;
        case MRECPosition::BottomCenter: return P::BottomCenter;
        case MRECPosition::BottomRight: return P::BottomRight;
    }
    throw std::out_of_range("position");
}

std::optional<services::MaxAdViewPosition> AppLovinAdMREC::SdkPosition() const {
    try {
        return ToAdViewPosition(position);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace Tolvo::Ad::AppLovin

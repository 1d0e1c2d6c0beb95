#pragma once
#include <optional>
#include <string>

#include "game/adkit/TAd.h"
#include "game/foundation/BaseReference.h"
#include "services/max/MaxSdk.h"

namespace Tolvo::Ad::AppLovin {

// What the first network's banner and MREC share: the SDK's view callbacks, posted to the main
// thread and acted on only for this ad's unit; no retry (the SDK's auto-refresh keeps loading);
// show and hide under the `_isUsed` rule without reloading. The SDK only refreshes and shows a
// view that was created, so the view is created at `position` when the ad is set up.
template <class Base>
class AppLovinAdView : public Base {
public:
    AdvertiserType _advertiserType() const override { return AdvertiserType::Applovin; }

    void Init(const std::string& adUnitId) override;
    void Load() override;
    bool IsReady() const override { return !Off() && services::MaxSdk::IsInitialized(); }
    void OnAdRemoved() override;
    void Show(const std::string& placement) override;
    void Hide() override;
    void ShowByOther() override;
    void HideByOther() override;

protected:
    using Info = services::MaxAdInfo;
    using Error = services::MaxErrorInfo;

    bool Off() const { return this->adDisabled.Value() || this->adRemoved.Value(); }
    void OnDestroy() override;

    virtual services::MaxSdkCallbacks::AdView& Callbacks() const = 0;
    // The SDK's place for the ad's position; none for a value it has no place for.
    virtual std::optional<services::MaxAdViewPosition> SdkPosition() const = 0;
    virtual void SdkCreate(services::MaxAdViewPosition at) = 0;
    virtual void SdkStartAutoRefresh() = 0;
    virtual void SdkShow() = 0;
    virtual void SdkHide() = 0;
    virtual void SdkDestroy() = 0;
    // The banner records its size here; the MREC has none.
    virtual void Measure(bool) {}

private:
    void Subscribe();
    void OnLoaded(std::string unit, Info info);
    void OnLoadFailed(std::string unit, Error error);
    void OnPaid(std::string unit, Info info);

    bool subscribed_ = false;
    engine::Delegate<void(std::string, Info)> loaded_, paid_;
    engine::Delegate<void(std::string, Error)> failed_;
};

class AppLovinAdBanner : public AppLovinAdView<TAdBanner> {
public:
    SOArchitecture::Vector2Reference bannerSize;  // read by the safe area
    BannerPosition position = BannerPosition::BottomCenter;

    static services::MaxAdViewPosition ToAdViewPosition(BannerPosition position);

protected:
    services::MaxSdkCallbacks::AdView& Callbacks() const override { return services::MaxSdkCallbacks::Banner; }
    std::optional<services::MaxAdViewPosition> SdkPosition() const override;
    void SdkCreate(services::MaxAdViewPosition at) override;
    void SdkStartAutoRefresh() override;
    void SdkShow() override { services::MaxSdk::ShowBanner(_adUnitId); }
    void SdkHide() override { services::MaxSdk::HideBanner(_adUnitId); }
    void SdkDestroy() override { services::MaxSdk::DestroyBanner(_adUnitId); }
    // (0, the adaptive height in pixels) while the banner is there, (0, 0) once it is gone.
    void Measure(bool present) override;
};

class AppLovinAdMREC : public AppLovinAdView<TAdMREC> {
public:
    MRECPosition position = MRECPosition::Centered;

    // Throws std::out_of_range naming "position" for a value outside the nine places.
    static services::MaxAdViewPosition ToAdViewPosition(MRECPosition position);

protected:
    services::MaxSdkCallbacks::AdView& Callbacks() const override { return services::MaxSdkCallbacks::MRec; }
    std::optional<services::MaxAdViewPosition> SdkPosition() const override;
    void SdkCreate(services::MaxAdViewPosition at) override { services::MaxSdk::CreateMRec(_adUnitId, at); }
    void SdkStartAutoRefresh() override { services::MaxSdk::StartMRecAutoRefresh(_adUnitId); }
    void SdkShow() override { services::MaxSdk::ShowMRec(_adUnitId); }
    void SdkHide() override { services::MaxSdk::HideMRec(_adUnitId); }
    void SdkDestroy() override { services::MaxSdk::DestroyMRec(_adUnitId); }
};

}  // namespace Tolvo::Ad::AppLovin

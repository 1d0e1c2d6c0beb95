#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/adkit/TAd.h"
#include "game/foundation/BaseReference.h"
#include "services/admob/MobileAds.h"

namespace Tolvo::Ad::Admob {

// The second network's anchored adaptive banner. A position the network cannot place is refused
// when the banner is set up, with an error naming "position", so the other ads still start.
class AdmobAdBanner : public TAdBanner {
public:
    SOArchitecture::Vector2Reference bannerSize;  // read by the safe area
    BannerPosition position = BannerPosition::BottomCenter;
    std::unique_ptr<services::BannerView> _bannerView;
    bool _loading = false;

    static std::optional<services::AdPosition> ToAdPosition(BannerPosition position);

    AdvertiserType _advertiserType() const override { return AdvertiserType::Admob; }
    void Init(const std::string& adUnitId) override;
    void Load() override;
    bool IsReady() const override { return !Off(); }
    void OnAdRemoved() override;
    void Show(const std::string& placement) override;
    void Hide() override;
    void ShowByOther() override;
    void HideByOther() override;

protected:
    void OnDestroy() override { _bannerView.reset(); }

private:
    bool Off() const { return adDisabled.Value() || adRemoved.Value(); }
    void OnLoaded();
    void OnLoadFailed(const services::LoadAdError& error);
    void MeasureView();
    unsigned generation_ = 0;
};

}  // namespace Tolvo::Ad::Admob

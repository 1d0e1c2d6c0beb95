#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/adkit/TAd.h"
#include "game/foundation/BaseReference.h"
#include "services/admob/MobileAds.h"

namespace Tolvo::Ad::Admob {

// The second network's collapsible banner, at the top or the bottom only. Every load is a fresh
// view with a new request id; the view waits hidden until the game shows it. A position the
// network cannot place is refused when the banner is set up, with an error naming "position".
class AdmobAdCollapsibleBanner : public TAdBanner {
public:
    SOArchitecture::Vector2Reference bannerSize;  // read by the safe area
    BannerPosition position = BannerPosition::BottomCenter;
    std::unique_ptr<services::BannerView> _bannerView;

    static std::optional<services::AdPosition> ToAdPosition(BannerPosition position);

    AdvertiserType _advertiserType() const override { return AdvertiserType::Admob; }
    void Init(const std::string& adUnitId) override;
    void Load() override;
    bool IsReady() const override;
    void OnAdRemoved() override;
    void Show(const std::string& placement) override;
    void Hide() override;
    void ShowByOther() override;
    void HideByOther() override;

    // The request of one load: which edge the banner collapses to and a new request id.
    services::AdRequest CreateRequest() const;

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

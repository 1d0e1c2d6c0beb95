#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "game/adkit/SOAdConfig.h"
#include "game/adkit/TAd.h"
#include "game/foundation/BaseReference.h"

namespace Tolvo::Ad {

// One ad network: starts its SDK and initialises those of its ads that were selected.
class TAdvertiser : public engine::MonoBehaviour {
public:
    engine::Ref<SOAdConfig> androidConfig;
    engine::Ref<SOAdConfig> iosConfig;  // never read: the build is for one platform
    SOArchitecture::BoolReference adRemoved;
    SOArchitecture::BoolReference adDisabled;
    engine::Ref<TAdAppOpen> appOpen;
    engine::Ref<TAdInter> interstitial;
    engine::Ref<TAdBanner> banner;
    engine::Ref<TAdBanner> collapsibleBanner;
    engine::Ref<TAdRewardedVideo> rewardedVideo;
    engine::Ref<TAdMREC> MRec;
    engine::Event<> actionInitCompleted;

    SOAdConfig* config() const { return androidConfig.get(); }

    virtual void Init() = 0;
    virtual void InitAds(TAdAppOpen* selectedAppOpen, TAdInter* selectedInterstitial, TAdBanner* selectedBanner,
                         TAdBanner* selectedCollapsibleBanner, TAdMREC* selectedMRec,
                         TAdRewardedVideo* selectedRewardedVideo) = 0;
};

}  // namespace Tolvo::Ad

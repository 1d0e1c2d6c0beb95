#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/adkit/TAd.h"
#include "game/adkit/TAdvertiser.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/PersistentSingleton.h"

namespace Tolvo::Ad {

// Wires which ads hide, block and bring back which others, starts the networks one after another,
// and when the last is up hands every network the selected ads.
class TolvoAdManager : public Common::PersistentSingleton<TolvoAdManager> {
public:
    std::vector<engine::Ref<TAdvertiser>> advertisers;
    engine::Ref<TAdAppOpen> appOpen;
    engine::Ref<TAdInter> interstitial;
    engine::Ref<TAdBanner> banner;
    engine::Ref<TAdBanner> collapsibleBanner;
    engine::Ref<TAdMREC> MRec;
    engine::Ref<TAdRewardedVideo> rewardedVideo;
    bool _adInitialized = false;
    engine::Ref<SOArchitecture::GameEvent> eventAdInitialized;
    bool _initialized = false;

    bool AdInitialized() const { return _adInitialized; }

    // The last network reported ready.
    void InitComplete();

protected:
    void Start() override;

private:
    void Wire();
    void InitAdvertiser(size_t index);
};

}  // namespace Tolvo::Ad

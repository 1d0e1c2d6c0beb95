#include "game/ads/AdsController.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"

namespace {

// Owner key of the callbacks handed to the manager: they belong to the request, not to this
// component, so a caller's callback still runs if the facade goes first.
const int requestKey = 0;

}  // namespace

AdsController* AdsController::Instance() {
    if (!instance) instance = engine::FindObjectOfType<AdsController>(true);
    return instance.get();
}

void AdsController::Awake() {
    if (!instance) instance = this;
}

void AdsController::OnDestroy() {
    if (instance.raw() == this) instance = nullptr;
}

void AdsController::ShowBanner() {
    if (adsRemove.Value()) return;
    AdsManager::Instance()->ShowBanner();
}

void AdsController::ShowCollabsible(const std::string& placement) {
    if (adsRemove.Value()) return;
    AdsManager::Instance()->ShowCollapsibleBanner(
        "collapsible_banner_" + placement, engine::Action(&requestKey, [] { engine::Log::Warning("collapsible open"); }),
        engine::Action(&requestKey, [] { engine::Log::Warning("collapsible closed"); }), 0);
}

void AdsController::ShowInterAds(const std::string& placement, engine::Action onComplete) {
    if (adsRemove.Value()) {
        if (onComplete) onComplete.SafeInvoke();
        return;
    }
    AdsManager::Instance()->ShowInterAds(
        placement, engine::Delegate<void(InterAdCloseReason)>(&requestKey, [onComplete](InterAdCloseReason reason) {
            engine::Log::Warning("inter_closed : " + engine::ToText(reason));
            if (onComplete) onComplete.SafeInvoke();
        }));
}

void AdsController::ShowRewardAds(const std::string& placement, engine::Action onComplete) {
    AdsManager* manager = AdsManager::Instance();
    if (!manager->IsRewardAdsAvailable()) {
        AdsNotReadyShow().Forget();
        return;
    }
    manager->ShowRewardAds(placement, engine::Action(&requestKey, [onComplete] {
                               engine::Log::Warning("reward_closed_succeeded");
                               if (onComplete) onComplete.SafeInvoke();
                           }));
}

// A second request while the popup is still being added would add a second copy of it.
engine::Task<> AdsController::AdsNotReadyShow() {
    if (notReadyAdding_) {
        engine::Log::Warning(std::string("Scene ") + SceneConst::AdsNotReadyScene + " is already loaded.");
        co_return;
    }
    notReadyAdding_ = true;
    co_await SceneManagerWrapper::Add(SceneConst::AdsNotReadyScene);
    notReadyAdding_ = false;
}

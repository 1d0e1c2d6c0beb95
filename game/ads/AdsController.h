#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/tasks/Task.h"
#include "game/foundation/BaseReference.h"

// The only door through which game code asks for ads. Each request names its placement; the
// shared "ads removed" flag spares rewarded ads only.
class AdsController : public engine::Behaviour {
public:
    // The first controller created, until it goes; game code reads it directly.
    static inline engine::Ref<AdsController> instance;
    static AdsController* Instance();

    Tolvo::SOArchitecture::BoolReference adsRemove;  // set in content

    // One more banner request.
    void ShowBanner();
    void ShowCollabsible(const std::string& placement);
    // `onComplete` runs once the request has ended, whatever its outcome; at once when nothing shows.
    void ShowInterAds(const std::string& placement, engine::Action onComplete = {});
    // `onComplete` runs only when the reward was earned; with no ad ready the not-ready popup opens
    // and the request is dropped.
    void ShowRewardAds(const std::string& placement, engine::Action onComplete);
    engine::Task<> AdsNotReadyShow();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline bool notReadyAdding_ = false;
};

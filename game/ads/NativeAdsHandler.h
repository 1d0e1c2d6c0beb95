#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/tasks/Routine.h"
#include "game/ads/AdmobIdChain.h"

// One requested native ad: its id chain, its refresh interval and what it tells its view. The
// load step is not built: a handler never loads, so views keep their fallback content.
class NativeAdsHandler : public std::enable_shared_from_this<NativeAdsHandler> {
public:
    std::string placement;
    float refreshInterval = 0;  // seconds
    engine::Ref<engine::Behaviour> routineHost;  // runs the timed routines: the ad manager
    engine::Action OnLoadSucceeded;
    engine::Action OnImpression;
    AdmobIdChain idChain{std::vector<std::string>{}};
    int retryAttemp = 0;  // a retry count for the load step
    bool loaded = false;
    bool impressionRecorded = false;

    bool IsLoaded() const { return loaded; }
    bool ImpressionRecorded() const { return impressionRecorded; }

    // Keeps the chain and the host; the load runs on the main thread's next update.
    void Initiate(AdmobIdChain chain, engine::Behaviour* host);
    void Load();
    engine::Routine LoadDelayed(float delayed);
    void Dispose();

    // The native ad's answers.
    void OnNativeAdImpression();
    void OnNativeAdClicked();
    void OnNativeAdClose();
    void OnNativeAdOpen();
};

#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "game/foundation/BaseReference.h"
#include "game/tracking/TrackingAd.h"

class AdsManager;

// The start-up of the init scene: counts the session, starts the ad manager with the game's
// banner set-up, copies the remote ad settings once the remote configuration is done, tries an
// app-open ad from the second session on, then loads the game screen. It also forwards every
// paid impression to attribution and to "ad_paid", for the whole run.
class InitAds : public engine::Behaviour {
public:
    // Set in content: the shared variables the remote configuration fills.
    Tolvo::SOArchitecture::FloatReference collapInterval;
    Tolvo::SOArchitecture::IntReference bannerType;
    Tolvo::SOArchitecture::FloatReference interInterval;
    Tolvo::SOArchitecture::FloatReference admobChainReloadDelayed;
    Tolvo::SOArchitecture::StringReference bannerId;
    Tolvo::SOArchitecture::StringReference collabId;
    Tolvo::SOArchitecture::BoolReference configDone;
    engine::Ref<Game::Scripts::Tracking::TrackingAd> adTracking;
    Tolvo::SOArchitecture::FloatReference collabDelayTime;
    Tolvo::SOArchitecture::BoolReference reloadBanner;

    // A start-up that never hears of the remote configuration or of the first ad network would
    // wait on a blank screen for ever; each wait gives up after this many seconds of real time.
    static constexpr float kConfigWaitLimit = 10;
    static constexpr float kNetworkWaitLimit = 10;

    // The ids of a text: one per line, carriage returns dropped, empty lines skipped, in order.
    static std::vector<std::string> GetIds(const std::string& text);

    // One paid impression, to attribution and then to `tracking`'s "ad_paid" (when there is one).
    static void ForwardRevenue(Game::Scripts::Tracking::TrackingAd* tracking, const std::string& mediation,
                               const std::string& placement, const std::string& adUnitId, const std::string& network,
                               const std::string& format, double revenue, const std::string& currency);

protected:
    void Awake() override;

private:
    engine::Routine WaitForConfig();
    engine::Routine ShowAppOpenAdsRoutine();
    void CopyRemoteSettings(AdsManager& manager);
    void SubscribeRevenue();
    engine::Task<> LoadGamePlay();

    engine::Ref<AdsManager> ads_;
    bool gamePlayRequested_ = false;
};

#pragma once
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/NativeAdView.h"
#include "game/foundation/SGTMB.h"

// A full-screen overlay of native views: game time and audio stand still while it is up, and
// its close button appears after a countdown of real time.
class NativeAdViewEngage : public SGTMB<NativeAdViewEngage> {
public:
    float duration = 5;  // seconds of real time before the close button shows
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Text> textCoutdown;
    engine::Ref<engine::Image> imageFilled;
    engine::Ref<engine::Button> buttonClose;
    float time = 0;
    bool finished = false;
    float cachedTimeScale = 1;
    bool cachedAudioStatus = false;
    engine::Action actionClosed;
    std::vector<engine::Ref<NativeAdView>> nativeAdViews;

    void Initiate();
    // Without a loaded view nothing shows and `ActionClosed` runs at once. A second call while
    // the overlay is up is ignored.
    void Show(engine::Action ActionClosed);
    void Close();
    void LoadAd();
    int GetLoadedAdCount() const;
    bool IsShowing() const { return paused_; }
    static float CalculateScreenToCanvasScale(const engine::CanvasScaler* canvasScaler);
    static bool IsEditor() { return false; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FinishCountdown();
    void Restore();

    bool paused_ = false;
    std::vector<engine::Action> waitingClosed_;  // callers that asked while the overlay was up  // the time scale and audio pause are ours to give back
};

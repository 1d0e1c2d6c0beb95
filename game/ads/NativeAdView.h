#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class AdsManager;
class NativeAdsHandler;

// What a native ad shows. An absent string means the ad has no such asset.
struct NativeAdData {
    engine::TexturePtr iconTexture;
    engine::TexturePtr adchoicesLogoTexture;
    std::optional<std::string> headlineText;
    std::optional<std::string> bodyText;
    std::optional<std::string> advertiserText;
    std::optional<std::string> callToActionText;
    std::optional<std::string> storeText;
    std::optional<std::string> priceText;
    float starRating = 0;  // 0 to 5
};

// A view's fallback content, and where its call-to-action leads.
class NativeAdViewSO : public engine::ScriptableObject {
public:
    NativeAdData data;
    std::string url;  // may be empty
};

// A native ad drawn by the game's own UI: it shows its fallback content, asks the ad manager for
// a handler of its key and, once that handler has an ad, fits the ad's click areas.
class NativeAdView : public engine::Behaviour {
public:
    std::string key;
    std::string placement;
    bool loadOnCreate = true;
    bool disposeAdOnRemoval = true;
    float loadDelayTime = 0;  // seconds of real time before the first load
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::RawImage> iconImage;
    engine::Ref<engine::RawImage> adChoicesLogoImage;
    engine::Ref<engine::Text> headlineText;
    engine::Ref<engine::Text> advertiserText;
    engine::Ref<engine::Text> bodyText;
    engine::Ref<engine::Text> callToActionText;
    engine::Ref<engine::Text> storeText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> rateScoreText;
    std::vector<engine::Ref<engine::Image>> fiveStartImages;
    engine::Ref<engine::Button> buttonCta;
    engine::Ref<NativeAdViewSO> fallbackDataObject;
    engine::RoutineHandle loadRoutine;
    bool isAdAssetsAvailable = false;
    bool isColliderUpdated = false;
    std::shared_ptr<NativeAdsHandler> adsHandler;
    bool getPreloadedAd = true;
    bool loadDelayApplied = true;
    float time = 0;

    bool IsAdLoaded() const;
    bool IsAdImpression() const;
    void LoadAd();

    static void Setup(NativeAdView& view, NativeAdsHandler& handler);
    static void SetupData(NativeAdView& view, const NativeAdData& data);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAdLoaded();
    void OpenFallbackUrl();
    static engine::Routine LoadRoutine(engine::Ref<NativeAdView> view, engine::Ref<AdsManager> manager);
    static engine::Routine SetupWhenShown(engine::Ref<NativeAdView> view);

    engine::Ref<AdsManager> routineHost_;  // where `loadRoutine` runs
    engine::RoutineHandle setupRoutine_;
    bool ctaListenerAdded_ = false;
};

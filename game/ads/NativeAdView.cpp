#include "game/ads/NativeAdView.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeAdsHandler.h"

namespace {

constexpr float kMinRefreshInterval = 10;

template <class G>
void ShowTexture(const engine::Ref<G>& image, const engine::TexturePtr& texture) {
    if (!image) return;
    image->texture = texture;
    image->gameObject().SetActive(texture != nullptr);
}

void ShowText(const engine::Ref<engine::Text>& text, const std::optional<std::string>& value) {
    if (!text) return;
    if (value) text->text = *value;
    text->gameObject().SetActive(value.has_value());
}

// Sizes the element's box to its rectangle, so a tap anywhere on it reaches the ad.
void FitCollider(engine::Component* element) {
    if (!element) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(&element->gameObject().transform());
    if (!rect) return;
    auto* box = element->gameObject().GetComponent<engine::BoxCollider2D>();
    if (!box) box = &element->gameObject().AddComponent<engine::BoxCollider2D>();
    engine::Rect r = rect->rect();
    box->size = {r.width, r.height};
    box->offset = {r.width * (0.5f - rect->pivot().x), r.height * (0.5f - rect->pivot().y)};
}

}  // namespace

void NativeAdView::Awake() {
    if (loadOnCreate) LoadAd();
}

void NativeAdView::OnDestroy() {
    if (disposeAdOnRemoval && adsHandler) adsHandler->Dispose();
    // The routines run on the ad manager, which outlives the view: they go with it.
    if (routineHost_) {
        routineHost_->StopCoroutine(loadRoutine);
        routineHost_->StopCoroutine(setupRoutine_);
    }
}

bool NativeAdView::IsAdLoaded() const { return adsHandler && adsHandler->IsLoaded(); }
bool NativeAdView::IsAdImpression() const { return adsHandler && adsHandler->ImpressionRecorded(); }

void NativeAdView::LoadAd() {
    if (routineHost_) routineHost_->StopCoroutine(loadRoutine);
    routineHost_ = AdsManager::Instance();
    loadRoutine = routineHost_->StartCoroutine(LoadRoutine(this, routineHost_));
}

engine::Routine NativeAdView::LoadRoutine(engine::Ref<NativeAdView> view, engine::Ref<AdsManager> manager) {
    if (view->fallbackDataObject && !view->isAdAssetsAvailable) {
        SetupData(*view, view->fallbackDataObject->data);
        // One listener for the view's life: each reload would otherwise open the page once more.
        if (view->buttonCta && !view->ctaListenerAdded_) {
            view->ctaListenerAdded_ = true;
            view->buttonCta->onClick.AddListener(engine::Action(view.get(), &NativeAdView::OpenFallbackUrl));
        }
    } else if (view->container) {
        view->container->SetActive(view->isAdAssetsAvailable);
    }

    co_await engine::NextFrame{};
    while (manager && !manager->isApplovinInitialized) co_await engine::NextFrame{};
    if (!view || !manager) co_return;

    if (view->loadDelayApplied && view->loadDelayTime > 0) {
        view->loadDelayApplied = false;
        co_await engine::WaitForSecondsRealtime(view->loadDelayTime);
        if (!view || !manager) co_return;
    }

    if (view->getPreloadedAd) {
        view->adsHandler = manager->RequestPreloadedNativeAd(view->key, view->placement);
        view->getPreloadedAd = false;
        if (view->adsHandler && view->adsHandler->IsLoaded()) {
            view->OnAdLoaded();
            co_return;
        }
    }
    view->adsHandler = manager->RequestNativeAd(view->key, view->placement);
    view->adsHandler->OnLoadSucceeded = engine::Action(view.get(), &NativeAdView::OnAdLoaded);
}

void NativeAdView::OpenFallbackUrl() {
    if (fallbackDataObject && !fallbackDataObject->url.empty()) engine::Application::OpenURL(fallbackDataObject->url);
}

void NativeAdView::OnAdLoaded() {
    isAdAssetsAvailable = true;
    if (container) container->SetActive(true);
    routineHost_ = AdsManager::Instance();
    routineHost_->StopCoroutine(setupRoutine_);
    setupRoutine_ = routineHost_->StartCoroutine(SetupWhenShown(this));
}

engine::Routine NativeAdView::SetupWhenShown(engine::Ref<NativeAdView> view) {
    while (view && !(view->container && view->container->activeInHierarchy())) co_await engine::NextFrame{};
    if (view && view->adsHandler) Setup(*view, *view->adsHandler);
}

void NativeAdView::Setup(NativeAdView& view, NativeAdsHandler&) {
    if (!view.isColliderUpdated) {
        view.isColliderUpdated = true;
        FitCollider(view.iconImage.get());
        FitCollider(view.adChoicesLogoImage.get());
        FitCollider(view.headlineText.get());
        FitCollider(view.advertiserText.get());
        FitCollider(view.bodyText.get());
        FitCollider(view.callToActionText.get());
        FitCollider(view.storeText.get());
        FitCollider(view.priceText.get());
    }
    // The ad's own click areas take over from the fallback's button.
    if (view.buttonCta) view.buttonCta->enabled = false;
}

void NativeAdView::SetupData(NativeAdView& view, const NativeAdData& data) {
    ShowTexture(view.adChoicesLogoImage, data.adchoicesLogoTexture);
    ShowTexture(view.iconImage, data.iconTexture);
    ShowText(view.headlineText, data.headlineText);
    ShowText(view.advertiserText, data.advertiserText);
    ShowText(view.bodyText, data.bodyText);
    ShowText(view.storeText, data.storeText);
    ShowText(view.priceText, data.priceText);

    if (view.callToActionText) {
        if (data.callToActionText) {
            view.callToActionText->text = *data.callToActionText;
            view.callToActionText->gameObject().SetActive(true);
        } else if (view.buttonCta) {
            view.buttonCta->gameObject().SetActive(false);
        }
    }

    if (view.rateScoreText) {
        float r = data.starRating;
        if (r > 0 && r <= 5) {
            view.rateScoreText->text = fmt::format("{:.1f}", r);
            view.rateScoreText->gameObject().SetActive(true);
            int n = static_cast<int>(r);
            auto star = [&](int i) -> engine::Image* {
                return i < static_cast<int>(view.fiveStartImages.size()) ? view.fiveStartImages[i].get() : nullptr;
            };
            if (n < 1) {
                if (auto* s = star(n)) s->color = engine::Color(1, 1, 1, r - n);
            } else {
                for (int i = 0; i < n; ++i)
                    if (auto* s = star(i)) s->color = engine::Color::white();
                if (n <= 4)
                    if (auto* s = star(n)) s->color = engine::Color(1, 1, 1, r - n);
            }
        } else {
            view.rateScoreText->gameObject().SetActive(false);
        }
    }
}

void NativeAdView::Update() {
    if (!adsHandler || adsHandler->refreshInterval <= kMinRefreshInterval) return;
    if (adsHandler->ImpressionRecorded()) time += engine::Time::unscaledDeltaTime();
    if (time > adsHandler->refreshInterval) {
        engine::Log::Info("reload ad " + key);
        LoadAd();
        time = 0;
    }
}

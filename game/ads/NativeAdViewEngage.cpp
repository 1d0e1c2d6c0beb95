#include "game/ads/NativeAdViewEngage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/ads/AdsManager.h"

namespace {
constexpr float kDoneDuration = 0.0001f;
}

void NativeAdViewEngage::Awake() { SGTMB<NativeAdViewEngage>::Awake(); }

void NativeAdViewEngage::OnDestroy() {
    // Gone while up: the game must not stay frozen and silent.
    Restore();
    SGTMB<NativeAdViewEngage>::OnDestroy();
}

void NativeAdViewEngage::Initiate() {
    if (buttonClose) {
        engine::Action close(this, &NativeAdViewEngage::Close);
        if (!buttonClose->onClick.Contains(close)) buttonClose->onClick.AddListener(close);
    }
}

int NativeAdViewEngage::GetLoadedAdCount() const {
    int count = 0;
    for (auto& view : nativeAdViews)
        if (view && view->IsAdLoaded()) ++count;
    return count;
}

void NativeAdViewEngage::Show(engine::Action ActionClosed) {
    if (paused_) {
        // One overlay, one pause: the caller waits for the overlay that is up.
        engine::Log::Warning("engage ads are already shown, show ignored");
        if (ActionClosed) waitingClosed_.push_back(std::move(ActionClosed));
        return;
    }
    if (GetLoadedAdCount() == 0) {
        engine::Log::Warning("no ad loaded, close engage ads now");
        if (ActionClosed) ActionClosed.SafeInvoke();
        return;
    }
    gameObject().SetActive(true);
    if (duration <= kDoneDuration) {
        FinishCountdown();
    } else {
        time = duration + 0.5f;
        finished = false;
        if (textCoutdown) {
            textCoutdown->text = engine::ToText(duration);
            textCoutdown->gameObject().SetActive(true);
        }
        if (imageFilled) {
            imageFilled->fillAmount = 1;
            imageFilled->gameObject().SetActive(true);
        }
        if (buttonClose) buttonClose->gameObject().SetActive(false);
    }
    actionClosed = std::move(ActionClosed);
    // Banner pixels in canvas units: the canvas shows a unit as that many pixels.
    if (rectTransform)
        rectTransform->anchoredPosition(
            {0, AdsManager::GetAdaptiveBannerHeightInPixels() / CalculateScreenToCanvasScale(canvasScaler) + 10});

    cachedTimeScale = engine::Time::timeScale;
    engine::Time::timeScale = 0;
    cachedAudioStatus = engine::AudioListener::pause;
    engine::AudioListener::pause = true;
    paused_ = true;
}

void NativeAdViewEngage::Update() {
    if (finished) return;
    time -= engine::Time::unscaledDeltaTime();
    if (time > 0 && time < duration) {
        if (textCoutdown) textCoutdown->text = engine::ToText(static_cast<int>(time + 0.99f));
        if (imageFilled) imageFilled->fillAmount = std::clamp(time / duration, 0.f, 1.f);
    }
    if (time < 0) FinishCountdown();
}

void NativeAdViewEngage::FinishCountdown() {
    finished = true;
    if (textCoutdown) textCoutdown->gameObject().SetActive(false);
    if (imageFilled) imageFilled->gameObject().SetActive(false);
    if (buttonClose) buttonClose->gameObject().SetActive(true);
}

void NativeAdViewEngage::Restore() {
    if (!paused_) return;
    paused_ = false;
    engine::Time::timeScale = cachedTimeScale;
    engine::AudioListener::pause = cachedAudioStatus;
}

void NativeAdViewEngage::Close() {
    Restore();
    LoadAd();
    gameObject().SetActive(false);
    auto closed = std::exchange(actionClosed, {});
    auto waiting = std::exchange(waitingClosed_, {});
    if (closed) closed.SafeInvoke();
    for (auto& action : waiting) action.SafeInvoke();
}

void NativeAdViewEngage::LoadAd() {
    for (auto& view : nativeAdViews)
        if (view) view->LoadAd();
}

float NativeAdViewEngage::CalculateScreenToCanvasScale(const engine::CanvasScaler* canvasScaler) {
    if (!canvasScaler) return 1;
    float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
    engine::Vector2 reference = canvasScaler->referenceResolution;
    if (width <= 0 || height <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float match = std::clamp(canvasScaler->matchWidthOrHeight, 0.f, 1.f);
    float logWidth = std::log2(width / reference.x), logHeight = std::log2(height / reference.y);
    return std::pow(2.f, logWidth + (logHeight - logWidth) * match);
}

#include "game/ads/ApplovinMaxUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/ads/PlayerBridge.h"
#include "engine/core/Text.h"
#include "engine/render/Screen.h"
#include "engine/tasks/Waits.h"

namespace {

template <class... A>
void Call(const char* method, A&&... args) {
    services::AndroidJavaClass plugin(ApplovinMaxUtils::PluginClass);
    plugin.CallStatic(method, ApplovinMaxUtils::currentActivity(), std::forward<A>(args)...);
}

int32_t Truncated(float v) { return static_cast<int32_t>(v); }

std::vector<std::string> SplitAtBars(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

// A decimal number with a point, whatever the device's language; the whole text or nothing.
std::optional<double> ParseRevenue(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

struct Paid {
    double revenue;
    std::string second, third;
};

std::optional<Paid> ParsePaid(const char* message, const std::string& text) {
    auto fields = SplitAtBars(text);
    std::optional<double> revenue;
    // Fields past the ones listed are the plug-in's to add; the first ones are read.
    if (fields.size() >= 3) revenue = ParseRevenue(fields[0]);
    if (!revenue) {
        engine::Log::WarningF("{} dropped: \"{}\" does not start revenue|field|field with a decimal revenue.", message, text);
        return std::nullopt;
    }
    return Paid{*revenue, fields[1], fields[2]};
}

}  // namespace

services::AndroidJavaClass& ApplovinMaxUtils::playerClass() { return PlayerBridge::Get().player; }
const services::AndroidJavaObject& ApplovinMaxUtils::currentActivity() { return PlayerBridge::Get().activity; }

ApplovinMaxUtils& ApplovinMaxUtils::Initiate() {
    if (instance) return *instance;
    auto& go = engine::GameObject::Create(ReceiverName);
    engine::Object::DontDestroyOnLoad(&go);
    instance = &go.AddComponent<ApplovinMaxUtils>();
    return *instance;
}

void ApplovinMaxUtils::Awake() {
    using Handler = engine::Delegate<void(std::string)>;
    using Method = void (ApplovinMaxUtils::*)(std::string);
    const std::pair<const char*, Method> handlers[] = {
        {"Log", &ApplovinMaxUtils::Log},
        {"LogWarning", &ApplovinMaxUtils::LogWarning},
        {"LogError", &ApplovinMaxUtils::LogError},
        {"NotifyMrecLoaded", &ApplovinMaxUtils::NotifyMrecLoaded},
        {"NotifyMrecLoadFailed", &ApplovinMaxUtils::NotifyMrecLoadFailed},
        {"NotifyMrecPaid", &ApplovinMaxUtils::NotifyMrecPaid},
        {"NotifyNativeLoaded", &ApplovinMaxUtils::NotifyNativeLoaded},
        {"NotifyNativeLoadFailed", &ApplovinMaxUtils::NotifyNativeLoadFailed},
        {"NotifyNativePaid", &ApplovinMaxUtils::NotifyNativePaid},
    };
    for (auto& [name, method] : handlers) services::AndroidMessages::Register(gameObject(), name, Handler(this, method));
}

void ApplovinMaxUtils::OnDestroy() {
    for (const char* method : {"Log", "LogWarning", "LogError", "NotifyMrecLoaded", "NotifyMrecLoadFailed",
                               "NotifyMrecPaid", "NotifyNativeLoaded", "NotifyNativeLoadFailed", "NotifyNativePaid"})
        services::AndroidMessages::Unregister(gameObject(), method);
}

// ---- calls ----

void ApplovinMaxUtils::CreateMrec(const std::string& adUnitId, float scaleFactor) {
    mrecLoaded = false;
    Call("createMrec", adUnitId, scaleFactor);
}

void ApplovinMaxUtils::CreateMrec(const std::string& adUnitId) {
    float dpi = engine::Screen::dpi();
    CreateMrec(adUnitId, dpi > 0 ? dpi / 160.f : 1.f);
}

void ApplovinMaxUtils::ShowMrec() { Call("showMrec"); }
void ApplovinMaxUtils::HideMrec() { Call("hideMrec"); }

void ApplovinMaxUtils::UpdateMrec(float width, float height, float left, float top) {
    Call("updateMrec", Truncated(width), Truncated(height), Truncated(top), Truncated(left));
}

void ApplovinMaxUtils::UpdateMrecScale(float scale) { Call("updateMrecScale", scale); }

void ApplovinMaxUtils::CreateNative(const std::string& adUnitId) { Call("createNativeAd", adUnitId); }

void ApplovinMaxUtils::CreateNativeDelayed(const std::string& adUnitId, float delayed) {
    Initiate().StartCoroutine(CreateNativeAfter(adUnitId, delayed));
}

engine::Routine ApplovinMaxUtils::CreateNativeAfter(std::string adUnitId, float delayed) {
    co_await engine::WaitForSecondsRealtime(delayed);
    CreateNative(adUnitId);
}

void ApplovinMaxUtils::UpdateNative(const std::string& adUnitId, float x, float y, float w, float h) {
    // The plug-in takes y before x.
    Call("updateNativeAdPosition", adUnitId, Truncated(y), Truncated(x), Truncated(w), Truncated(h));
}

void ApplovinMaxUtils::SetNativeVisible(const std::string& adUnitId, bool visible) {
    Call("setNativeAdVisible", adUnitId, visible);
}

// ---- messages ----

void ApplovinMaxUtils::Log(std::string text) { engine::Log::Info(text); }
void ApplovinMaxUtils::LogWarning(std::string text) { engine::Log::Warning(text); }
void ApplovinMaxUtils::LogError(std::string text) { engine::Log::Error(text); }

void ApplovinMaxUtils::NotifyMrecLoaded(std::string) {
    mrecLoaded = true;
    OnMrecLoaded.Invoke();
}

void ApplovinMaxUtils::NotifyMrecLoadFailed(std::string) {
    mrecLoaded = false;
    OnMrecLoadFailed.Invoke();
}

void ApplovinMaxUtils::NotifyMrecPaid(std::string text) {
    if (auto paid = ParsePaid("NotifyMrecPaid", text)) OnMrecPaid.Invoke(paid->revenue, paid->second, paid->third);
}

void ApplovinMaxUtils::NotifyNativeLoaded(std::string text) {
    auto fields = SplitAtBars(text);
    if (fields.size() < 2) {
        engine::Log::WarningF("NotifyNativeLoaded dropped: \"{}\" does not start adUnitId|field.", text);
        return;
    }
    retryAttemps[fields[0]] = 0;
    OnNativeLoaded.Invoke(fields[0], fields[1]);
}

void ApplovinMaxUtils::NotifyNativeLoadFailed(std::string text) {
    int& count = retryAttemps[text];
    float delay = std::clamp(std::pow(2.f, static_cast<float>(std::min(count, 8))), 2.f, 128.f);
    CreateNativeDelayed(text, delay);
    engine::Log::Warning("native ad load failed: " + text + ", reload in: " + engine::ToText(delay));
    count = std::min(count + 1, 64);  // the delay stays at its cap; the count never wraps
    OnNativeLoadFailed.Invoke(text);
}

void ApplovinMaxUtils::NotifyNativePaid(std::string text) {
    if (auto paid = ParsePaid("NotifyNativePaid", text)) OnNativePaid.Invoke(paid->revenue, paid->second, paid->third);
}

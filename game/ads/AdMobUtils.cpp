#include "game/ads/AdMobUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/ads/PlayerBridge.h"

namespace {

template <class... A>
void Call(const char* method, A&&... args) {
    // The handle goes whether the call returns or throws; the exception reaches the caller.
    services::AndroidJavaClass plugin(AdMobUtils::PluginClass);
    plugin.CallStatic(method, AdMobUtils::currentActivity(), std::forward<A>(args)...);
}

}  // namespace

services::AndroidJavaClass& AdMobUtils::playerClass() { return PlayerBridge::Get().player; }
const services::AndroidJavaObject& AdMobUtils::currentActivity() { return PlayerBridge::Get().activity; }

AdMobUtils& AdMobUtils::Initiate() {
    // One receiver: a second object of the same name would never hear a message.
    if (instance) return *instance;
    auto& go = engine::GameObject::Create(ReceiverName);
    engine::Object::DontDestroyOnLoad(&go);
    instance = &go.AddComponent<AdMobUtils>();
    return *instance;
}

void AdMobUtils::Awake() {
    using Handler = engine::Delegate<void(std::string)>;
    services::AndroidMessages::Register(gameObject(), "Log", Handler(this, &AdMobUtils::Log));
    services::AndroidMessages::Register(gameObject(), "LogWarning", Handler(this, &AdMobUtils::LogWarning));
    services::AndroidMessages::Register(gameObject(), "LogError", Handler(this, &AdMobUtils::LogError));
}

void AdMobUtils::OnDestroy() {
    for (const char* method : {"Log", "LogWarning", "LogError"})
        services::AndroidMessages::Unregister(gameObject(), method);
}

void AdMobUtils::Log(std::string text) { engine::Log::Info(text); }
void AdMobUtils::LogWarning(std::string text) { engine::Log::Warning(text); }
void AdMobUtils::LogError(std::string text) { engine::Log::Error(text); }

void AdMobUtils::CreateNative(const std::string& adUnitId, const std::string& key) {
    Call("createNativeAd", adUnitId, key);
}

void AdMobUtils::UpdateNativePosition(const std::string& key, float left, float top, float width, float height) {
    // The plug-in takes the top before the left.
    Call("updateNativeAdPosition", key, static_cast<int32_t>(top), static_cast<int32_t>(left),
         static_cast<int32_t>(width), static_cast<int32_t>(height));
}

void AdMobUtils::SetNativeAdVisible(const std::string& key, bool visible) { Call("setNativeAdVisible", key, visible); }

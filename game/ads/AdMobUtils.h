#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "services/android/AndroidJava.h"

// The bridge to the maker's AdMob native-ad plug-in: static calls into its Android class, and the
// receiver object "AdMobUtils" that its log messages come back to.
class AdMobUtils : public engine::Behaviour {
public:
    static inline const std::string ReceiverName = "AdMobUtils";
    static inline const std::string PluginClass = "com.tolvo.ads.AdMobUtils";

    // The engine's player class and its current activity, read once on first use.
    static services::AndroidJavaClass& playerClass();
    static const services::AndroidJavaObject& currentActivity();
    static inline engine::Ref<AdMobUtils> instance;

    // The receiver, kept across scene loads; one for the whole run.
    static AdMobUtils& Initiate();

    static void CreateNative(const std::string& adUnitId, const std::string& key);
    static void UpdateNativePosition(const std::string& key, float left, float top, float width, float height);
    static void SetNativeAdVisible(const std::string& key, bool visible);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Log(std::string text);
    void LogWarning(std::string text);
    void LogError(std::string text);
};

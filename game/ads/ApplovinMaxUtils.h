#pragma once
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/tasks/Routine.h"
#include "services/android/AndroidJava.h"

// The bridge to the maker's AppLovin plug-in: the medium rectangle (300 x 250 dp) and native ads
// drawn as Android views over the game. Calls go to the plug-in's Android class; its answers come
// back as messages to the receiver object "ApplovinMaxUtils", on the main thread.
class ApplovinMaxUtils : public engine::Behaviour {
public:
    static inline const std::string ReceiverName = "ApplovinMaxUtils";
    static inline const std::string PluginClass = "com.tolvo.ads.ApplovinMaxUtils";

    static services::AndroidJavaClass& playerClass();
    static const services::AndroidJavaObject& currentActivity();
    static inline engine::Ref<ApplovinMaxUtils> instance;
    static inline bool mrecLoaded = false;

    static inline engine::Event<> OnMrecLoaded;
    static inline engine::Event<> OnMrecLoadFailed;
    static inline engine::Event<double, std::string, std::string> OnMrecPaid;
    static inline engine::Event<std::string, std::string> OnNativeLoaded;  // adUnitId, the plug-in's field
    static inline engine::Event<std::string> OnNativeLoadFailed;           // adUnitId
    static inline engine::Event<double, std::string, std::string> OnNativePaid;

    // Consecutive load failures per native ad unit.
    std::map<std::string, int> retryAttemps;

    // The receiver, kept across scene loads; the existing one when there is one.
    static ApplovinMaxUtils& Initiate();

    static void CreateMrec(const std::string& adUnitId, float scaleFactor);
    // Scaled by the screen's density (dpi / 160, or 1 when the screen does not say).
    static void CreateMrec(const std::string& adUnitId);
    static void ShowMrec();
    static void HideMrec();
    static void UpdateMrec(float width, float height, float left, float top);
    static void UpdateMrecScale(float scale);
    static void CreateNative(const std::string& adUnitId);
    // After `delayed` seconds of real time, on the receiver.
    static void CreateNativeDelayed(const std::string& adUnitId, float delayed);
    static void UpdateNative(const std::string& adUnitId, float x, float y, float w, float h);
    static void SetNativeVisible(const std::string& adUnitId, bool visible);

    // The plug-in's messages. Malformed ones (a wrong number of fields, a revenue that is not a
    // number) are dropped with a warning.
    void Log(std::string text);
    void LogWarning(std::string text);
    void LogError(std::string text);
    void NotifyMrecLoaded(std::string text);
    void NotifyMrecLoadFailed(std::string text);
    void NotifyMrecPaid(std::string text);
    void NotifyNativeLoaded(std::string text);
    void NotifyNativeLoadFailed(std::string text);
    void NotifyNativePaid(std::string text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine CreateNativeAfter(std::string adUnitId, float delayed);
};

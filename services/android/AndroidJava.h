#pragma once
// The Android side's stand-in: the engine's current activity, Java class handles by name with
// static calls on them, and the messages that Java code sends back to scene objects by name. The
// maker's two ad plug-ins (classes whose names end in "ApplovinMaxUtils" and "AdMobUtils") are
// simulated: every call is recorded; "createMrec" answers "NotifyMrecLoaded" (then
// "NotifyMrecPaid" with "revenue|network|unit") or "NotifyMrecLoadFailed", "createNativeAd"
// answers "NotifyNativeLoaded" with "unit|network" or "NotifyNativeLoadFailed" with the unit,
// and "showMrec" draws a 300 x 250 dp test MREC where the last "updateMrec" put it. A native ad
// that loaded ("NotifyNativeLoaded", also "NotifyNativePaid"; the AdMob plug-in only logs) is drawn
// where "updateNativeAdPosition" put it while "setNativeAdVisible" allows. Answers come from the
// service worker thread and reach their receivers on the main thread.
//
// The "android" section of the services configuration decides: "throwOn" (method names, or
// "Class.method", whose calls throw), "mrec" and "native" ("fill", "loadDelay", "revenue",
// "networkName") and "callbackThread".
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace services {

// A Java exception that reached native code ("java.lang.ClassNotFoundException: ...").
struct AndroidJavaException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A reference to a Java object (the current activity).
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    AndroidJavaObject(std::string className, int id) : className_(std::move(className)), id_(id) {}
    const std::string& className() const { return className_; }
    int id() const { return id_; }
    bool valid() const { return id_ != 0; }
    friend bool operator==(const AndroidJavaObject&, const AndroidJavaObject&) = default;

private:
    std::string className_;
    int id_ = 0;
};

// One argument of a static call: a Java object, a string, an int, a float or a boolean. Other
// kinds do not compile, as the Java side has no method for them.
class AndroidArg {
public:
    using Value = std::variant<AndroidJavaObject, std::string, int32_t, float, bool>;
    AndroidArg(AndroidJavaObject v) : value_(std::move(v)) {}
    AndroidArg(std::string v) : value_(std::move(v)) {}
    AndroidArg(const char* v) : value_(std::string(v ? v : "")) {}
    AndroidArg(int32_t v) : value_(v) {}
    AndroidArg(float v) : value_(v) {}
    AndroidArg(bool v) : value_(v) {}
    AndroidArg(double) = delete;
    AndroidArg(int64_t) = delete;

    const Value& value() const { return value_; }
    // "Object", "String", "int", "float", "boolean".
    const char* kind() const;
    std::string ToString() const;
    friend bool operator==(const AndroidArg&, const AndroidArg&) = default;

private:
    Value value_;
};

// A handle to a Java class. Its owner releases it (Dispose, or the destructor); a call through a
// released handle throws.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className);
    ~AndroidJavaClass();
    AndroidJavaClass(AndroidJavaClass&& other) noexcept;
    AndroidJavaClass& operator=(AndroidJavaClass&& other) noexcept;
    AndroidJavaClass(const AndroidJavaClass&) = delete;
    AndroidJavaClass& operator=(const AndroidJavaClass&) = delete;

    // The static object field of that name: the player class's "currentActivity".
    AndroidJavaObject GetStaticObject(std::string_view field) const;
    void CallStatic(std::string_view method, std::vector<AndroidArg> args);
    template <class... A>
    void CallStatic(std::string_view method, A&&... args) {
        CallStatic(method, std::vector<AndroidArg>{AndroidArg(std::forward<A>(args))...});
    }
    void Dispose();
    bool disposed() const { return !open_; }
    const std::string& className() const { return className_; }

private:
    std::string className_;
    bool open_ = false;
};

struct AndroidCall {
    std::string className;
    std::string method;
    std::vector<AndroidArg> args;
};

// Messages from Java to scene objects: a receiver object's name, a method and one string. A
// message reaches, on the main thread, the handler that the first active object of that name
// registered for the method; else it is dropped with a warning.
class AndroidMessages {
public:
    static void Register(engine::GameObject& receiver, std::string method, engine::Delegate<void(std::string)> handler);
    static void Unregister(engine::GameObject& receiver, std::string_view method);
    // Delivers now (main thread); false when it was dropped.
    static bool Deliver(const std::string& receiver, const std::string& method, const std::string& text);
};

class AndroidPlugins {
public:
    // The engine's player class; its static field "currentActivity" is the activity.
    static inline const std::string kPlayerClass = "com.tamsel.player.GamePlayerActivity";

    static AndroidJavaObject CurrentActivity();
    // Every static call, in order, with its arguments (also the ones that threw).
    static std::vector<AndroidCall> Calls();
    static int OpenClassHandles();
    // A message as a plug-in sends one: from the callback thread, delivered on the main thread.
    // Anything goes, malformed text included.
    static void SendMessage(std::string receiver, std::string method, std::string text);
    // The test MREC in screen pixels while it is shown, else empty.
    static engine::Rect MrecRect();
    // A plug-in's test native ad (by ad unit for AppLovin, by key for AdMob) in screen pixels
    // while it is drawn, else empty.
    static engine::Rect NativeRect(bool applovin, const std::string& id);
};

}  // namespace services

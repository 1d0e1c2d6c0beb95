#include "services/android/AndroidJava.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/Screen.h"
#include "services/common/AdRevenue.h"
#include "services/common/AdViews.h"
#include "services/common/EngineBound.h"
#include "services/common/ServiceWorker.h"
#include "services/common/ServicesConfig.h"

namespace services {

namespace {

constexpr int kActivityId = 1;

struct Registration {
    engine::Ref<engine::GameObject> receiver;
    std::string method;
    engine::Delegate<void(std::string)> handler;
};

struct Mrec {
    bool visible = false;
    bool placed = false;
    float width = 0, height = 0, top = 0, left = 0;
    float scale = 1;
    engine::Ref<AdViewBox> box;
};

// A native ad view of either plug-in, by plug-in and ad unit (AppLovin) or key (AdMob): drawn
// while it has an ad, has been placed and is visible.
struct NativeView {
    bool loaded = false;
    bool visible = true;
    bool placed = false;
    float top = 0, left = 0, width = 0, height = 0;  // pixels, the top from the top edge
    engine::Ref<AdViewBox> box;
};

struct State {
    std::recursive_mutex mutex;
    std::vector<AndroidCall> calls;
    std::vector<Registration> receivers;
    int openHandles = 0;
    Mrec mrec;
    std::map<std::string, NativeView> natives;
};

State& TheState() {
    static State s;
    return s;
}

void Reset() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.mrec.box) s.mrec.box->Remove(true);
    for (auto& [id, view] : s.natives)
        if (view.box) view.box->Remove(true);
    s.calls.clear();
    s.receivers.clear();
    s.mrec = {};
    s.natives.clear();
    // Handles still open belong to their owners; they count down as those release them.
}

void Bind() { ResetWithEngine(&Reset); }

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

enum class Plugin { None, Player, Max, AdMob };

Plugin PluginOf(std::string_view className) {
    if (className == AndroidPlugins::kPlayerClass) return Plugin::Player;
    if (EndsWith(className, "ApplovinMaxUtils")) return Plugin::Max;
    if (EndsWith(className, "AdMobUtils")) return Plugin::AdMob;
    return Plugin::None;
}

// The plug-ins' static methods and their parameters after the activity.
struct Signature {
    Plugin plugin;
    const char* method;
    std::vector<const char*> params;
};

const std::vector<Signature>& Signatures() {
    static const std::vector<Signature> list = {
        {Plugin::Max, "createMrec", {"String", "float"}},
        {Plugin::Max, "showMrec", {}},
        {Plugin::Max, "hideMrec", {}},
        {Plugin::Max, "updateMrec", {"int", "int", "int", "int"}},
        {Plugin::Max, "updateMrecScale", {"float"}},
        {Plugin::Max, "createNativeAd", {"String"}},
        {Plugin::Max, "updateNativeAdPosition", {"String", "int", "int", "int", "int"}},
        {Plugin::Max, "setNativeAdVisible", {"String", "boolean"}},
        {Plugin::AdMob, "createNativeAd", {"String", "String"}},
        {Plugin::AdMob, "updateNativeAdPosition", {"String", "int", "int", "int", "int"}},
        {Plugin::AdMob, "setNativeAdVisible", {"String", "boolean"}},
    };
    return list;
}

std::string SignatureText(const std::vector<AndroidArg>& args) {
    std::string s = "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + std::string(args[i].kind());
    return s + ")";
}

bool Matches(const Signature& sig, const std::vector<AndroidArg>& args) {
    if (args.size() != sig.params.size() + 1) return false;
    auto* activity = std::get_if<AndroidJavaObject>(&args[0].value());
    if (!activity || !activity->valid()) return false;
    for (size_t i = 0; i < sig.params.size(); ++i)
        if (std::string_view(args[i + 1].kind()) != sig.params[i]) return false;
    return true;
}

bool Throws(const std::string& className, std::string_view method) {
    auto list = ServicesConfig::Section("android")["throwOn"];
    if (!list.is_array()) return false;
    std::string shortClass = className.substr(className.rfind('.') == std::string::npos ? 0 : className.rfind('.') + 1);
    for (auto& entry : list) {
        if (!entry.is_string()) continue;
        auto e = entry.get<std::string>();
        if (e == method || e == shortClass + "." + std::string(method) || e == className + "." + std::string(method))
            return true;
    }
    return false;
}

CallbackThread Thread() { return ServicesConfig::Thread("android"); }

// Sends from the callback thread; the receiver is looked up on the main thread.
void Answer(double delay, std::string receiver, std::string method, std::string text) {
    ServiceWorker::After(delay, Thread(), [receiver, method, text] {
        RunOnMainThread([receiver, method, text] { AndroidMessages::Deliver(receiver, method, text); });
    });
}

// The same, with main-thread work that runs just before the message is delivered.
void AnswerAfter(double delay, std::string receiver, std::string method, std::string text,
                 std::function<void()> before) {
    ServiceWorker::After(delay, Thread(), [receiver, method, text, before] {
        RunOnMainThread([receiver, method, text, before] {
            before();
            AndroidMessages::Deliver(receiver, method, text);
        });
    });
}

struct PluginAd {
    bool fill = true;
    double loadDelay = 1;
    std::optional<double> revenue;
    std::string networkName = "AppLovin";
};

PluginAd PluginAdConfig(const char* kind) {
    auto section = ServicesConfig::Section("android")[kind];
    std::string where = std::string("android.") + kind;
    PluginAd c;
    c.fill = ReadBool(section, "fill", c.fill, where);
    c.loadDelay = ReadNumber(section, "loadDelay", c.loadDelay, where);
    c.revenue = 0.0002;
    if (section.is_object() && section.contains("revenue")) {
        if (section["revenue"].is_null()) c.revenue.reset();
        else c.revenue = ReadNumber(section, "revenue", 0.0002, where);
    }
    if (c.revenue && !IsAdRevenue(*c.revenue)) {
        WarnOnce(fmt::format("Service stand-ins: {}.revenue {} is not a revenue (US dollars from 0 to {}); the ads "
                             "pay nothing.", where, *c.revenue, kMaxAdRevenue));
        c.revenue.reset();
    }
    c.networkName = ReadString(section, "networkName", c.networkName, where);
    return c;
}

void RefreshMrec() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    auto& m = s.mrec;
    bool draw = m.visible && m.placed;
    if (draw && !m.box) {
        m.box = &AdViewBox::Create("Test MREC", "Test MREC \xC2\xB7 plug-in");
        m.box->FollowScreen(&RefreshMrec);
    }
    if (!m.box) return;
    // 300 x 250 dp scaled about the centre of the rect the last update gave (top from the top).
    float d = ScreenDensity();
    float w = std::round(300 * d * m.scale), h = std::round(250 * d * m.scale);
    float cx = m.left + m.width / 2;
    float cy = static_cast<float>(engine::Screen::height()) - (m.top + m.height / 2);
    m.box->Place({std::round(cx - w / 2), std::round(cy - h / 2), w, h});
    m.box->SetVisible(draw);
}

std::string NativeId(Plugin plugin, const std::string& id) { return (plugin == Plugin::Max ? "max:" : "admob:") + id; }

void RefreshNative(const std::string& nativeId) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    auto it = s.natives.find(nativeId);
    if (it == s.natives.end()) return;
    auto& v = it->second;
    bool draw = v.loaded && v.placed && v.visible;
    if (draw && !v.box) {
        std::string label = (nativeId.rfind("max:", 0) == 0 ? "Test native \xC2\xB7 AppLovin plug-in" : "Test native \xC2\xB7 AdMob plug-in");
        v.box = &AdViewBox::Create("Test native " + nativeId, label);
        v.box->FollowScreen([nativeId] { RefreshNative(nativeId); });
        v.box->SetColor(engine::Color(0.35f, 0.62f, 0.35f, 1));
    }
    if (!v.box) return;
    float bottom = static_cast<float>(engine::Screen::height()) - (v.top + v.height);
    v.box->Place({v.left, bottom, v.width, v.height});
    v.box->SetVisible(draw);
}

void SetNativeLoaded(const std::string& nativeId, bool loaded) {
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        s.natives[nativeId].loaded = loaded;
    }
    RefreshNative(nativeId);
}

int IntArg(const std::vector<AndroidArg>& a, size_t i) { return std::get<int32_t>(a[i].value()); }
float FloatArg(const std::vector<AndroidArg>& a, size_t i) { return std::get<float>(a[i].value()); }
const std::string& StringArg(const std::vector<AndroidArg>& a, size_t i) { return std::get<std::string>(a[i].value()); }

// What the plug-ins do with a call that matched its signature.
void Simulate(Plugin plugin, std::string_view method, const std::vector<AndroidArg>& args) {
    auto& s = TheState();
    if (plugin == Plugin::Max && method == "createMrec") {
        PluginAd c = PluginAdConfig("mrec");
        std::string unit = StringArg(args, 1);
        if (!c.fill) {
            Answer(c.loadDelay, "ApplovinMaxUtils", "NotifyMrecLoadFailed", unit);
            return;
        }
        Answer(c.loadDelay, "ApplovinMaxUtils", "NotifyMrecLoaded", unit);
        if (c.revenue)
            Answer(c.loadDelay, "ApplovinMaxUtils", "NotifyMrecPaid",
                   fmt::format("{}|{}|{}", *c.revenue, c.networkName, unit));
    } else if (plugin == Plugin::Max && (method == "showMrec" || method == "hideMrec")) {
        bool show = method == "showMrec";
        RunOnMainThread([show] {
            {
                auto& st = TheState();
                std::lock_guard lock(st.mutex);
                st.mrec.visible = show;
            }
            RefreshMrec();
        });
    } else if (plugin == Plugin::Max && method == "updateMrec") {
        std::lock_guard lock(s.mutex);
        s.mrec.width = static_cast<float>(IntArg(args, 1));
        s.mrec.height = static_cast<float>(IntArg(args, 2));
        s.mrec.top = static_cast<float>(IntArg(args, 3));
        s.mrec.left = static_cast<float>(IntArg(args, 4));
        s.mrec.placed = true;
        RunOnMainThread([] { RefreshMrec(); });
    } else if (plugin == Plugin::Max && method == "updateMrecScale") {
        std::lock_guard lock(s.mutex);
        float scale = FloatArg(args, 1);
        s.mrec.scale = std::isfinite(scale) && scale > 0 ? scale : 1.f;
        RunOnMainThread([] { RefreshMrec(); });
    } else if (method == "createNativeAd") {
        PluginAd c = PluginAdConfig("native");
        std::string unit = StringArg(args, 1);
        if (plugin == Plugin::AdMob) {
            // The AdMob plug-in tells only its log; the view appears where the key was placed.
            std::string key = StringArg(args, 2);
            std::string id = NativeId(plugin, key);
            Answer(0, "AdMobUtils", "Log", "native ad " + key + " requested for " + unit);
            if (c.fill)
                AnswerAfter(c.loadDelay, "AdMobUtils", "Log", "native ad " + key + " loaded",
                            [id] { SetNativeLoaded(id, true); });
            else
                AnswerAfter(c.loadDelay, "AdMobUtils", "LogError", "native ad " + key + " failed to load: no fill",
                            [id] { SetNativeLoaded(id, false); });
            return;
        }
        std::string id = NativeId(plugin, unit);
        if (c.fill) {
            AnswerAfter(c.loadDelay, "ApplovinMaxUtils", "NotifyNativeLoaded", unit + "|" + c.networkName,
                        [id] { SetNativeLoaded(id, true); });
            if (c.revenue)
                Answer(c.loadDelay, "ApplovinMaxUtils", "NotifyNativePaid",
                       fmt::format("{}|{}|{}", *c.revenue, c.networkName, unit));
        } else {
            AnswerAfter(c.loadDelay, "ApplovinMaxUtils", "NotifyNativeLoadFailed", unit,
                        [id] { SetNativeLoaded(id, false); });
        }
    } else if (method == "updateNativeAdPosition") {
        // (id, top, left, width, height) for both plug-ins: y comes before x.
        std::string id = NativeId(plugin, StringArg(args, 1));
        {
            std::lock_guard lock(s.mutex);
            auto& v = s.natives[id];
            v.top = static_cast<float>(IntArg(args, 2));
            v.left = static_cast<float>(IntArg(args, 3));
            v.width = static_cast<float>(IntArg(args, 4));
            v.height = static_cast<float>(IntArg(args, 5));
            v.placed = true;
        }
        RunOnMainThread([id] { RefreshNative(id); });
    } else if (method == "setNativeAdVisible") {
        std::string id = NativeId(plugin, StringArg(args, 1));
        bool visible = std::get<bool>(args[2].value());
        {
            std::lock_guard lock(s.mutex);
            s.natives[id].visible = visible;
        }
        RunOnMainThread([id] { RefreshNative(id); });
    }
}

}  // namespace

// ---- arguments ----

const char* AndroidArg::kind() const {
    switch (value_.index()) {
        case 0: return "Object";
        case 1: return "String";
        case 2: return "int";
        case 3: return "float";
        default: return "boolean";
    }
}

std::string AndroidArg::ToString() const {
    switch (value_.index()) {
        case 0: return std::get<AndroidJavaObject>(value_).className();
        case 1: return "\"" + std::get<std::string>(value_) + "\"";
        case 2: return std::to_string(std::get<int32_t>(value_));
        case 3: return engine::ToText(std::get<float>(value_));
        default: return std::get<bool>(value_) ? "true" : "false";
    }
}

// ---- class handles ----

AndroidJavaClass::AndroidJavaClass(std::string className) : className_(std::move(className)) {
    Bind();
    if (PluginOf(className_) == Plugin::None)
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + className_);
    open_ = true;
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    ++s.openHandles;
}

AndroidJavaClass::~AndroidJavaClass() { Dispose(); }

AndroidJavaClass::AndroidJavaClass(AndroidJavaClass&& other) noexcept
    : className_(std::move(other.className_)), open_(other.open_) {
    other.open_ = false;
}

AndroidJavaClass& AndroidJavaClass::operator=(AndroidJavaClass&& other) noexcept {
    if (this != &other) {
        Dispose();
        className_ = std::move(other.className_);
        open_ = other.open_;
        other.open_ = false;
    }
    return *this;
}

void AndroidJavaClass::Dispose() {
    if (!open_) return;
    open_ = false;
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.openHandles > 0) --s.openHandles;
}

AndroidJavaObject AndroidJavaClass::GetStaticObject(std::string_view field) const {
    if (!open_) throw std::logic_error("The Java class handle of " + className_ + " has been released.");
    if (PluginOf(className_) == Plugin::Player && field == "currentActivity") return AndroidPlugins::CurrentActivity();
    throw AndroidJavaException("java.lang.NoSuchFieldError: no static field \"" + std::string(field) + "\" in " +
                               className_);
}

void AndroidJavaClass::CallStatic(std::string_view method, std::vector<AndroidArg> args) {
    if (!open_) throw std::logic_error("The Java class handle of " + className_ + " has been released.");
    Bind();
    Plugin plugin = PluginOf(className_);
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        s.calls.push_back({className_, std::string(method), args});
    }
    if (Throws(className_, method))
        throw AndroidJavaException("java.lang.IllegalStateException: " + std::string(method) + " failed (configured so)");
    const Signature* found = nullptr;
    for (auto& sig : Signatures())
        if (sig.plugin == plugin && method == sig.method && Matches(sig, args)) found = &sig;
    if (!found)
        throw AndroidJavaException("java.lang.NoSuchMethodError: no static method \"" + std::string(method) + "\" " +
                                   SignatureText(args) + " in " + className_);
    Simulate(plugin, method, args);
}

// ---- messages ----

void AndroidMessages::Register(engine::GameObject& receiver, std::string method,
                               engine::Delegate<void(std::string)> handler) {
    Bind();
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    auto& list = s.receivers;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Registration& r) {
                   return !r.receiver || (r.receiver.get() == &receiver && r.method == method);
               }),
               list.end());
    list.push_back({&receiver, std::move(method), std::move(handler)});
}

void AndroidMessages::Unregister(engine::GameObject& receiver, std::string_view method) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    auto& list = s.receivers;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Registration& r) { return r.receiver.get() == &receiver && r.method == method; }),
               list.end());
}

bool AndroidMessages::Deliver(const std::string& receiver, const std::string& method, const std::string& text) {
    engine::GameObject* target = engine::GameObject::Find(receiver);
    if (!target) {
        engine::Log::WarningF("Message {}(\"{}\") to '{}' dropped: no active object has that name.", method, text,
                              receiver);
        return false;
    }
    engine::Delegate<void(std::string)> handler;
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        for (auto& r : s.receivers)
            if (r.receiver.get() == target && r.method == method && r.handler.IsCallable()) handler = r.handler;
    }
    if (!handler) {
        engine::Log::WarningF("Message {}(\"{}\") to '{}' dropped: the object has no handler for it.", method, text,
                              receiver);
        return false;
    }
    handler.SafeInvoke(text);
    return true;
}

// ---- the plug-ins ----

AndroidJavaObject AndroidPlugins::CurrentActivity() { return AndroidJavaObject(kPlayerClass, kActivityId); }

std::vector<AndroidCall> AndroidPlugins::Calls() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

int AndroidPlugins::OpenClassHandles() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.openHandles;
}

void AndroidPlugins::SendMessage(std::string receiver, std::string method, std::string text) {
    Bind();
    Answer(0, std::move(receiver), std::move(method), std::move(text));
}

engine::Rect AndroidPlugins::NativeRect(bool applovin, const std::string& id) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    auto it = s.natives.find(NativeId(applovin ? Plugin::Max : Plugin::AdMob, id));
    if (it == s.natives.end() || !it->second.box || !it->second.box->visible()) return {};
    return it->second.box->rect();
}

engine::Rect AndroidPlugins::MrecRect() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!s.mrec.box || !s.mrec.box->visible()) return {};
    return s.mrec.box->rect();
}

}  // namespace services

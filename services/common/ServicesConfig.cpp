#include "services/common/ServicesConfig.h"

#include <memory>
#include <mutex>
#include <set>

#include "engine/core/ContentPath.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "services/common/AdRevenue.h"
#include "services/common/EngineBound.h"

namespace services {

namespace {

using nlohmann::json;

struct State {
    std::mutex mutex;
    std::filesystem::path file;       // empty: the content file
    // Shared and never changed once made: a reader holds its snapshot without the lock and
    // without copying the tree.
    std::shared_ptr<const json> loaded;      // the file as read, once
    std::shared_ptr<const json> overridden;  // set by code until the engine shuts down
    std::shared_ptr<const json> remoteFile;
};

State& TheState() {
    static State s;
    return s;
}

std::filesystem::path ConfigFile(const State& s) {
    return s.file.empty() ? engine::ContentPath("data/services.json") : s.file;
}

std::string ParseFailure(const std::string& text);
void ForgetWarnings();
void NameWrongSections(const json& config);

std::optional<json> ReadObject(const std::filesystem::path& file, std::string* why) {
    auto bytes = engine::AtomicFile::ReadAll(file, why);
    if (!bytes) return std::nullopt;
    if (!engine::JsonDepthWithin(*bytes)) {
        if (why) *why = "nested more than " + std::to_string(engine::kMaxJsonDepth) + " levels deep";
        return std::nullopt;
    }
    json j = json::parse(*bytes, nullptr, false);
    if (j.is_discarded()) {
        if (why) *why = "not JSON: " + ParseFailure(*bytes);
        return std::nullopt;
    }
    if (!j.is_object()) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    NameWrongSections(j);
    return j;
}

// What the parser says of text it refused, without its exception's tag.
std::string ParseFailure(const std::string& text) {
    try {
        json parsed = json::parse(text);
        (void)parsed;
    } catch (const json::exception& e) {
        std::string what = e.what();
        if (auto tag = what.find("] "); what.starts_with("[json.exception.") && tag != std::string::npos)
            what.erase(0, tag + 2);
        return what;
    }
    return "refused by the parser";
}

// Warnings about the configuration, each said once until it changes: the same setting is read
// at every load.
struct Warned {
    std::mutex mutex;
    std::set<std::string, std::less<>> lines;
};

Warned& TheWarned() {
    static Warned w;
    return w;
}

void ForgetWarnings() {
    auto& w = TheWarned();
    std::lock_guard lock(w.mutex);
    w.lines.clear();
}

void ResetOverrides() {
    ForgetWarnings();
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.overridden.reset();
}

// The current configuration; the caller holds the lock.
std::shared_ptr<const json> Current(State& s) {
    if (s.overridden) return s.overridden;
    if (!s.loaded) {
        std::string why;
        auto j = ReadObject(ConfigFile(s), &why);
        if (!j) {
            engine::Log::ErrorF("Service stand-ins: could not read {} ({}); every service uses its defaults.",
                                ConfigFile(s).string(), why);
            j = json::object();
        }
        s.loaded = std::make_shared<const json>(std::move(*j));
    }
    return s.loaded;
}

std::shared_ptr<const json> Snapshot() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return Current(s);
}

const json& Member(const json& section, std::string_view key) {
    static const json none;
    if (!section.is_object()) return none;
    auto it = section.find(key);
    return it == section.end() ? none : *it;
}

// A member that holds settings; one of another kind is named (where it is read, it is ignored).
const json& SectionOf(const json& parent, std::string_view key, std::string_view where) {
    static const json none;
    const json& v = Member(parent, key);
    if (v.is_null() || v.is_object()) return v;
    WarnOnce(fmt::format("Service stand-ins: {}{}{} should be an object of settings, not {}; it is ignored.", where,
                         where.empty() ? "" : ".", key, v.type_name()));
    return none;
}

// Names every section of a configuration that is of the wrong kind, once, when it comes in.
void NameWrongSections(const json& config) {
    auto entries = [](const json& section, const std::string& where) {
        if (!section.is_object()) return;
        for (auto it = section.begin(); it != section.end(); ++it) SectionOf(section, it.key(), where);
    };
    for (const char* network : {"max", "admob"}) {
        const json& n = SectionOf(config, network, "");
        for (const char* inner : {"formats", "units"})
            entries(SectionOf(n, inner, network), std::string(network) + "." + inner);
    }
    for (const char* name : {"analytics", "review"}) SectionOf(config, name, "");
    SectionOf(SectionOf(config, "remoteConfig", ""), "values", "remoteConfig");
    const json& android = SectionOf(config, "android", "");
    for (const char* kind : {"mrec", "native"}) SectionOf(android, kind, "android");
}

void Merge(json& into, const json& over) {
    if (!over.is_object()) return;
    for (auto it = over.begin(); it != over.end(); ++it) into[it.key()] = it.value();
}

std::optional<double> ReadOptionalNumber(const json& section, std::string_view key, std::optional<double> fallback,
                                         std::string_view where) {
    const json& v = Member(section, key);
    if (!section.is_object() || !section.contains(key)) return fallback;
    if (v.is_null()) return std::nullopt;
    if (v.is_number()) return v.get<double>();
    WarnOnce(fmt::format("Service stand-ins: {}.{} should be a number or null; using the default.", where, key));
    return fallback;
}

std::string ErrorCodeText(const json& section, std::string_view key, std::string fallback, std::string_view where) {
    const json& v = Member(section, key);
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return ReadString(section, key, std::move(fallback), where);
}

CallbackThread ParseThread(const json& v, CallbackThread fallback, std::string_view where) {
    if (v.is_null()) return fallback;
    if (v == "worker") return CallbackThread::Worker;
    if (v == "main") return CallbackThread::Main;
    WarnOnce(fmt::format("Service stand-ins: {}.callbackThread should be \"worker\" or \"main\"; using the default.",
                         where));
    return fallback;
}

}  // namespace

void WarnOnce(std::string line) {
    {
        auto& w = TheWarned();
        std::lock_guard lock(w.mutex);
        if (!w.lines.insert(line).second) return;
    }
    ResetWithEngine(&ForgetWarnings);
    engine::Log::Warning(line);
}

double ReadNumber(const json& section, std::string_view key, double fallback, std::string_view where) {
    const json& v = Member(section, key);
    if (v.is_null()) return fallback;
    if (v.is_number()) return v.get<double>();
    WarnOnce(fmt::format("Service stand-ins: {}.{} should be a number; using the default.", where, key));
    return fallback;
}

bool ReadBool(const json& section, std::string_view key, bool fallback, std::string_view where) {
    const json& v = Member(section, key);
    if (v.is_null()) return fallback;
    if (v.is_boolean()) return v.get<bool>();
    WarnOnce(fmt::format("Service stand-ins: {}.{} should be true or false; using the default.", where, key));
    return fallback;
}

std::string ReadString(const json& section, std::string_view key, std::string fallback, std::string_view where) {
    const json& v = Member(section, key);
    if (v.is_null()) return fallback;
    if (v.is_string()) return v.get<std::string>();
    WarnOnce(fmt::format("Service stand-ins: {}.{} should be a text; using the default.", where, key));
    return fallback;
}

json ServicesConfig::Json() { return *Snapshot(); }

void ServicesConfig::Set(json config) {
    if (!config.is_object()) config = json::object();
    ForgetWarnings();
    NameWrongSections(config);
    ResetWithEngine(&ResetOverrides);
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.overridden = std::make_shared<const json>(std::move(config));
}

void ServicesConfig::Patch(const json& patch) {
    ForgetWarnings();
    NameWrongSections(patch);
    ResetWithEngine(&ResetOverrides);
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    json next = *Current(s);
    next.merge_patch(patch);
    if (!next.is_object()) next = json::object();
    s.overridden = std::make_shared<const json>(std::move(next));
}

bool ServicesConfig::UseFile(const std::filesystem::path& file) {
    std::string why;
    auto j = ReadObject(file, &why);
    if (!j) {
        engine::Log::ErrorF("Service stand-ins: could not read the configuration {} ({}).", file.string(), why);
        return false;
    }
    ForgetWarnings();
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.file = file;
    s.loaded = std::make_shared<const json>(std::move(*j));
    return true;
}

std::filesystem::path ServicesConfig::File() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return ConfigFile(s);
}

NetworkConfig ServicesConfig::Network(std::string_view network) {
    auto all = Snapshot();
    const json& n = Member(*all, network);
    std::string where(network);
    NetworkConfig c;
    c.starts = ReadBool(n, "starts", c.starts, where);
    c.startDelay = ReadNumber(n, "startDelay", c.startDelay, where);
    c.callbackThread = Thread(network);
    c.version = ReadString(n, "version", "stand-in 1.0", where);
    return c;
}

AdFormatConfig ServicesConfig::AdFormat(std::string_view network, std::string_view format, std::string_view unit) {
    auto all = Snapshot();
    const json& n = Member(*all, network);
    const json& formats = Member(n, "formats");
    json merged = json::object();
    Merge(merged, Member(formats, "default"));
    Merge(merged, Member(formats, format));
    if (!unit.empty()) Merge(merged, Member(Member(n, "units"), unit));

    std::string where = std::string(network) + "." + std::string(format);
    AdFormatConfig c;
    bool banner = format == "banner" || format == "mrec";
    c.revenue = banner ? 0.0002 : 0.002;
    c.networkName = network == "admob" ? "AdMob" : "AppLovin";
    c.fill = ReadBool(merged, "fill", c.fill, where);
    c.errorCode = ErrorCodeText(merged, "errorCode", c.errorCode, where);
    c.errorMessage = ReadString(merged, "errorMessage", c.errorMessage, where);
    c.loadDelay = ReadNumber(merged, "loadDelay", c.loadDelay, where);
    c.displayFails = ReadBool(merged, "displayFails", c.displayFails, where);
    c.displayErrorCode = ErrorCodeText(merged, "displayErrorCode", c.displayErrorCode, where);
    c.displayErrorMessage = ReadString(merged, "displayErrorMessage", c.displayErrorMessage, where);
    c.revenue = ReadOptionalNumber(merged, "revenue", c.revenue, where);
    if (c.revenue && !IsAdRevenue(*c.revenue)) {
        WarnOnce(fmt::format("Service stand-ins: {}.revenue {} is not a revenue (US dollars from 0 to {}); the ads "
                             "pay nothing.", where, *c.revenue, kMaxAdRevenue));
        c.revenue.reset();
    }
    c.networkName = ReadString(merged, "networkName", c.networkName, where);
    c.currency = ReadString(merged, "currency", c.currency, where);
    c.adWithError = ReadBool(merged, "adWithError", c.adWithError, where);
    c.rewardAfter = ReadNumber(merged, "rewardAfter", c.rewardAfter, where);
    c.rewardLabel = ReadString(merged, "rewardLabel", c.rewardLabel, where);
    c.rewardAmount = ReadNumber(merged, "rewardAmount", c.rewardAmount, where);
    c.closeAfter = ReadOptionalNumber(merged, "closeAfter", c.closeAfter, where);
    c.refreshEvery = ReadNumber(merged, "refreshEvery", c.refreshEvery, where);
    c.collapsible = ReadBool(merged, "collapsible", c.collapsible, where);
    c.collapseAfter = ReadNumber(merged, "collapseAfter", c.collapseAfter, where);
    if (c.loadDelay < 0) c.loadDelay = 0;
    return c;
}

json ServicesConfig::Section(std::string_view name) {
    auto all = Snapshot();
    const json& v = Member(*all, name);
    return v.is_object() ? v : json::object();
}

CallbackThread ServicesConfig::Thread(std::string_view section) {
    auto all = Snapshot();
    CallbackThread top = ParseThread(Member(*all, "callbackThread"), CallbackThread::Worker, "services");
    return ParseThread(Member(Member(*all, section), "callbackThread"), top, section);
}

json ServicesConfig::RemoteValues() {
    json values = json::object();
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        if (!s.remoteFile) {
            std::string why;
            auto path = engine::ContentPath("data/remote_config.json");
            auto j = ReadObject(path, &why);
            if (!j) {
                engine::Log::ErrorF("Service stand-ins: could not read {} ({}); the remote configuration is empty.",
                                    path.string(), why);
                j = json::object();
            }
            s.remoteFile = std::make_shared<const json>(std::move(*j));
        }
        values = *s.remoteFile;
    }
    Merge(values, Member(Section("remoteConfig"), "values"));
    return values;
}

}  // namespace services

#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services {

// Where a stand-in's SDK callbacks run: a worker thread, as the real SDKs deliver them, or the
// main thread (the SDKs' option of main-thread delivery).
enum class CallbackThread { Worker, Main };

// One ad format of one network, after the unit's own overrides.
struct AdFormatConfig {
    bool fill = true;                      // a load fills; else it fails with the code below
    std::string errorCode = "NoFill";      // a code name, or a number as text
    std::string errorMessage = "No fill";
    double loadDelay = 1.0;                // seconds of real time from the load to its answer
    bool displayFails = false;             // showing fails instead of displaying
    std::string displayErrorCode = "AdDisplayFailed";
    std::string displayErrorMessage = "The ad failed to display";
    std::optional<double> revenue;         // USD per impression; absent: no paid callback
    std::string networkName;               // the network that serves the impression
    std::string currency = "USD";
    bool adWithError = false;              // a fill that also carries an error (second network)
    double rewardAfter = 5.0;              // seconds on screen before a rewarded ad rewards
    std::string rewardLabel = "coins";
    double rewardAmount = 1;
    std::optional<double> closeAfter;      // a full-screen ad closes itself after that long
    double refreshEvery = 30;              // banners reload this often while shown; 0: never
    bool collapsible = true;               // a collapsible request comes back collapsible
    double collapseAfter = 10;             // an expanded collapsible banner collapses after that
};

// One network's start.
struct NetworkConfig {
    bool starts = true;          // false: the start never completes
    double startDelay = 0.5;     // seconds of real time from the start call to ready
    CallbackThread callbackThread = CallbackThread::Worker;
    std::string version;
};

// The stand-ins' configuration: content/data/services.json, or the file the --services flag
// names, with remote values from content/data/remote_config.json. Tests replace or patch it in
// code; what they set lasts until the engine shuts down. Safe from any thread.
class ServicesConfig {
public:
    // The whole configuration as JSON.
    static nlohmann::json Json();
    // Replaces the configuration (until the engine shuts down).
    static void Set(nlohmann::json config);
    // Applies a JSON merge patch (null removes a key) to the current configuration.
    static void Patch(const nlohmann::json& patch);
    // Reads the configuration from `file` from now on; false, with an error logged, when the file
    // cannot be read or is not a JSON object.
    static bool UseFile(const std::filesystem::path& file);
    static std::filesystem::path File();

    // "max" or "admob": the start of that network.
    static NetworkConfig Network(std::string_view network);
    // `format` is "appOpen", "interstitial", "rewarded", "banner" or "mrec"; the network's
    // "default" entry, then the format's entry, then the unit's entry under "units" apply.
    static AdFormatConfig AdFormat(std::string_view network, std::string_view format, std::string_view unit);
    // A top-level section ("analytics", "remoteConfig", "android", "review"), or an empty object.
    static nlohmann::json Section(std::string_view name);
    // Where callbacks of that section run ("callbackThread" in the section, else at the top).
    static CallbackThread Thread(std::string_view section);
    // The remote-configuration server's values: remote_config.json with "remoteConfig.values"
    // over it.
    static nlohmann::json RemoteValues();
};

// Typed reads of one JSON member: a missing member gives the fallback, a member of another type
// gives the fallback with a warning naming `where`.
double ReadNumber(const nlohmann::json& section, std::string_view key, double fallback, std::string_view where);
bool ReadBool(const nlohmann::json& section, std::string_view key, bool fallback, std::string_view where);
std::string ReadString(const nlohmann::json& section, std::string_view key, std::string fallback, std::string_view where);
// Logs a warning about the configuration once: the same line again stays quiet until the
// configuration changes or the engine shuts down.
void WarnOnce(std::string line);

}  // namespace services

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

// The ad unit ids and refresh interval of one native ad key.
struct NativeAdConfig {
    std::string key;
    float refresh_interval = 0;  // seconds
    std::vector<std::string> ids;
};

// The shape the configuration JSON has.
struct TempAllConfigs {
    std::vector<NativeAdConfig> configs;
};

// The native ad configurations by key, with one fallback for keys nobody configured.
class AdMobNativeAdConfigPool : public engine::ScriptableObject {
public:
    static inline const std::string ResourceName = "AdMobNativeAdConfigPool";

    std::vector<NativeAdConfig> configs;
    std::string fallbackId;
    std::optional<NativeAdConfig> fallbackConfig;  // built on demand from `fallbackId`

    // The built-in resource, loaded on first use; null (and a logged error) when there is none.
    static AdMobNativeAdConfigPool* Instance();

    // Replaces `configs` by the list in {"configs": [{"key", "refresh_interval", "ids"}]}.
    // Text that is not such a list is refused with an error and changes nothing.
    bool LoadFrom(const std::string& data);
    // The key's config; an unknown key gets the fallback config.
    const NativeAdConfig& GetConfig(const std::string& key);
    bool ContainKey(const std::string& key) const;
};

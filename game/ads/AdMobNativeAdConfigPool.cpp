#include "game/ads/AdMobNativeAdConfigPool.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"

AdMobNativeAdConfigPool* AdMobNativeAdConfigPool::Instance() {
    return engine::Resources::Load<AdMobNativeAdConfigPool>(ResourceName);
}

bool AdMobNativeAdConfigPool::LoadFrom(const std::string& data) {
    TempAllConfigs parsed;
    if (!engine::JsonDepthWithin(data)) {
        engine::Log::ErrorF("Native ad configs not loaded, the text is nested more than {} levels deep.",
                            engine::kMaxJsonDepth);
        return false;
    }
    try {
        auto json = nlohmann::json::parse(data);
        for (auto& row : json.at("configs")) {
            NativeAdConfig c;
            c.key = row.at("key").get<std::string>();
            c.refresh_interval = row.at("refresh_interval").get<float>();
            c.ids = row.at("ids").get<std::vector<std::string>>();
            parsed.configs.push_back(std::move(c));
        }
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error(std::string("Native ad configs not loaded, the text is not a config list: ") + e.what());
        return false;
    }
    configs = std::move(parsed.configs);
    return true;
}

const NativeAdConfig& AdMobNativeAdConfigPool::GetConfig(const std::string& key) {
    for (auto& c : configs)
        if (c.key == key) return c;
    if (!fallbackConfig || fallbackConfig->ids.empty())
        fallbackConfig = NativeAdConfig{"fallback", 0, {fallbackId}};
    engine::Log::Error("Can not find native ad key (" + key + "), return fallback config");
    return *fallbackConfig;
}

bool AdMobNativeAdConfigPool::ContainKey(const std::string& key) const {
    for (auto& c : configs)
        if (c.key == key) return true;
    return false;
}

#include "game/ads/AdsManager.h"

#include "game/ads/AdMobNativeAdConfigPool.h"
#include "game/ads/ApplovinMaxUtils.h"
#include "game/ads/NativeAdsHandler.h"

#include "engine/core/Log.h"

namespace {
constexpr float kNativeChainReloadDelay = 0.5f;
}

// ---- native ads ----

AdMobNativeAdConfigPool* AdsManager::NativeAdConfigPool() {
    if (!nativeAdConfigPool) nativeAdConfigPool = AdMobNativeAdConfigPool::Instance();
    return nativeAdConfigPool.get();
}

std::shared_ptr<NativeAdsHandler> AdsManager::RequestNativeAd(const std::string& key, const std::string& placement) {
    NativeAdConfig config;
    if (auto* pool = NativeAdConfigPool()) config = pool->GetConfig(key);
    else engine::Log::Error("No native ad config pool: the native ad of key " + key + " has no ids.");
    auto handler = std::make_shared<NativeAdsHandler>();
    handler->placement = placement;
    handler->refreshInterval = config.refresh_interval;
    AdmobIdChain chain = useAdmobTestId ? AdmobIdChain(services::MobileAds::kTestNativeId)
                                        : AdmobIdChain(config.ids, kNativeChainReloadDelay);
    handler->Initiate(std::move(chain), this);
    return handler;
}

void AdsManager::PreLoadAdWithKey(const std::string& key) {
    if (!ContainNativeKey(key)) return;
    auto& queue = preloadedNativeAds[key];
    engine::Log::Warning("PreLoad native ad with key " + key);
    queue.push_back(RequestNativeAd(key, ""));
}

std::shared_ptr<NativeAdsHandler> AdsManager::RequestPreloadedNativeAd(const std::string& key,
                                                                      const std::string& position) {
    auto it = preloadedNativeAds.find(key);
    if (it == preloadedNativeAds.end() || it->second.empty()) return nullptr;
    engine::Log::Warning("request preloaded native ad with key " + key + ", position " + position);
    auto handler = std::move(it->second.front());
    it->second.pop_front();
    handler->placement = position;
    return handler;
}

bool AdsManager::ContainNativeKey(const std::string& key) {
    auto* pool = NativeAdConfigPool();
    return pool && pool->ContainKey(key);
}

void AdsManager::LoadNativeAdConfig(const std::string& data) {
    if (auto* pool = NativeAdConfigPool()) pool->LoadFrom(data);
    else engine::Log::Error("No native ad config pool: the native ad configs are not loaded.");
}

// ---- the plug-in's medium rectangle ----

void AdsManager::UseApplovinMrec() {
    ApplovinMaxUtils::Initiate();
    if (const AdUnitIds* ids = UnitIds("the MREC")) ApplovinMaxUtils::CreateMrec(ids->applovinMrec);
}

void AdsManager::ShowMrec() { ApplovinMaxUtils::ShowMrec(); }
void AdsManager::HideMrec() { ApplovinMaxUtils::HideMrec(); }

void AdsManager::UpdateMrecPositionAndSize(float width, float height, float left, float top) {
    ApplovinMaxUtils::UpdateMrec(width, height, left, top);
}

void AdsManager::UpdateMrecScale(float scale) { ApplovinMaxUtils::UpdateMrecScale(scale); }

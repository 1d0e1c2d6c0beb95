#include "game/ads/NativeAdsHandler.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/tasks/Waits.h"

void NativeAdsHandler::Initiate(AdmobIdChain chain, engine::Behaviour* host) {
    idChain = std::move(chain);
    routineHost = host;
    // A handler dropped before the next update has nothing left to load.
    std::weak_ptr<NativeAdsHandler> self = weak_from_this();
    engine::MainThread::Post([self] {
        if (auto handler = self.lock()) handler->Load();
    });
}

void NativeAdsHandler::Load() {}

engine::Routine NativeAdsHandler::LoadDelayed(float delayed) {
    loaded = false;
    impressionRecorded = false;
    co_await engine::WaitForSeconds(delayed);
}

void NativeAdsHandler::Dispose() {
    loaded = false;
    impressionRecorded = false;
}

void NativeAdsHandler::OnNativeAdImpression() {
    engine::Log::Info("native impression");
    impressionRecorded = true;
    if (OnImpression) OnImpression.SafeInvoke();
}

void NativeAdsHandler::OnNativeAdClicked() { engine::Log::Info("native clicked"); }
void NativeAdsHandler::OnNativeAdClose() { engine::Log::Info("native closed"); }
void NativeAdsHandler::OnNativeAdOpen() { engine::Log::Info("native open"); }

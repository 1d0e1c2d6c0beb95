#pragma once
// What the ad tests share: a manager on a stepped world with the stand-ins' configuration, and
// a log that notes the real time of every line, so waits can be measured from what was logged.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/AdsManager.h"
#include "services/common/AdViews.h"
#include "services/common/ServicesConfig.h"

namespace adstest {

inline int owner;  // owner key of the tests' handlers

// Every log line with the real time it was written at.
class TimedLog {
public:
    struct Line {
        double at = 0;
        engine::LogLevel level = engine::LogLevel::Info;
        std::string text;
    };

    TimedLog() {
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            {
                std::lock_guard lock(mutex_);
                lines_.push_back({engine::Time::unscaledTimeAsDouble(), level, std::string(text)});
            }
            if (previous_) previous_(level, text);
        });
    }
    ~TimedLog() { engine::Log::SetSink(previous_); }
    TimedLog(const TimedLog&) = delete;
    TimedLog& operator=(const TimedLog&) = delete;

    std::vector<Line> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Lines that start with `prefix`, in order.
    std::vector<Line> Starting(std::string_view prefix) {
        std::vector<Line> out;
        for (auto& l : Lines())
            if (std::string_view(l.text).starts_with(prefix)) out.push_back(l);
        return out;
    }
    std::vector<double> TimesOf(std::string_view prefix) {
        std::vector<double> out;
        for (auto& l : Starting(prefix)) out.push_back(l.at);
        return out;
    }
    // The texts of the lines that start with any of the prefixes, in order.
    std::vector<std::string> Texts(std::initializer_list<std::string_view> prefixes) {
        std::vector<std::string> out;
        for (auto& l : Lines())
            for (auto p : prefixes)
                if (std::string_view(l.text).starts_with(p)) {
                    out.push_back(l.text);
                    break;
                }
        return out;
    }
    int Count(std::string_view prefix) { return static_cast<int>(Starting(prefix).size()); }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<Line> lines_;
    engine::Log::Sink previous_;
};

// The gaps between consecutive times.
inline std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> out;
    for (size_t i = 1; i < times.size(); ++i) out.push_back(times[i] - times[i - 1]);
    return out;
}

// The ad manager's events, which are the process's and outlive every test.
inline auto AdsManagerStaticEvents() {
    return std::tie(AdsManager::OnAdsRevenueRecordedEvent, AdsManager::OnBannerVisibilityUpdated,
                    AdsManager::OnBannerResized, AdsManager::OnAppOpenAdReadyToShow, AdsManager::OnAppOpenAdClosed,
                    AdsManager::OnInterstitialAdClosed, AdsManager::OnRewardedAdClosed,
                    AdsManager::OnInterstitialAdRecordImpression, AdsManager::OnRewardedAdRecordImpression,
                    AdsManager::OnRewardedAdStateChanged, AdsManager::OnRewardedAdsNotReadyCauseNoInternet,
                    AdsManager::OnRewardedAdsNotReadyCauseLoading);
}

template <class... T>
std::tuple<T...> CopiesOf(std::tuple<T&...>);

// Puts the ad manager's events back as it found them, so no handler of a finished test (and the
// locals it captured) is called again.
class StaticEventsGuard {
public:
    StaticEventsGuard() : saved_(AdsManagerStaticEvents()) {}
    ~StaticEventsGuard() { AdsManagerStaticEvents() = saved_; }
    StaticEventsGuard(const StaticEventsGuard&) = delete;
    StaticEventsGuard& operator=(const StaticEventsGuard&) = delete;

private:
    decltype(CopiesOf(AdsManagerStaticEvents())) saved_;
};

class AdsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = engine::TestWorld::kFrame;

    StaticEventsGuard staticEvents;  // first in, last out: the world's teardown is inside it
    engine::TestWorld world;
    TimedLog log;
    AdsManager* manager = nullptr;
    AdUnitIds* ids = nullptr;

    AdsTest() {
        auto& go = world.CreateObject("AdsManager");
        manager = &go.AddComponent<AdsManager>();
        ids = &engine::Resources::CreateInstance<AdUnitIds>();
        ids->admobAdaptiveBannerDefault = "adaptive-default";
        ids->admobCollapsibleBannerDefault = "collapsible-default";
        manager->adUnitIds = ids;
    }

    static void Patch(const nlohmann::json& patch) { services::ServicesConfig::Patch(patch); }
    // One format of one network ("max" or "admob"; "interstitial", "rewarded", "appOpen", "banner").
    static void PatchFormat(const char* network, const char* format, const nlohmann::json& values) {
        Patch({{network, {{"formats", {{format, values}}}}}});
    }

    double Now() const { return engine::Time::unscaledTimeAsDouble(); }
    double GameNow() const { return engine::Time::timeAsDouble(); }
    void Step(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // Steps until the real clock has moved on by `seconds`.
    void Seconds(double seconds, double dt = kFrame) { world.RunUntilRealTime(Now() + seconds - 1e-9, dt); }
    void RunTo(double realTime, double dt = kFrame) { world.RunUntilRealTime(realTime - 1e-9, dt); }
    template <class F>
    bool Until(F&& condition, double maxSeconds = 30, double dt = kFrame) {
        double end = Now() + maxSeconds;
        while (!condition()) {
            if (Now() > end) return false;
            world.Step(dt);
        }
        return true;
    }

    // Starts the networks and waits until the first is ready.
    void StartNetworks() {
        manager->Initialize();
        ASSERT_TRUE(Until([&] { return manager->isApplovinInitialized; }));
    }
    bool InterReady() { return services::MaxSdk::IsInterstitialReady(ids->applovinInter); }
    bool RewardReady() { return services::MaxSdk::IsRewardedAdReady(ids->applovinReward); }
    bool AppOpenReady() { return services::MaxSdk::IsAppOpenAdReady(ids->applovinAppOpen); }
    // Closes the full-screen ad on screen by its Close button's action.
    void CloseAd() {
        auto* overlay = services::FullScreenAdOverlay::Current();
        ASSERT_NE(overlay, nullptr) << "no ad on screen";
        overlay->Close();
        Step(2);
    }
    // Moves the calendar on without moving either clock.
    static void AdvanceCalendar(std::chrono::seconds by) {
        auto start = engine::DateTime::UtcNow() -
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(engine::Time::realtimeSinceStartupAsDouble()));
        engine::DateTime::SetStart(start + by);
    }
};

// Records what an interstitial request answered.
struct InterAnswers {
    std::vector<InterAdCloseReason> reasons;
    engine::Delegate<void(InterAdCloseReason)> Handler() {
        return engine::Delegate<void(InterAdCloseReason)>(&owner, [this](InterAdCloseReason r) { reasons.push_back(r); });
    }
};

}  // namespace adstest

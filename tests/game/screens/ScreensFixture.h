#pragma once
// The game screen under test: the whole content registered, "GamePlay" loaded on the stepped
// clock, a log of the bus events a test watches, and taps on UI elements where the player sees them.
#include <algorithm>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Find.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ChaptersSO.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "game/screens/DailyRewardController.h"
#include "game/screens/UiController.h"
#include "game/tracking/TrackingEventData.h"

namespace screenstest {

using namespace engine;

// Bus events as lines: "NextStep", or "BtnClick setting/use_click/scr_lobby" for tracking events.
struct BusLog {
    std::vector<std::string> lines;

    BusLog() = default;
    BusLog(const BusLog&) = delete;
    ~BusLog() {
        for (auto& [e, h] : plain_) EventManager::UnRegisterEvent(e, h);
        for (auto& [e, h] : tracking_) EventManager::UnRegisterEvent<TrackingDesignEventData>(e, h);
    }

    void Watch(GameEvents e) {
        plain_.emplace_back(e, Delegate<void()>(this, [this, e] { lines.push_back(ToText(e)); }));
        EventManager::RegisterEvent(e, plain_.back().second);
    }
    void WatchTracking(GameEvents e) {
        tracking_.emplace_back(e, Delegate<void(TrackingDesignEventData)>(this, [this, e](TrackingDesignEventData d) {
                                   lines.push_back(ToText(e) + " " + d.Name + "/" + d.Source + "/" + d.Screen);
                               }));
        EventManager::RegisterEvent<TrackingDesignEventData>(e, tracking_.back().second);
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    // Lines that start with `prefix`, in order.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    void Clear() { lines.clear(); }

private:
    std::vector<std::pair<GameEvents, Delegate<void()>>> plain_;
    std::vector<std::pair<GameEvents, Delegate<void(TrackingDesignEventData)>>> tracking_;
};

inline Okv::BinaryData::TamselLocalData& Save() { return Okv::BinaryData::DataManager::Instance().LocalData(); }

// The screen point at the centre of a UI element, through the main camera.
inline Vector2 ScreenPointOf(Transform& t) {
    Vector3 centre = t.position();
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) {
        auto corners = rt->GetWorldCorners();
        centre = (corners[0] + corners[2]) * 0.5f;
    }
    Vector3 s = Camera::main()->WorldToScreenPoint(centre);
    return {s.x, s.y};
}

struct GameScreen {
    TestWorld world;
    BusLog bus;

    // The screen alone: one empty chapter in the catalog, so that no chapter script answers the
    // screen's events or covers its buttons.
    GameScreen() {
        content::RegisterAll();
        Resources::RegisterTemplate("Screen Test Chapter", [](Transform* parent) -> GameObject& {
            return GameObject::Create("Screen Test Chapter", parent);
        });
        Resources::RegisterAsset<ChaptersSO>(ChaptersSO::fileNameSO, [](ChaptersSO& so) {
            so.chapters.push_back(Resources::Load<Prefab>("Screen Test Chapter"));
        });
    }
    // For tests that register only some of the content.
    struct NoContent {};
    explicit GameScreen(NoContent) {}

    // Loads the game screen; with `settle`, also lets its daily-reward popup open and the popup
    // guard run out.
    UiController* Open(bool settle = true) {
        if (!world.LoadScene(SceneConst::GamePlayScene)) return nullptr;
        if (settle) {
            RunUntilLoaded(SceneConst::DailyRewardScene);
            Seconds(0.1);
        }
        return Find<UiController>();
    }

    // Closes the daily reward the screen opened with, so that the overlay takes taps.
    bool CloseDailyReward() {
        auto* popup = Find<DailyRewardController>();
        if (!popup) return false;
        popup->Close().Forget();
        if (!RunUntilClosed(SceneConst::DailyRewardScene)) return false;
        Seconds(0.1);
        return true;
    }

    bool Loaded(const char* scene) const { return SceneManagerWrapper::IsSceneLoaded(scene); }
    bool RunUntilLoaded(const char* scene, int maxFrames = 600) {
        return world.RunUntil([scene] { return SceneManagerWrapper::IsSceneLoaded(scene); }, maxFrames);
    }
    bool RunUntilClosed(const char* scene, int maxFrames = 600) {
        return world.RunUntil([scene] { return !SceneManagerWrapper::IsSceneLoaded(scene); }, maxFrames);
    }
    void Seconds(double s) { world.RunSeconds(s); }

    // A press and release where the player sees `target`, one frame apart.
    void Tap(Transform& target) { TapAt(ScreenPointOf(target)); }
    void Tap(Component& target) { Tap(target.transform()); }
    void TapAt(Vector2 p) {
        Input::SimulatePointerDown(p);
        world.Step();
        Input::SimulatePointerUp(p);
        world.Step();
    }

    template <class T>
    T* Find() {
        return FindObjectOfType<T>(true);
    }
};

}  // namespace screenstest

#include <ctime>

#include "content/ads/AdsContent.h"
#include "engine/core/Time.h"
#include "game/ads/AdsManager.h"
#include "services/common/ServicesConfig.h"

namespace screenstest {

// Sets the calendar to noon of that local date without moving either clock.
inline void SetDate(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    auto at = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    DateTime::SetStart(at - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                std::chrono::duration<double>(Time::realtimeSinceStartupAsDouble())));
}

// The game screen with the ad stack of the persistent root started: rewarded ads fill, reward
// after half a second on screen and close themselves after one.
struct GameScreenWithAds : GameScreen {
    AdsManager* manager = nullptr;

    GameScreenWithAds() {
        services::ServicesConfig::Patch(
            {{"max", {{"formats", {{"rewarded", {{"rewardAfter", 0.5}, {"closeAfter", 1.0}, {"loadDelay", 0.2}}}}}}}});
        content::AddAds();
        manager = AdsManager::Instance();
        manager->Initialize();
    }
    bool RewardReady() {
        return world.RunUntil([this] { return manager->IsRewardAdsAvailable(); }, 1200);
    }
    // Until the rewarded ad on screen has closed itself and its reward has come.
    void WatchAd() { Seconds(1.6); }
};

}  // namespace screenstest

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"

// Chapter 15's story: a door, the claw machine (behind an interstitial), the prizes won, and a
// photo booth before the reward.
class StoryState15 : public StoryStateController {
public:
    engine::Vector3 charPos{};
    std::vector<engine::Vector3> chatPos;
    engine::Ref<engine::Transform> characterStatsController;
    engine::Ref<engine::Transform> fin;
    engine::Ref<engine::Transform> step1, step2, step3, step4;
    std::vector<engine::Ref<engine::Transform>> doors;
    engine::Ref<engine::Transform> machine;
    engine::Ref<engine::Transform> iconTakePhoto;
    engine::Ref<engine::Transform> iconMusic;
    engine::Ref<engine::Transform> itemleft;
    engine::Ref<engine::Transform> itemRight;
    std::vector<engine::SpritePtr> items;

    // The claw machine hands its won toys over here, once, when it closes.
    using Prizes = std::vector<std::shared_ptr<engine::Sprite>>;
    using TakeItems = engine::Event<const Prizes&>;
    static inline TakeItems OnTakeItems;

    static constexpr const char* kInterPlacement = "minigame_chapter_15";
    static constexpr int kCameraSound = 2;
    static constexpr float kPhotoSeconds = 6;  // real time

    void GetItemSp(const Prizes& won);
    void OpenDoor();
    void OnMiniGame();
    void StartStep2();
    void StartStep3();
    void TakePhoto();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
    engine::Routine Conversation2();
    engine::Routine Conversation4();
    void AfterInterstitial();
    void SetupItem();
    void EndPhoto();
};

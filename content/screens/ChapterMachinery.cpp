#include "content/screens/ScreensContent.h"

#include "content/chapters/ChatContent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/chapters/ChapterController.h"
#include "game/chapters/GameManager.h"
#include "game/chapters/RewardFinishChapterStateController.h"

namespace content {

void AddChapterMachinery(GamePlayParts& parts) {
    // The chapter root: the manager, and under it the holder of the chapter being played.
    auto& manager = engine::GameObject::Create("GameManager", &parts.root->transform()).AddComponent<GameManager>();
    auto& holder = engine::GameObject::Create("ChapterController", &manager.transform()).AddComponent<ChapterController>();
    manager.chapterController = &holder;

    // The reward panel's claims sit on the panel beside its fade.
    if (parts.rewardPanel) {
        auto& reward = parts.rewardPanel->gameObject().AddComponent<RewardFinishChapterStateController>();
        auto button = [&](const char* name) -> engine::Button* {
            auto* child = parts.rewardPanel->Find(name);
            return child ? child->gameObject().GetComponent<engine::Button>() : nullptr;
        };
        reward.x3Coin = button("x3 Coin");
        reward.x1Coin = button("x1 Coin");
    }

    AddChatBubble(parts);
}

}  // namespace content

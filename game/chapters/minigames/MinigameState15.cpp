/*
 * Runs the claw machine as a chain of tweens, each step started by the completion of the one
 * before. A press on pick stops the carriage and lowers the claw, Grab looks for a toy, and
 * SetupDefautTool brings everything back before the prize is shown or the replay panel opens.
 * RePlay starts the next swing through MoveTool, which arms pick again. The won sprites gather in
 * sprites until NextStory hands them over and moves the chapter on.
 */
#include "game/chapters/minigames/MinigameState15.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsController.h"
#include "game/chapters/StoryState15.h"
#include "game/data/AudioSoManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/FlashScene.h"
#include "game/presentation/TutorialManager.h"

using engine::Action;
using engine::Ease;
using engine::Tweens;
using engine::Vector3;
using Okv::Tutorial::Gesture;
using Okv::Tutorial::TutorialManager;

namespace {
constexpr float kPlaneDistance = 20;
// Local x of the right end of the swing; SetupDefautTool parks the carriage at the negative of it,
// so replays sweep from -300 to 300.
constexpr float kSwingX = 300;
constexpr float kTilt = 75;
constexpr int kPrizeSound = 8;
}  // namespace

void MinigameState15::Start() {
    if (canvas) {
        canvas->worldCamera = engine::Camera::main();
        canvas->planeDistance = kPlaneDistance;
        canvas->UpdateRootPlacement();
    }
    // Real time: the machine starts on time whatever the game's clock does.
    Tweens::DelayedCall(1.f, Action(this, &MinigameState15::BeginSwing), true).SetLink(&gameObject());
}

// InitBtn belongs here and not in MoveTool: MoveTool runs again for each replay and would add the
// button listeners once more.
void MinigameState15::BeginSwing() {
    MoveTool();
    InitBtn();
    if (pick) TutorialManager::Instance().StartPointer(&pick->transform(), Gesture::Click, true);
}

void MinigameState15::InitBtn() {
    if (rePlay) rePlay->onClick.AddListener(Action(this, &MinigameState15::RePlay));
    if (close) close->onClick.AddListener(Action(this, &MinigameState15::NextStory));
}

void MinigameState15::MoveTool() {
    if (rePlayBox) rePlayBox->gameObject().SetActive(false);
    Tweens::LocalMoveX(tool.get(), kSwingX, 2).SetEase(Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
    // The stick starts each swing at 75 degrees, since SetupDefautTool has brought it back to 0.
    // Its tween shares the carriage's two seconds and ease, which keeps the two in step.
    joyStick->localEulerAngles({0, 0, kTilt});
    Tweens::LocalRotate(joyStick.get(), {0, 0, -kTilt}, 2).SetEase(Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
    // One drop per swing: the press removes it again.
    pick->onClick.RemoveListener(Action(this, &MinigameState15::OnDropTool));
    pick->onClick.AddListener(Action(this, &MinigameState15::OnDropTool));
}

void MinigameState15::OnDropTool() {
    TutorialManager::Instance().Stop();
    UpdateRePlayBtn();
    // Disarmed before the claw moves, so a second press cannot start another drop or count twice;
    // MoveTool arms it again.
    pick->onClick.RemoveAllListeners();
    Tweens::Kill(tool.get());
    Tweens::ScaleY(tool1.get(), 3, 0.5f).SetEase(Ease::OutQuad);
    Tweens::LocalMoveY(tool2.get(), -400, 0.5f).SetEase(Ease::OutQuad).OnComplete(this, &MinigameState15::Grab);
}

void MinigameState15::UpdateRePlayBtn() {
    // Counts the drop at the press, hit or miss: 2 becomes 1, then 0, where the ad badge appears.
    // Drops paid for by an ad stay at 0.
    countPrize = std::max(0, countPrize - 1);
    if (text) text->text = "PRIZE BOX: " + std::to_string(countPrize);
    if (rePlay && rePlay->transform().childCount() > 1)
        rePlay->transform().GetChild(1)->gameObject().SetActive(countPrize <= 0);
}

void MinigameState15::Grab() {
    // Measured in world space once the claw is fully down, because toys and claw have different
    // parents. The first toy in list order closer than kReach is taken, not the nearest; one at
    // exactly 1.0 is missed.
    Vector3 claw = tool2->position();
    engine::Transform* grabbed = nullptr;
    for (auto& toy : toys) {
        if (!toy) continue;
        bool taken = std::any_of(won_.begin(), won_.end(), [&](const auto& w) { return w.get() == toy.get(); });
        if (taken) continue;
        if (Vector3::Distance(toy->position(), claw) < kReach) {
            grabbed = toy.get();
            break;
        }
    }
    if (!grabbed) {
        SetupDefautTool(Action(this, &MinigameState15::ShowRePlayBox));
        return;
    }
    won_.emplace_back(grabbed);
    // Keeps the toy's world pose through the change of parent, then the zero local position snaps
    // it onto the claw, so it rides up with it.
    grabbed->SetParent(tool2.get(), true);
    grabbed->localPosition(Vector3::zero());
    SetupDefautTool(Action(this, &MinigameState15::OnDropItem));
}

// Raises the claw for half a second, then slides the carriage left for another half, and only then
// calls onDone. The endless loops are killed first, or they would go on pulling against the return
// tweens. onDone is captured by value since it runs long after this call has returned.
void MinigameState15::SetupDefautTool(Action onDone) {
    Tweens::Kill(tool.get());
    Tweens::Kill(joyStick.get());
    Tweens::ScaleY(tool1.get(), 1, 0.5f).SetEase(Ease::OutQuad);
    Tweens::LocalRotate(joyStick.get(), {0, 0, 0}, 0.5f).SetEase(Ease::OutQuad);
    Tweens::LocalMoveY(tool2.get(), -90, 0.5f).SetEase(Ease::OutQuad).OnComplete(this, [this, onDone] {
        Tweens::LocalMoveX(tool.get(), -kSwingX, 0.5f).SetEase(Ease::OutQuad).OnComplete(this, [onDone] {
            if (onDone) onDone.SafeInvoke();
        });
    });
}

void MinigameState15::ShowRePlayBox() {
    if (rePlayBox) rePlayBox->gameObject().SetActive(true);
}

void MinigameState15::OnDropItem() {
    if (tool2->childCount() == 0) {
        ShowRePlayBox();
        return;
    }
    // Child 0 is taken to be the toy Grab attached, so the claw must have no child of its own
    // before it.
    engine::Ref<engine::Transform> prize = tool2->GetChild(0);
    auto* image = prize->gameObject().GetComponent<engine::Image>();
    if (!image) {
        engine::Log::ErrorF("The prize {} has no image.", prize->gameObject().name);
        ShowRePlayBox();
        return;
    }
    engine::Ref<engine::Image> prizeImage = image;
    // Fades the prize out at the claw, moves it to the tray while invisible, then fades it in. The
    // references are tested again in each callback because the objects may be gone by then.
    Tweens::Fade(image, 0, 0.5f).OnComplete(this, [this, prize, prizeImage] {
        if (!prize || !prizeImage) return;
        prize->SetParent(tempItem.get(), true);
        prize->localPosition(Vector3::zero());
        Tweens::Fade(prizeImage.get(), 1, 0.5f).OnComplete(this, [this, prizeImage] {
            AudioSoManager::Instance().PlaySoundById(kPrizeSound, "Others", false);
            ShowRePlayBox();
            if (prizeImage) sprites.push_back(prizeImage->sprite);
        });
    });
}

void MinigameState15::RePlay() {
    // After the first drop one is left and the replay is free; after the second the count is 0 and
    // an ad is needed. The ad does not raise the count, so each later replay asks for another.
    if (countPrize > 0) {
        MoveTool();
        return;
    }
    auto* ads = AdsController::Instance();
    if (!ads) {
        engine::Log::Error("MinigameState15 found no AdsController for the rewarded replay.");
        return;
    }
    // The callback comes only with the reward earned; otherwise the replay panel stays.
    ads->ShowRewardAds(kRewardPlacement, Action(this, &MinigameState15::MoveTool));
}

void MinigameState15::NextStory() {
    if (!StoryState15::OnTakeItems.Empty()) StoryState15::OnTakeItems.Invoke(sprites);
    // Listeners go before the flash starts, so a second press on close cannot trigger NextStep
    // twice.
    pick->onClick.RemoveAllListeners();
    rePlay->onClick.RemoveAllListeners();
    close->onClick.RemoveAllListeners();
    auto* flash = Okv::Common::FlashScene::Instance();
    // Both ways out share this action: the flash receives it as its callback, and without a flash
    // scene it runs at once, so the story still moves on.
    Action cover(this, [this] {
        gameObject().SetActive(false);
        EventManager::TriggerEvent(GameEvents::NextStep);
    });
    if (flash) flash->PlayFlash(0.5f, cover);
    else cover.SafeInvoke();
}

/*
 * Plays the cleaning as a chain in which each step starts the next: the tools slide in, the button
 * appears, a tap starts one coroutine, and that awaits the sweep, the clutter and the ending in
 * turn. The ending marks the room clean in the save before it raises the event, so listeners find
 * the new state. Two flags guard the chain: one lets the cleaning start once, the other records
 * that the tutorial hand is still up.
 */
#include "game/designhouse/CleanRoomBase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/TutorialManager.h"

using engine::Tweens;
using engine::Vector3;

namespace {
constexpr float kEnterTime = 0.5f;
constexpr float kPoseTime = 0.3f;
constexpr float kSweepStroke = 0.3f;
constexpr int kSweepStrokes = 6;
// 6 strokes of 0.3 s make 1.8 s, which is both the dirt's fade time and the wait before the
// clutter leaves.
constexpr float kSweepTime = kSweepStroke * kSweepStrokes;
constexpr float kItemStagger = 0.1f;
constexpr float kItemFlight = 0.3f;
constexpr float kItemOffX = 15;  // world x off the right edge of the screen
constexpr float kEndWait = 0.1f;
}  // namespace

void CleanRoomBase::InitDefault() {
    broomPos = Vector3(-3.5f, -2.2f, 0);
    dustPanPos = Vector3(-2, -3.7f, 0);
    if (broom) Tweens::LocalMove(broom.get(), Vector3(-3.5f, -2.2f, 0), kEnterTime).SetEase(engine::Ease::OutBack);
    // The pan's arrival drives the next step. Without a pan no tween would complete and the button
    // would never appear, so the step is called directly.
    if (dustPan) {
        Tweens::LocalMove(dustPan.get(), dustPanPos, kEnterTime)
            .SetEase(engine::Ease::OutBack)
            .OnComplete(this, [this] { OnToolsArrived(); });
    } else {
        OnToolsArrived();
    }
}

void CleanRoomBase::OnToolsArrived() {
    // StartCleanProcess is public and may run while the tools still slide; the hint and the button
    // must not come up then.
    if (cleaning_) return;
    if (cleanRoomBtn)
        cleanRoomBtn->onClick.AddListener(engine::Delegate<void()>(this, &CleanRoomBase::StartCleanProcess));
    Okv::Tutorial::TutorialManager::Instance().StartPointer(Vector3(-3.5f, -2.2f, 0), Okv::Tutorial::Gesture::Click, true);
    hinting_ = true;
    // Shown after the listener is attached, so the first visible tap counts.
    if (cleanRoomBtn) cleanRoomBtn->gameObject().SetActive(true);
}

void CleanRoomBase::StartCleanProcess() {
    // The button hides at the first tap; a second call in the same frame still cleans once.
    if (cleaning_) return;
    cleaning_ = true;
    Okv::Tutorial::TutorialManager::Instance().Stop();
    hinting_ = false;
    if (cleanRoomBtn) cleanRoomBtn->gameObject().SetActive(false);
    StartCoroutine(HandleCleaning());
}

engine::Routine CleanRoomBase::HandleCleaning() {
    if (dustPan) {
        Tweens::LocalMove(dustPan.get(), Vector3(3.5f, 3.63f, 0), kPoseTime);
        Tweens::LocalRotate(dustPan.get(), Vector3(0, 0, 130), kPoseTime);
    }
    if (broom) {
        Tweens::LocalMove(broom.get(), Vector3(-1.65f, 1.22f, 0), kPoseTime);
        Tweens::LocalRotate(broom.get(), Vector3(0, 0, 15), kPoseTime);
    }
    // The pose must end before the sweep starts, since both move the pan and turn the broom.
    co_await engine::WaitForSeconds(kPoseTime, engine::TimeMode::Game);

    if (dustPan)
        Tweens::LocalMove(dustPan.get(), Vector3(4.3f, 4.3f, 0), kSweepStroke).SetLoops(kSweepStrokes, engine::LoopType::Yoyo);
    if (broom)
        Tweens::LocalRotate(broom.get(), Vector3(0, 0, -15), kSweepStroke).SetLoops(kSweepStrokes, engine::LoopType::Yoyo);
    if (dirty) Tweens::Fade(dirty.get(), 0, kSweepTime).SetEase(engine::Ease::InOutSine);
    co_await engine::WaitForSeconds(kSweepTime, engine::TimeMode::Game);

    co_await HandleItemCleaning();
}

engine::Routine CleanRoomBase::HandleItemCleaning() {
    for (size_t i = 0; i < itemCleans.size(); ++i) {
        if (!itemCleans[i]) continue;
        // The delay follows the list index: entry 0 leaves at once, entry 3 after 0.3 s. An empty
        // entry leaves a gap in the rhythm.
        Tweens::MoveX(itemCleans[i].get(), kItemOffX, kItemFlight)
            .SetDelay(kItemStagger * static_cast<float>(i))
            .SetEase(engine::Ease::InBack);
    }
    co_await engine::WaitForSeconds(kItemStagger * static_cast<float>(itemCleans.size()), engine::TimeMode::Game);
    co_await EndCleaning();
}

engine::Routine CleanRoomBase::EndCleaning() {
    co_await engine::WaitForSeconds(kEndWait, engine::TimeMode::Game);
    auto& rooms = Okv::BinaryData::DataManager::Instance().LocalData().DesignHouseData().roomDatas;
    // The id must fit both the six rooms and the save's actual list. A bad id is logged, but the
    // event still goes out.
    if (roomId >= 0 && roomId <= 5 && static_cast<size_t>(roomId) < rooms.size()) {
        rooms[static_cast<size_t>(roomId)].IsClean = true;
    } else {
        engine::Log::Warning("Room cleaning: there is no room " + std::to_string(roomId) + " to mark clean.");
    }
    EventManager::TriggerEvent(GameEvents::CleanRoom);
    gameObject().SetActive(false);
}

void CleanRoomBase::OnDestroy() {
    // A room left before its cleaning would leave the hand pointing over the next screen.
    if (hinting_ && Okv::Tutorial::TutorialManager::HasInstance()) Okv::Tutorial::TutorialManager::Instance().Stop();
}

#include "game/presentation/TutorialDemos.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/DelayCallMaster.h"
#include "game/presentation/TutorialManager.h"

namespace Okv::Tutorial {

namespace {
void StopOnClick(engine::Behaviour* owner, const engine::Ref<engine::Button>& button) {
    if (button) button->onClick.AddListener(engine::Action(owner, [] { TutorialManager::Instance().Stop(); }));
}
}  // namespace

void Demo1::Start() {
    if (!button) return;
    TutorialManager::Instance().StartPointer(button->transform().position(), Gesture::Click, true);
    StopOnClick(this, button);
}

void Demo2::Start() {
    if (!button || pos.size() < 2) return;
    engine::Transform* t = &button->transform();
    t->position(pos[0]);
    engine::Tweens::Move(t, pos[1], 2).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    TutorialManager::Instance().StartPointer(t, Gesture::Click, true);
    StopOnClick(this, button);
}

void Demo3::Start() {
    if (pos.size() < 2) return;
    TutorialManager::Instance().StartPointer(pos[0], pos[1], Gesture::Hold, true, engine::LoopType::Restart);
    StopOnClick(this, button);
}

void Demo4::Start() {
    if (buttons.size() > 0 && buttons[0])
        buttons[0]->onClick.AddListener(engine::Action(this, [] { TutorialManager::Instance().StopFocus(true); }));
    if (buttons.size() > 1 && buttons[1]) buttons[1]->onClick.AddListener(engine::Delegate(this, &Demo4::Next));
    if (!targets.empty() && targets[0]) TutorialManager::Instance().StartFocus(targets[0].get(), focusType, true);
}

void Demo4::Next() {
    if (targets.empty()) return;
    index = (index + 1) % static_cast<int>(targets.size());
    if (auto* target = targets[static_cast<size_t>(index)].get())
        TutorialManager::Instance().StartFocus(target, focusType, true);
}

void Demo5::Start() {
    if (buttons.size() > 0 && buttons[0]) buttons[0]->onClick.AddListener(engine::Delegate(this, &Demo5::Change));
    if (buttons.size() > 1 && buttons[1])
        buttons[1]->onClick.AddListener(engine::Action(this, [] {
            engine::Log::Info("Stop");
            TutorialManager::Instance().Stop();
        }));
    if (itemToSpin) TutorialManager::Instance().StartPointer(itemToSpin->position(), Gesture::Spin, true);
}

void Demo5::Change() {
    engine::Log::Info("Change");
    TutorialManager::Instance().Stop();
    isSpinFlat = !isSpinFlat;
    // A frame later: the stop at the end of this frame would take a hint started now with it.
    StartCoroutine(Okv::Common::DelayCallMaster::WaitForFrame(engine::Action(this, [this] {
        if (itemToSpin)
            TutorialManager::Instance().StartPointer(itemToSpin->position(), isSpinFlat ? Gesture::SpinFlat : Gesture::Spin, true);
    }), 1));
}

}  // namespace Okv::Tutorial

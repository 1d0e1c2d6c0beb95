#include "game/ui/UIBtn.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Tolvo::UI {

using Animation::UIAnimationStateType;

void UIBtn::Start() {
    if (autoShowAtStart) PlayState(m_Interactable ? UIAnimationStateType::Normal : UIAnimationStateType::Disabled);
}

void UIBtn::Interactable(bool value) {
    if (value == m_Interactable) return;
    m_Interactable = value;
    if (gameObject().activeInHierarchy())
        PlayState(m_Interactable ? UIAnimationStateType::Normal : UIAnimationStateType::Disabled);
}

void UIBtn::OnPointerDown(engine::PointerEventData&) {
    if (m_Interactable) PlayState(UIAnimationStateType::Pressed);
}

void UIBtn::OnPointerUp(engine::PointerEventData&) {
    if (m_Interactable) PlayState(UIAnimationStateType::Normal);
}

void UIBtn::OnPointerClick(engine::PointerEventData&) { Click(); }

void UIBtn::Click() {
    if (!m_Interactable) return;
    onClick.Invoke();
    if (gameObject().activeInHierarchy() && preventSpam) {
        // A delayed call rather than a routine: a routine would stop if the button were hidden
        // during the pause, and the button would then stay dead for good.
        m_Interactable = false;
        spamGuard_.Kill();
        spamGuard_ = engine::Tweens::DelayedCall(preventSpamInterval, engine::Action(this, [this] { m_Interactable = true; }));
        spamGuard_.SetLink(this);
    }
    if (eventClick) eventClick->Raise();
}

void UIBtnStringEvent::OnPointerClick(engine::PointerEventData& eventData) {
    UIBtn::OnPointerClick(eventData);
    if (!_event) {
        engine::Log::ErrorF("UIBtnStringEvent on '{}' has no string event to raise.", gameObject().name);
        return;
    }
    _event->Raise(_value);
}

void UIBtnURL::OnPointerClick(engine::PointerEventData& eventData) {
    UIBtn::OnPointerClick(eventData);
    if (!url.empty()) engine::Application::OpenURL(url);
}

}  // namespace Tolvo::UI

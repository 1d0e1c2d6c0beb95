#pragma once
#include <string>

#include "engine/input/PointerEventData.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/UIAnimationController.h"

namespace Tolvo::UI {

// An animated button: Normal, Pressed and Disabled states follow the pointer and `Interactable`.
class UIBtn : public Animation::UIAnimationController,
              public engine::IPointerClickHandler,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler {
public:
    engine::ListenerList<> onClick;
    engine::Ref<SOArchitecture::GameEvent> eventClick;  // optional
    bool m_Interactable = true;
    bool preventSpam = false;
    float preventSpamInterval = 0.3f;  // seconds of game time
    bool autoShowAtStart = true;

    bool Interactable() const { return m_Interactable; }
    void Interactable(bool value);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    // The button's own click: onClick, the spam guard, then eventClick.
    void Click();

private:
    engine::Tween spamGuard_;
};

// Raises a string event with its value on every click, after the button's own click; without an
// event the click still runs and the raise is skipped with an error.
class UIBtnStringEvent : public UIBtn {
public:
    engine::Ref<SOArchitecture::StringGameEvent> _event;  // required
    std::string _value;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

// Opens a web address on every click.
class UIBtnURL : public UIBtn {
public:
    std::string url;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace Tolvo::UI

#include "game/ui/UIContainer.h"

namespace Tolvo::UI {

using Animation::UIAnimationStateType;

engine::Routine UIContainer::ShowRoutine() {
    engine::Ref<UIContainer> self = this;  // the host may outlive the panel
    gameObject().SetActive(true);
    onShow.Invoke();
    if (!self) co_return;
    co_await StateRoutine(UIAnimationStateType::Show);
}

engine::Routine UIContainer::HideRoutine() {
    engine::Ref<UIContainer> self = this;
    co_await StateRoutine(UIAnimationStateType::Hide);
    if (!self) co_return;
    onHide.Invoke();
    if (!self) co_return;
    gameObject().SetActive(false);
}

}  // namespace Tolvo::UI

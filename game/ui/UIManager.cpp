#include "game/ui/UIManager.h"

namespace Tolvo::UI {

UIView* UIManager::Find(const std::string& viewName) const {
    for (auto& v : views)
        if (v && v->viewName == viewName) return v.get();
    return nullptr;
}

void UIManager::ShowView(const std::string& viewName) {
    if (UIView* view = Find(viewName)) ShowView(view);
}

void UIManager::ShowView(UIView* view) {
    if (view) StartCoroutine(ShowViewRoutine(view));
}

void UIManager::HideView(const std::string& viewName) {
    if (UIView* view = Find(viewName)) HideView(view);
}

void UIManager::HideView(UIView* view) {
    if (view) StartCoroutine(HideViewRoutine(view));
}

engine::Routine UIManager::ShowViewRoutine(engine::Ref<UIView> view) {
    std::string name = view->viewName;
    co_await view->ShowRoutine();
    if (eventViewVisible) eventViewVisible->Raise(name);
}

engine::Routine UIManager::HideViewRoutine(engine::Ref<UIView> view) {
    std::string name = view->viewName;
    co_await view->HideRoutine();
    if (eventViewHidden) eventViewHidden->Raise(name);
}

}  // namespace Tolvo::UI

#include "game/dressup/PageElement.h"

#include "engine/core/GameObject.h"

void PageElement::OnEnable() {
    for (auto& item : items)
        if (item && !item->IsUse) item->RegisterEvent();
}

void PageElement::OnDisable() {
    for (auto& item : items)
        if (item && !item->IsUse) item->UnRegisterEvent();
}

void PageElement::SetupPage(int o) {
    gameObject().SetActive(true);
    if (bg) bg->sortingOrder = o - 1;
    if (meshRenderer) meshRenderer->sortingOrder = o;
    for (auto& item : items)
        if (item && !item->IsUse) item->SetupRewardLayer(o);
}

void PageElement::EndDressUp() {
    for (auto& item : items)
        if (item) item->UnRegisterEvent();
}

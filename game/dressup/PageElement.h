#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/dressup/ItemBase.h"

// One page of the item book: its items take input only while the page is shown; worn items
// belong to the body and keep theirs.
class PageElement : public engine::Behaviour {
public:
    std::vector<engine::Ref<ItemBase>> items;
    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::Renderer> meshRenderer;  // may be absent

    // Shows the page with its layers from order o: background o - 1, mesh o, items above.
    void SetupPage(int o);
    void EndDressUp();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

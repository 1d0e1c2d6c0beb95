#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Graphics.h"

namespace engine {

// Base of everything drawn in the world: a sorting layer (by name or id) and an order in it.
// Draw order is by sorting layer, then order, then hierarchy order. Enabled renderers on active
// objects are drawn by every camera whose culling mask has the object's layer.
class Renderer : public Behaviour, public DrawSource {
public:
    int sortingOrder = 0;

    std::string sortingLayerName() const;
    void sortingLayerName(const std::string& name);  // unknown names fall back to "Default"
    int sortingLayerID() const { return sortingLayerID_; }
    void sortingLayerID(int id);

    // World-space box of what it draws.
    virtual Bounds bounds() const { return Bounds(transform().position(), {}); }
    bool isVisible() const { return isActiveAndEnabled(); }

    void Collect(DrawList& list, const DrawView& view) override;

protected:
    Renderer() = default;
    void OnEngineEnable() override;
    void OnEngineDisable() override;
    // Adds this renderer's items; sorting and culling are already set.
    virtual void Submit(DrawList& list, const DrawView& view) = 0;

private:
    int sortingLayerID_ = 0;
    bool registered_ = false;
};

}  // namespace engine

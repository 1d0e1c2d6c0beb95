#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"

namespace engine {

std::string Renderer::sortingLayerName() const {
    std::string n = SortingLayers::IDToName(sortingLayerID_);
    return n.empty() ? std::string("Default") : n;
}

void Renderer::sortingLayerName(const std::string& name) {
    int id = SortingLayers::NameToID(name);
    if (id < 0) {
        Log::WarningF("Sorting layer '{}' does not exist; '{}' draws in 'Default'.", name, gameObject().name);
        id = 0;
    }
    sortingLayerID_ = id;
}

void Renderer::sortingLayerID(int id) { sortingLayerID_ = SortingLayers::IsValid(id) ? id : 0; }

void Renderer::Collect(DrawList& list, const DrawView& view) {
    if (view.overlay) return;
    int layer = gameObject().layer;
    if (layer < 0 || layer > 31 || !(view.cullingMask & (1 << layer))) return;
    list.SetSorting(sortingLayerID_, sortingOrder);
    Submit(list, view);
}

void Renderer::OnEngineEnable() {
    if (registered_) return;
    Graphics::Get().AddSource(gameObject(), *this);
    registered_ = true;
}

void Renderer::OnEngineDisable() {
    if (!registered_) return;
    if (Graphics* g = Graphics::Find()) g->RemoveSource(*this);
    registered_ = false;
}

}  // namespace engine

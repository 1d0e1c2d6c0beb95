/*
 * Combines the enabled groups on an object and its ancestors, multiplying alpha and requiring
 * every flag to hold. With no group the result is 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {
// Walks the enabled groups from `go` up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& go, F&& f) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* c : t->gameObject().components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c);
            if (!g || g->IsDestroyed() || !g->enabled) continue;
            f(*g);
            stop = stop || g->ignoreParentGroups;
        }
        // Tested only after all the object's components, so other groups beside one that ignores
        // its parents still count; only the ancestors are left out.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject& go) {
    float a = 1;
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine

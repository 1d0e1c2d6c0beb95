#include "engine/input/HierarchyOrder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

int SceneIndex(const Scene* s) {
    if (!Engine::Exists() || !s) return 1 << 20;
    Engine& e = Engine::Get();
    if (s == e.dontDestroyScene()) return static_cast<int>(e.scenes().size());
    auto& list = e.scenes();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == s) return static_cast<int>(i);
    return 1 << 20;
}

// Root first: scene index, then a sibling index per level.
void Path(const GameObject& go, std::vector<int>& out) {
    out.clear();
    for (const Transform* t = &go.transform(); t; t = t->parent()) out.push_back(t->GetSiblingIndex());
    out.push_back(SceneIndex(go.scene()));
    std::reverse(out.begin(), out.end());
}

}  // namespace

int CompareHierarchyOrder(const GameObject& a, const GameObject& b) {
    if (&a == &b) return 0;
    static thread_local std::vector<int> pa, pb;
    Path(a, pa);
    Path(b, pb);
    size_t n = std::min(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i)
        if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
    return pa.size() < pb.size() ? -1 : pa.size() > pb.size() ? 1 : 0;
}

}  // namespace engine

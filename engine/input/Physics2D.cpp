/*
 * Answers point and ray queries by a linear scan over one shared list of collider pointers, which
 * it does not own. Register appends and Unregister erases, so the list stays in registration
 * order, and the queries rely on that order to settle overlaps and ties. Eligible filters at query
 * time, so a changed layer, trigger flag or active state counts from the next query on.
 */
#include "engine/input/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Collider2D.h"

namespace engine {
namespace {

std::vector<Collider2D*>& List() {
    static std::vector<Collider2D*> list;
    return list;
}

// The range test must come before the shift, because shifting by a negative count or by 32 or more
// is undefined. With the default mask bit 2 is clear, so an object on layer 2 is skipped.
bool Eligible(const Collider2D* c, int layerMask) {
    if (!c || c->IsDestroyed() || !c->isActiveAndEnabled()) return false;
    if (c->isTrigger && !Physics2D::queriesHitTriggers) return false;
    int layer = c->gameObject().layer;
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

}  // namespace

void Physics2D::Register(Collider2D* c) {
    auto& l = List();
    if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}

void Physics2D::Reset() { List().clear(); }

const std::vector<Collider2D*>& Physics2D::colliders() { return List(); }

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto& l = List();
    // Testing before the decrement lets the unsigned index end at 0 and handles an empty list.
    for (size_t i = l.size(); i-- > 0;)
        if (Eligible(l[i], layerMask) && l[i]->OverlapPoint(point)) return l[i];
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    for (auto* c : List())
        if (Eligible(c, layerMask) && c->OverlapPoint(point)) out.push_back(c);
    return out;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    Vector2 dir = direction.normalized();
    for (auto* c : List()) {
        if (!Eligible(c, layerMask)) continue;
        float d = 0;
        Vector2 n;
        if (!c->RaycastWorld(origin, dir, distance, d, n)) continue;
        RaycastHit2D h;
        h.collider = c;
        h.distance = d;
        h.point = origin + dir * d;
        h.normal = n;
        // A hit at 2.5 on a ray of length 10 gives 0.25; an infinite ray has no length to divide
        // by and reports 0.
        h.fraction = std::isfinite(distance) && distance > 0 ? d / distance : 0;
        h.transform = &c->transform();
        hits.push_back(h);
    }
    // Stable, so among equal distances the collider registered first stays in front, and Raycast
    // returns that one.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance < b.distance;
    });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace engine

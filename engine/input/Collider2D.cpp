#include "engine/input/Collider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/input/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// Even-odd point test over closed outlines.
bool InsideOutlines(const std::vector<std::vector<Vector2>>& outlines, Vector2 p) {
    bool inside = false;
    for (auto& path : outlines) {
        size_t n = path.size();
        if (n < 3) continue;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 a = path[i], b = path[j];
            if ((a.y > p.y) != (b.y > p.y)) {
                float x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
                if (p.x < x) inside = !inside;
            }
        }
    }
    return inside;
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// ---- Collider2D ----

void Collider2D::OnEngineEnable() {
    detail::EnsureInputModule();
    if (!registered_) Physics2D::Register(this);
    registered_ = true;
}

void Collider2D::OnEngineDisable() {
    if (registered_) Physics2D::Unregister(this);
    registered_ = false;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const { return ContainsWorld(worldPoint); }

bool Collider2D::ContainsWorld(Vector2 p) const {
    std::vector<std::vector<Vector2>> outlines;
    WorldOutlines(outlines);
    return InsideOutlines(outlines, p);
}

Bounds Collider2D::bounds() const {
    std::vector<std::vector<Vector2>> outlines;
    WorldOutlines(outlines);
    Bounds b;
    bool first = true;
    for (auto& path : outlines)
        for (auto p : path) {
            if (first) b = Bounds(Vector3(p), {});
            else b.Encapsulate(Vector3(p));
            first = false;
        }
    if (first) b = Bounds(transform().position(), {});
    return b;
}

bool Collider2D::RaycastWorld(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                              Vector2& normal) const {
    if (ContainsWorld(origin)) {
        distance = 0;
        normal = -direction;
        return true;
    }
    if (direction.sqrMagnitude() <= 0) return false;
    std::vector<std::vector<Vector2>> outlines;
    WorldOutlines(outlines);
    bool hit = false;
    float best = maxDistance;
    for (auto& path : outlines) {
        size_t n = path.size();
        if (n < 2) continue;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vector2 a = path[j], e = path[i] - path[j];
            float denom = Cross(direction, e);
            if (std::fabs(denom) < 1e-12f) continue;
            Vector2 ao = a - origin;
            float t = Cross(ao, e) / denom;
            float u = Cross(ao, direction) / denom;
            if (t >= 0 && t <= best && u >= 0 && u <= 1) {
                best = t;
                hit = true;
                Vector2 nrm{e.y, -e.x};
                nrm = nrm.normalized();
                if (Vector2::Dot(nrm, direction) > 0) nrm = -nrm;
                normal = nrm;
            }
        }
    }
    if (hit) distance = best;
    return hit;
}

// ---- BoxCollider2D ----

void BoxCollider2D::WorldCorners(Vector2 out[4]) const {
    Vector2 h = size * 0.5f;
    const Transform& t = transform();
    out[0] = XY(t.TransformPoint(Vector3(offset + Vector2{-h.x, -h.y})));
    out[1] = XY(t.TransformPoint(Vector3(offset + Vector2{-h.x, h.y})));
    out[2] = XY(t.TransformPoint(Vector3(offset + Vector2{h.x, h.y})));
    out[3] = XY(t.TransformPoint(Vector3(offset + Vector2{h.x, -h.y})));
}

void BoxCollider2D::WorldOutlines(std::vector<std::vector<Vector2>>& out) const {
    Vector2 c[4];
    WorldCorners(c);
    out.push_back({c[0], c[1], c[2], c[3]});
}

bool BoxCollider2D::ContainsWorld(Vector2 p) const {
    Vector2 c[4];
    WorldCorners(c);
    // The projected box is a parallelogram: inside when on the same side of all four edges.
    float s0 = Cross(c[1] - c[0], p - c[0]);
    float s1 = Cross(c[2] - c[1], p - c[1]);
    float s2 = Cross(c[3] - c[2], p - c[2]);
    float s3 = Cross(c[0] - c[3], p - c[3]);
    bool neg = s0 <= 0 && s1 <= 0 && s2 <= 0 && s3 <= 0;
    bool pos = s0 >= 0 && s1 >= 0 && s2 >= 0 && s3 >= 0;
    float area = std::fabs(Cross(c[1] - c[0], c[3] - c[0]));
    return area > 0 && (neg || pos);
}

// ---- CircleCollider2D ----

Vector2 CircleCollider2D::worldCenter() const { return XY(transform().TransformPoint(Vector3(offset))); }

float CircleCollider2D::worldRadius() const {
    Vector3 s = transform().lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

void CircleCollider2D::WorldOutlines(std::vector<std::vector<Vector2>>& out) const {
    // A 32-gon, for bounds and drawing helpers; hit tests use the exact circle.
    Vector2 c = worldCenter();
    float r = worldRadius();
    std::vector<Vector2> path;
    for (int i = 0; i < 32; ++i) {
        float a = static_cast<float>(i) / 32.f * 2.f * Mathf::PI;
        path.push_back(c + Vector2{std::cos(a), std::sin(a)} * r);
    }
    out.push_back(std::move(path));
}

bool CircleCollider2D::ContainsWorld(Vector2 p) const {
    float r = worldRadius();
    return (p - worldCenter()).sqrMagnitude() <= r * r;
}

bool CircleCollider2D::RaycastWorld(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                                    Vector2& normal) const {
    Vector2 c = worldCenter();
    float r = worldRadius();
    Vector2 oc = origin - c;
    if (oc.sqrMagnitude() <= r * r) {
        distance = 0;
        normal = -direction;
        return true;
    }
    if (direction.sqrMagnitude() <= 0) return false;
    float b = Vector2::Dot(oc, direction);
    float cc = oc.sqrMagnitude() - r * r;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    normal = (origin + direction * t - c).normalized();
    return true;
}

// ---- PolygonCollider2D ----

void PolygonCollider2D::Awake() {
    if (!paths_.empty()) return;
    if (auto* sr = GetComponent<SpriteRenderer>(); sr && sr->sprite) SetFromSprite(*sr->sprite);
}

const std::vector<Vector2>& PolygonCollider2D::points() const {
    static const std::vector<Vector2> empty;
    return paths_.empty() ? empty : paths_[0];
}

void PolygonCollider2D::points(std::vector<Vector2> pts) {
    if (paths_.empty()) paths_.resize(1);
    paths_[0] = std::move(pts);
    ++pathsVersion_;
}

void PolygonCollider2D::pathCount(int n) {
    paths_.resize(static_cast<size_t>(std::max(0, n)));
    ++pathsVersion_;
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) {
        Log::ErrorF("PolygonCollider2D.GetPath: path {} does not exist on '{}' ({} paths).", index, GetName(), pathCount());
        return {};
    }
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> pts) {
    if (index < 0) {
        Log::ErrorF("PolygonCollider2D.SetPath: negative path index {} on '{}'.", index, GetName());
        return;
    }
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(pts);
    ++pathsVersion_;
}

int PolygonCollider2D::GetTotalPointCount() const {
    int n = 0;
    for (auto& p : paths_) n += static_cast<int>(p.size());
    return n;
}

void PolygonCollider2D::SetFromSprite(const Sprite& sprite) {
    paths_ = sprite.PhysicsShapes();
    ++pathsVersion_;
}

void PolygonCollider2D::CreatePrimitive(int sides, Vector2 scale, Vector2 offsetOfShape) {
    if (sides < 3) {
        Log::ErrorF("PolygonCollider2D.CreatePrimitive needs at least 3 sides, got {}.", sides);
        return;
    }
    std::vector<Vector2> pts;
    for (int i = 0; i < sides; ++i) {
        float a = Mathf::PI / 2 + static_cast<float>(i) / static_cast<float>(sides) * 2.f * Mathf::PI;
        pts.push_back(offsetOfShape + Vector2{std::cos(a) * scale.x, std::sin(a) * scale.y});
    }
    paths_.assign(1, std::move(pts));
    ++pathsVersion_;
}

const std::vector<std::vector<Vector2>>& PolygonCollider2D::CachedWorld() const {
    uint64_t tv = transform().version();
    if (tv != cachedTransform_ || pathsVersion_ != cachedPaths_ || offset != cachedOffset_) {
        world_.resize(paths_.size());
        const Transform& t = transform();
        for (size_t i = 0; i < paths_.size(); ++i) {
            world_[i].resize(paths_[i].size());
            for (size_t j = 0; j < paths_[i].size(); ++j)
                world_[i][j] = XY(t.TransformPoint(Vector3(paths_[i][j] + offset)));
        }
        cachedTransform_ = tv;
        cachedPaths_ = pathsVersion_;
        cachedOffset_ = offset;
    }
    return world_;
}

void PolygonCollider2D::WorldOutlines(std::vector<std::vector<Vector2>>& out) const {
    auto& w = CachedWorld();
    out.insert(out.end(), w.begin(), w.end());
}

bool PolygonCollider2D::ContainsWorld(Vector2 p) const { return InsideOutlines(CachedWorld(), p); }

}  // namespace engine

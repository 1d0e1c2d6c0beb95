/*
 * Builds and places the triangles a canvas draws, and answers whether a screen point hits a
 * graphic. Draw clears a scratch mesh, lets the virtual PopulateMesh fill it in local space, then
 * SubmitMesh moves and colours it and hands it to the draw list. Raycast works on the padded rect
 * rather than the triangles and ends in the virtual IsRaycastLocationValid, where a subclass can
 * refuse the point.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void UIMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color c) {
    uint32_t a = AddVert({min.x, min.y}, {uvMin.x, uvMin.y}, c);
    uint32_t b = AddVert({min.x, max.y}, {uvMin.x, uvMax.y}, c);
    uint32_t d = AddVert({max.x, max.y}, {uvMax.x, uvMax.y}, c);
    uint32_t e = AddVert({max.x, min.y}, {uvMax.x, uvMin.y}, c);
    // Both triangles share the diagonal from `a` to `d` and run clockwise with y up.
    AddTriangle(a, b, d);
    AddTriangle(d, e, a);
}

float UIMesh::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                c = vertices[indices[i + 2]].position;
        // Half the cross product of two edges; fabs makes winding irrelevant, and overlapping
        // triangles count twice.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto* c : t->gameObject().components())
            if (auto* cv = dynamic_cast<Canvas*>(c); cv && !cv->IsDestroyed() && cv->enabled) return cv;
    return nullptr;
}

bool Graphic::Raycast(Vector2 sp, const Camera* cam) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, sp, cam, local)) return false;
    Rect r = rt->rect();
    // With a width of 100, left padding 10 and right padding 20 leave a hit strip 70 wide starting
    // 10 in.
    Rect hit{r.x + raycastPadding.x, r.y + raycastPadding.y, r.width - raycastPadding.x - raycastPadding.z,
             r.height - raycastPadding.y - raycastPadding.w};
    if (!hit.Contains(local)) return false;
    return IsRaycastLocationValid(sp, cam);
}

bool Graphic::IsRaycastLocationValid(Vector2, const Camera*) const { return true; }

void Graphic::PopulateMesh(UIMesh& mesh) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, color);
}

void Graphic::SubmitMesh(DrawList& list, Texture* texture, UIMesh& mesh, float groupAlpha) const {
    if (mesh.indices.empty()) return;
    // The transform is affine: three mapped points place every vertex.
    const Transform& t = transform();
    Vector3 o = t.TransformPoint({0, 0, 0});
    Vector3 ax = t.TransformPoint({1, 0, 0}) - o;
    Vector3 ay = t.TransformPoint({0, 1, 0}) - o;
    Vector3 az = t.TransformPoint({0, 0, 1}) - o;
    // The mesh is changed in place, so submitting it twice would apply the transform and tint
    // twice.
    for (auto& v : mesh.vertices) {
        Vector3 p = v.position;
        v.position = o + ax * p.x + ay * p.y + az * p.z;
        Color c = v.color * tint_;
        c.a *= groupAlpha;
        v.color = c;
    }
    list.AddMesh(texture, mesh.vertices, mesh.indices);
}

void Graphic::Draw(DrawList& list, float groupAlpha, float, UIMesh& scratch) const {
    // PopulateMesh appends to the mesh, so leftovers from an earlier use of the scratch would be
    // drawn again without this.
    scratch.Clear();
    PopulateMesh(scratch);
    SubmitMesh(list, mainTexture(), scratch, groupAlpha);
}

}  // namespace engine

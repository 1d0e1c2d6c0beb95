#include "game/ui/Alignment.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Tolvo::UI::Alignment {

namespace {

// Only rect transforms have a height to stack by.
std::vector<engine::RectTransform*> ActiveChildren(engine::RectTransform* rect) {
    std::vector<engine::RectTransform*> out;
    for (engine::Transform* c : rect->children())
        if (auto* rt = dynamic_cast<engine::RectTransform*>(c); rt && rt->gameObject().activeInHierarchy()) out.push_back(rt);
    return out;
}

}  // namespace

TAlign::Measure TAlign::MeasureOf(engine::RectTransform* rect) {
    Measure m;
    if (!rect) return m;
    m.height = rect->rect().height;
    for (auto* c : ActiveChildren(rect)) {
        m.sumChildren += c->rect().height;
        ++m.count;
    }
    return m;
}

void TAlign::AlignByDetail(engine::RectTransform* rect, float spacing, float paddingTop, float paddingBottom) const {
    if (logging)
        engine::Log::InfoF("AlignByDetail spacing: {}, paddingTop: {}, paddingBottom: {}", engine::ToText(spacing),
                           engine::ToText(paddingTop), engine::ToText(paddingBottom));
    if (!rect) return;
    float y = rect->rect().height / 2;
    float previousHeight = 0;
    bool first = true;
    for (auto* child : ActiveChildren(rect)) {
        const float h = child->rect().height;
        if (first) y -= h / 2 + paddingTop;
        else y -= previousHeight / 2 + spacing + h / 2;
        first = false;
        previousHeight = h;
        engine::Vector3 p = child->localPosition();
        p.y = y;
        child->localPosition(p);
    }
}

void AlignCenter::Align(engine::RectTransform* rect) {
    Measure m = MeasureOf(rect);
    if (m.count == 0) return;
    const float padding = (m.height - m.sumChildren - spacing * static_cast<float>(m.count - 1)) / 2;
    AlignByDetail(rect, spacing, padding, padding);
}

void AlignSpaceBetween::Align(engine::RectTransform* rect) {
    Measure m = MeasureOf(rect);
    if (m.count == 0) return;
    // One child has no gap to share out.
    const float spacing = m.count > 1 ? (m.height - m.sumChildren - paddingTop - paddingBottom) / static_cast<float>(m.count - 1) : 0.f;
    AlignByDetail(rect, spacing, paddingTop, paddingBottom);
}

void AlignEvenly::Align(engine::RectTransform* rect) {
    Measure m = MeasureOf(rect);
    if (m.count == 0) return;
    const float spacing = (m.height - m.sumChildren) / static_cast<float>(m.count);
    AlignByDetail(rect, spacing, spacing / 2, spacing / 2);
}

void AlignAround::Align(engine::RectTransform* rect) {
    Measure m = MeasureOf(rect);
    if (m.count == 0) return;
    const float spacing = (m.height - m.sumChildren) / static_cast<float>(m.count + 1);
    AlignByDetail(rect, spacing, spacing, spacing);
}

}  // namespace Tolvo::UI::Alignment

#pragma once
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace Okv::ActionLib {

// A screen-space rectangle taken from a rect transform (its pivot taken as centred), scaled by
// the canvas scale factor, for point-in-rectangle tests.
class RectDetection {
public:
    engine::Rect rect;
    float canvasScaler = 1.f;

    RectDetection(const engine::RectTransform* rectTrans, float scaleFactor);

    void ConvertRect(const engine::RectTransform* rectTrans);
    void ChangeRect(const engine::RectTransform* rectTrans) { ConvertRect(rectTrans); }
    // Half-open on the far sides.
    bool CheckIn(const engine::RectTransform* rectTrans) const;
    bool CheckIn(engine::Vector3 point) const;
    // The nearest point of the rectangle; z unchanged.
    engine::Vector3 NearPos(engine::Vector3 point) const;
};

}  // namespace Okv::ActionLib

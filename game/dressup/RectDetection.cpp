#include "game/dressup/RectDetection.h"

namespace Okv::ActionLib {

RectDetection::RectDetection(const engine::RectTransform* rectTrans, float scaleFactor) : canvasScaler(scaleFactor) {
    ConvertRect(rectTrans);
}

void RectDetection::ConvertRect(const engine::RectTransform* rectTrans) {
    if (!rectTrans) return;
    auto size = rectTrans->sizeDelta();
    auto world = rectTrans->position();
    float width = size.x * canvasScaler;
    float height = size.y * canvasScaler;
    rect = {world.x - width * 0.5f, world.y - height * 0.5f, width, height};
}

bool RectDetection::CheckIn(const engine::RectTransform* rectTrans) const {
    return rectTrans && CheckIn(rectTrans->position());
}

bool RectDetection::CheckIn(engine::Vector3 point) const {
    return rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= point.y && point.y < rect.y + rect.height;
}

engine::Vector3 RectDetection::NearPos(engine::Vector3 point) const {
    return {engine::Mathf::Clamp(point.x, rect.x, rect.x + rect.width), engine::Mathf::Clamp(point.y, rect.y, rect.y + rect.height),
            point.z};
}

}  // namespace Okv::ActionLib

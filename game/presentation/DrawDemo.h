#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RawImage.h"
#include "game/presentation/DrawTex.h"

namespace Okv::Draw {

// The drawing library's sample screen: a 1000 x 800 image painted with a finger; keys a, b, c
// pick a brush and 1, 2, 3 a colour (red, yellow, green).
class DrawDemo : public engine::Behaviour {
public:
    engine::Ref<engine::RawImage> image;
    engine::Ref<engine::EventTrigger> trigger;  // on the image: press starts a stroke, drag goes on
    std::vector<std::shared_ptr<BrushStats>> brushes;
    engine::Vector2 imageSize{1000, 800};

    DrawTex& Drawing() { return drawTex_; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnPress(engine::PointerEventData&) { drawTex_.StartDrawSession(); }
    void OnDrag(engine::PointerEventData&) { drawTex_.UpdateDraw(); }
    void PickBrush(size_t i);
    DrawTex drawTex_;
};

}  // namespace Okv::Draw

#include "game/presentation/DrawDemo.h"

#include "engine/input/Input.h"

namespace Okv::Draw {

void DrawDemo::Start() {
    if (!image || brushes.empty()) return;
    drawTex_.DrawImage(image.get());
    drawTex_.Setup(imageSize, brushes[0]);
    if (trigger) {
        trigger->AddListener(engine::EventTriggerType::PointerDown, engine::EventTrigger::Callback(this, &DrawDemo::OnPress));
        trigger->AddListener(engine::EventTriggerType::Drag, engine::EventTrigger::Callback(this, &DrawDemo::OnDrag));
    }
}

void DrawDemo::PickBrush(size_t i) {
    if (i >= brushes.size()) return;
    drawTex_.SetBrush(brushes[i]);
    drawTex_.SetColor(drawTex_.currentColor);  // the new brush's opacity
    drawTex_.SetBrushSize(drawTex_.diameterRatio);
}

void DrawDemo::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::A)) PickBrush(0);
    if (Input::GetKeyDown(KeyCode::B)) PickBrush(1);
    if (Input::GetKeyDown(KeyCode::C)) PickBrush(2);
    if (Input::GetKeyDown(KeyCode::Alpha1)) drawTex_.SetColor({1, 0, 0, 1});
    if (Input::GetKeyDown(KeyCode::Alpha2)) drawTex_.SetColor({1, 0.92f, 0.016f, 1});
    if (Input::GetKeyDown(KeyCode::Alpha3)) drawTex_.SetColor({0, 1, 0, 1});
}

}  // namespace Okv::Draw

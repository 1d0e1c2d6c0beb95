#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Keeps the plug-in's medium rectangle over a UI image: shown while the image is enabled, scaled
// about the image's centre to fit inside it. The image itself is drawn clear.
class MrecProxyImage : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Canvas> canvas;  // the canvas that holds the image
    engine::Ref<engine::RectTransform> canvasRectTransform;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceMrec();
};

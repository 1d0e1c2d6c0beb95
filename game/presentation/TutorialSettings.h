#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

namespace Okv::Tutorial {

// The tutorial hand's settings asset, "Tutorial setting". The defaults are the constructor's;
// the shipped values are content.
class TutorialSettings : public engine::ScriptableObject {
public:
    static constexpr const char* AssetName = "Tutorial setting";

    std::string sortingLayer;                       // of the canvas and its particles
    int orderInLayer = 0;                           // of the canvas; the particles draw one above
    engine::Vector2 referenceResolution{1080, 2160};
    float delayStartTime = 3;                       // no-touch wait before the first hint, real seconds
    float noReactTime = 5;                          // no-touch wait before every later one
    float pointerScale = 1;
    float pointerVelocity = 7;                      // world units a second along a path
    int planeDis = 0;                               // canvas distance in front of its camera
    engine::SpritePtr spinArrowSprite;              // when set, replaces every spin-arrow image
    int focusExpand = 50;                           // spotlight margin around its target
    float focusAlpha = 0.66f;                       // opacity of the spotlight's dark panels

    const std::string& SortingLayer() const { return sortingLayer; }
    int OrderInLayer() const { return orderInLayer; }
    engine::Vector2 ReferenceResolution() const { return referenceResolution; }
    float PointerScale() const { return pointerScale; }
    float DelayStartTime() const { return delayStartTime; }
    void DelayStartTime(float v) { delayStartTime = v; }
    float NoReactTime() const { return noReactTime; }
    void NoReactTime(float v) { noReactTime = v; }
    float PointerVelocity() const { return pointerVelocity; }
    void PointerVelocity(float v) { pointerVelocity = v; }
    int PlaneDis() const { return planeDis; }
    void PlaneDis(int v) { planeDis = v; }
    const engine::SpritePtr& SpinArrowSprite() const { return spinArrowSprite; }
    void SpinArrowSprite(engine::SpritePtr v) { spinArrowSprite = std::move(v); }
    int FocusExpand() const { return focusExpand; }
    void FocusExpand(int v) { focusExpand = v; }
    float FocusAlpha() const { return focusAlpha; }
    void FocusAlpha(float v) { focusAlpha = v; }

    // Creates the tutorial manager ahead of its first hint.
    static void Preload();
};

}  // namespace Okv::Tutorial

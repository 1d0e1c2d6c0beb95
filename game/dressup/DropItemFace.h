#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ItemType.h"

class LipstickBase;
class Brush;
class EyesShadowColor;

// The face of the make-up stage: a lipstick brought to the lips strokes them while they take its
// colour; a swatch tap dips the brush; the coloured brush brought to the eyes strokes them.
// Positions are local: the tools, the swatches and the face share one parent.
class DropItemFace : public engine::Behaviour {
public:
    static inline engine::Event<LipstickBase*> OnDragLipstickItem;
    static inline engine::Event<Brush*> OnDragBrushItem;
    static inline engine::Event<EyesShadowColor*> OnChooseColorItem;
    engine::Vector3 startPos{};
    engine::Vector3 endPos{};
    engine::Vector3 brushStartPos{};
    engine::Vector3 brushEndPos{};
    std::vector<engine::SpritePtr> lipsSprites;
    std::vector<engine::SpritePtr> eyeShadowSprites;
    engine::Ref<engine::SpriteRenderer> lips;
    engine::Ref<engine::SpriteRenderer> lipsTemp;
    engine::Ref<engine::SpriteRenderer> eyesShadow;
    engine::Ref<engine::SpriteRenderer> eyesShadowTemp;
    engine::Ref<::Brush> brush;
    int eyesShadowColor = 0;

    static constexpr float kFaceRange = 3.f;  // local units from the face
    static constexpr float kStroke = 0.3f;
    static constexpr float kFade = 1.2f;

    void OnCheckDetechItem(LipstickBase* lipstick);
    void OnCheckDetechBrushItem(::Brush* brushItem);
    void SelectEyesShadowColor(EyesShadowColor* swatch);
    void SaveOutfit(ItemType kind, std::string id);
    void HandleItemOutOfRange(LipstickBase* lipstick);
    void HandleBrushItemOutOfRange(::Brush* brushItem);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitDefault();
    void AttachItemToFace(LipstickBase* lipstick);
    void HandleItemAnimation(LipstickBase* lipstick);
    void HandleSetUpLipsColor(int id);
    void AttachBrushItemToFace(::Brush* brushItem);
    void HandleBrushItemAnimation(::Brush* brushItem);
    void HandleSetUpEyesShadowColor(int id);
    void CrossFade(engine::SpriteRenderer* shown, engine::SpriteRenderer* temp, engine::SpritePtr sprite);
    float DistanceToFace(const engine::Transform& tool) const;
};

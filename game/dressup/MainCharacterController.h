#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Routine.h"
#include "game/dressup/BodyBase.h"

// The dressable character: one body slot per item kind, in kind order, and the default look of
// each of the three characters.
class MainCharacterController : public engine::Behaviour {
public:
    std::vector<engine::Ref<BodyBase>> bodys;
    std::vector<engine::SpritePtr> skins;
    std::vector<engine::SpritePtr> mouthDefaults;
    std::vector<engine::SpritePtr> lendDefaults;
    // One sprite serves every character; more are indexed by character.
    std::vector<engine::SpritePtr> mascaraDefaults;
    std::vector<engine::SpritePtr> eyeBrowDefaults;
    std::vector<engine::SpritePtr> eyeDefaults;
    std::vector<engine::SpritePtr> hairDefaults;
    std::vector<engine::SpritePtr> pantDefaults;
    std::vector<engine::SpritePtr> shirtDefaults;
    engine::Vector3 hairDefaultPos{};
    int charId = 0;

    static constexpr int kHairDefaultOrder = 8;
    static constexpr int kClothesDefaultOrder = 1;
    static constexpr engine::Vector3 kPantDefaultPos{0, 1.655f, 0};
    static constexpr engine::Vector3 kShirtDefaultPos{0, 3.699f, 0};

    void SetupDefault();
    void SetupSkinDefault();
    void SetupFaceDefault();
    void SetupHairDefault();
    void SetupClothesDefault();
    void ResetBodyDefault();
    void OnChangeFaceActive(bool isActive);
    void OnChangeCharacterInSideBgMask(bool isInSide);
    // Restores the kept outfit over the next frames; returns at once.
    void SetupLastOutfit();

    // The slot of that kind, or null (with a warning) when the data has none.
    BodyBase* Body(ItemType type) const;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::SpritePtr Pick(const std::vector<engine::SpritePtr>& sprites, const char* what) const;
    engine::SpritePtr PickShared(const std::vector<engine::SpritePtr>& sprites, const char* what) const;
    engine::Routine SetupLastOutfitRoutine();
};

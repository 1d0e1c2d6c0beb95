#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/dressup/DiaryController2.h"
#include "game/dressup/ItemBase.h"
#include "game/dressup/MainCharacterController.h"
#include "game/foundation/BaseReference.h"

// A stage that plays dress-up and make-up on their own, outside the chapters: the book until the
// done button is pressed with a complete outfit, then the zoomed face and the make-up kit.
class DressUpDemo : public engine::Behaviour {
public:
    engine::Ref<MainCharacterController> character;
    engine::Ref<DiaryController2> book;
    engine::Ref<engine::GameObject> makeupKit;
    std::vector<engine::Ref<ItemBase>> lens;
    // The kit's lid and its three trays, opened once the kit is in place.
    engine::Ref<engine::Transform> kitUp, kitLeft, kitRight, kitDown;
    engine::Vector3 kitPos{0, -6.9f, 0};
    // The done button shows its locked look until the outfit is complete.
    engine::Ref<engine::SpriteRenderer> doneButton;
    engine::SpritePtr doneSprite, doneLockedSprite;
    Tolvo::SOArchitecture::BoolReference isDone;
    engine::Vector3 makeUpCharacterPos{0, -12.25f, 0};
    float makeUpCharacterScale = 2.5f;

    // The done button's press: on to make-up once the outfit is complete.
    void OnDone();
    bool IsMakeUp() const { return makeUp_; }
    // The lid turns open and falls away; the trays slide out.
    void SetUpKit();

protected:
    void Start() override;
    void Update() override;

private:
    bool makeUp_ = false;
};

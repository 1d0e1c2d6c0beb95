#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ItemType.h"

class ItemBase;

// One body slot of the character: its own front and back sprites (defaults and the kept outfit)
// and the item worn in it during dress-up.
class BodyBase : public engine::Behaviour {
public:
    ::ItemType ItemType = ::ItemType::Skin;
    engine::Ref<::ItemBase> ItemBase;
    engine::Ref<engine::SpriteRenderer> ItemSp;
    engine::Ref<engine::SpriteRenderer> ItemSpBehaid;
    bool IsActive = false;

    void SetItemSp(engine::SpritePtr sprite);
    void SetItemBehaid(engine::SpritePtr sprite);
    void DeActiveItemSp();
    void SetupLastOutfit(engine::SpritePtr sprite, engine::Vector3 localPosition, int sortingOrder);
    void SetUpLastBehaidOutfit(engine::SpritePtr sprite, engine::Vector3 localPosition);
};

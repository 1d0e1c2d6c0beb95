#include "game/dressup/BodyBase.h"

#include "engine/core/Log.h"

void BodyBase::SetItemSp(engine::SpritePtr sprite) {
    if (!ItemSp) {
        engine::Log::Warning("BodyBase on " + gameObject().name + " has no ItemSp");
        return;
    }
    ItemSp->sprite = std::move(sprite);
    ItemSp->enabled = true;
}

void BodyBase::SetItemBehaid(engine::SpritePtr sprite) {
    if (!ItemSpBehaid) {
        engine::Log::Warning("BodyBase on " + gameObject().name + " has no ItemSpBehaid");
        return;
    }
    ItemSpBehaid->sprite = std::move(sprite);
    ItemSpBehaid->enabled = true;
}

void BodyBase::DeActiveItemSp() {
    if (ItemSp) ItemSp->enabled = false;
    if (ItemSpBehaid) ItemSpBehaid->enabled = false;
}

void BodyBase::SetupLastOutfit(engine::SpritePtr sprite, engine::Vector3 localPosition, int sortingOrder) {
    SetItemSp(std::move(sprite));
    if (!ItemSp) return;
    ItemSp->transform().localPosition(localPosition);
    ItemSp->sortingOrder = sortingOrder;
    // The lens sits between the eyes and the lids whatever its catalog says.
    if (ItemType == ::ItemType::Len) ItemSp->sortingOrder = 2;
}

void BodyBase::SetUpLastBehaidOutfit(engine::SpritePtr sprite, engine::Vector3 localPosition) {
    if (!sprite) return;
    SetItemBehaid(std::move(sprite));
    if (ItemSpBehaid) ItemSpBehaid->transform().localPosition(localPosition);
}

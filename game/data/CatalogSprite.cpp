/*
 * Loads the named sprite on request; an empty name gives null.
 */
#include "game/data/CatalogSprite.h"

engine::SpritePtr CatalogSprite::get() const {
    if (name_.empty()) return nullptr;
    return engine::Sprite::Load(name_);
}

#pragma once
#include <string>

#include "engine/render/Sprite.h"

// A sprite named by a catalog row. The picture is made on first use, so loading a table does not
// draw every item of it at once.
class CatalogSprite {
public:
    CatalogSprite() = default;
    explicit CatalogSprite(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool IsAbsent() const { return name_.empty(); }
    explicit operator bool() const { return !name_.empty(); }

    // The sprite: the art file of that name, or a labelled placeholder; null when absent.
    engine::SpritePtr get() const;
    operator engine::SpritePtr() const { return get(); }

private:
    std::string name_;
};

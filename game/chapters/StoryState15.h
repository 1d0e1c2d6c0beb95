#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "game/chapters/ChapterStateBases.h"

// Chapter 15's story. The claw machine hands it the sprites of the toys won through OnTakeItems.
class StoryState15 : public StoryStateController {
public:
    using Prizes = std::vector<std::shared_ptr<engine::Sprite>>;
    static inline engine::Event<const Prizes&> OnTakeItems;
};

#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Alignment.h"

namespace Tolvo::UI {

// Declared with the kit; nothing reads it.
enum class UIAlignmentType { None, Center, SpaceBetween, SpaceEvenly, SpaceAround };

// Stacks the active children of its panel by its alignment command.
class UIVerticalGroup : public engine::Component {
public:
    std::shared_ptr<Alignment::TAlign> alignCmd;  // any kind
    engine::Ref<engine::RectTransform> _rectTransform;  // own when unset

    void Align();
};

}  // namespace Tolvo::UI

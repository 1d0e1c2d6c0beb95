#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/TutorialManager.h"

namespace Okv::Tutorial {

enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };
enum class Orientation { Horizontal = 0, Vertical = 1 };

// Starts a path hint from a centre marker towards one of four markers around it, or across them.
class TutorialMoveDirection : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> tutPoint, upPoint, downPoint, leftPoint, rightpPoint;

    void StartTut(Direction dir, Gesture gesture, bool isRight, engine::LoopType loopType);
    void StartTut(Orientation orientation, Gesture gesture, bool isRight, engine::LoopType loopType);

private:
    void Path(engine::RectTransform* from, engine::RectTransform* to, Gesture gesture, bool isRight,
              engine::LoopType loopType);
};

}  // namespace Okv::Tutorial

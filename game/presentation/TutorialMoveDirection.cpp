#include "game/presentation/TutorialMoveDirection.h"

#include "engine/core/Log.h"

namespace Okv::Tutorial {

void TutorialMoveDirection::Path(engine::RectTransform* from, engine::RectTransform* to, Gesture gesture, bool isRight,
                                 engine::LoopType loopType) {
    if (engine::IsNull(from) || engine::IsNull(to)) {
        engine::Log::ErrorF("TutorialMoveDirection on {} is missing a marker.", gameObject().name);
        return;
    }
    auto& manager = TutorialManager::Instance();
    manager.isFirstTime = true;
    manager.StartPointerLoop(from->position(), to->position(), gesture, isRight, loopType);
}

void TutorialMoveDirection::StartTut(Direction dir, Gesture gesture, bool isRight, engine::LoopType loopType) {
    if (tutPoint) tutPoint->rotation(engine::Quaternion::identity());
    switch (dir) {
        case Direction::Up: Path(tutPoint.get(), upPoint.get(), gesture, isRight, loopType); break;
        case Direction::Down: Path(tutPoint.get(), downPoint.get(), gesture, isRight, loopType); break;
        case Direction::Left: Path(tutPoint.get(), leftPoint.get(), gesture, isRight, loopType); break;
        case Direction::Right: Path(tutPoint.get(), rightpPoint.get(), gesture, isRight, loopType); break;
        default: break;
    }
}

void TutorialMoveDirection::StartTut(Orientation orientation, Gesture gesture, bool isRight, engine::LoopType loopType) {
    switch (orientation) {
        case Orientation::Horizontal: Path(leftPoint.get(), rightpPoint.get(), gesture, isRight, loopType); break;
        case Orientation::Vertical: Path(upPoint.get(), downPoint.get(), gesture, isRight, loopType); break;
        default: break;
    }
}

}  // namespace Okv::Tutorial

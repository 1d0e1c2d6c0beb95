#include "game/ads/AdsNotReadyController.h"

#include "engine/tween/Tweens.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"

void AdsNotReadyController::Start() {
    if (!loading) {
        EndShow().Forget();
        return;
    }
    rotate = engine::Tweens::LocalRotate(loading.get(), {0, 0, -360}, 0.5f, engine::RotateMode::FastBeyond360)
                 .SetLoops(3, engine::LoopType::Incremental)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(false)
                 .OnComplete(this, [this] { EndShow().Forget(); });
}

engine::Task<> AdsNotReadyController::EndShow() {
    rotate.Kill();
    co_await SceneManagerWrapper::Close(SceneConst::AdsNotReadyScene);
}

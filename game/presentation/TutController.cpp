#include "game/presentation/TutController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/EventManager.h"

void TutController::Awake() {
    if (!instance) instance = this;
    if (tutTrans) tutTrans->gameObject().SetActive(false);
}

void TutController::StartClickTut(engine::Vector3 startPos, engine::Vector3 endPos, engine::Vector3 rot, float scale,
                                  float time, engine::Action onComplete) {
    if (!tutTrans) {
        engine::Log::ErrorF("TutController on {} has no pointer.", gameObject().name);
        return;
    }
    if (tutSp && !tutType.empty()) tutSp->sprite = tutType[0];
    engine::Transform* t = tutTrans.get();
    t->localEulerAngles(rot);
    t->localPosition(startPos);
    t->localScale({scale, scale, scale});
    t->gameObject().SetActive(true);
    engine::Tweens::Move(t, endPos, time).SetEase(engine::Ease::OutQuad).SetLoops(-1, engine::LoopType::Yoyo);
    EventManager::TriggerEvent(GameEvents::OnTutBtn);
    if (onComplete) onComplete.SafeInvoke();
}

void TutController::EndTut() {
    if (!tutTrans) return;
    engine::Tweens::Kill(tutTrans.get());
    tutTrans->gameObject().SetActive(false);
}

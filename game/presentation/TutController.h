#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// Kinds of hint the old pointer was meant to show; nothing uses them.
enum class TutorialType { Click, Hold, Swipe };

// An older tap hint: a sprite that slides back and forth. The chapters use the tutorial hand
// instead; nothing in the game starts this one.
class TutController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> tutTrans;    // the pointer
    engine::Ref<engine::SpriteRenderer> tutSp;  // its sprite renderer
    std::vector<engine::SpritePtr> tutType;     // only the first is used

    static TutController* Instance() { return instance.get(); }

    void StartClickTut(engine::Vector3 startPos, engine::Vector3 endPos, engine::Vector3 rot, float scale, float time,
                       engine::Action onComplete = {});
    void EndTut();

protected:
    void Awake() override;

private:
    static inline engine::Ref<TutController> instance;
};

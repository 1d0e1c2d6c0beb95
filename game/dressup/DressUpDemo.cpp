#include "game/dressup/DressUpDemo.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

using engine::Tweens;

namespace {
constexpr float kMove = 0.5f;      // character and kit, game time
constexpr float kOpen = 0.6f;      // lid and trays
constexpr float kKitAway = -20.f;  // where the kit waits, world y
}  // namespace

void DressUpDemo::Start() {
    if (!character) return;
    character->gameObject().SetActive(true);
    character->ResetBodyDefault();
}

void DressUpDemo::Update() {
    if (!doneButton) return;
    const auto& look = makeUp_ || isDone.Value() ? doneSprite : doneLockedSprite;
    if (look && doneButton->sprite != look) doneButton->sprite = look;
}

void DressUpDemo::OnDone() {
    if (makeUp_ || !isDone.Value()) return;
    makeUp_ = true;
    if (book) {
        book->EndDressUp();
        book->gameObject().SetActive(false);
    }
    if (character) {
        auto* t = &character->transform();
        Tweens::Scale(t, {makeUpCharacterScale, makeUpCharacterScale, makeUpCharacterScale}, kMove).SetEase(engine::Ease::OutQuad);
        Tweens::LocalMove(t, makeUpCharacterPos, kMove).SetEase(engine::Ease::OutQuad);
    }
    if (makeupKit) {
        makeupKit->SetActive(true);
        auto* t = &makeupKit->transform();
        auto away = t->position();
        away.y = kKitAway;
        t->position(away);
        Tweens::LocalMove(t, kitPos, kMove).SetEase(engine::Ease::OutQuad).OnComplete(this, [this] { SetUpKit(); });
    }
    for (auto& item : lens) {
        if (!item) continue;
        item->SetupRewardLayer(22);
        item->isMakeUp = true;
        item->RegisterEvent();
    }
    engine::Log::Info("DressUpDemo: make-up");
}

void DressUpDemo::SetUpKit() {
    if (kitUp) {
        engine::Ref<engine::Transform> lid = kitUp;
        // From 0 the lid goes the long way round to 270, as a lid opening away from the player.
        Tweens::LocalRotate(lid.get(), {270, 0, 0}, kOpen, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .OnComplete(this, [lid] {
                if (!lid) return;
                if (lid->childCount() > 0)
                    if (auto* sr = lid->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = 0;
                lid->gameObject().SetActive(false);
            });
    }
    if (kitLeft) Tweens::LocalMoveX(kitLeft.get(), -4, kOpen).SetEase(engine::Ease::OutBack);
    if (kitRight) Tweens::LocalMoveX(kitRight.get(), 4, kOpen).SetEase(engine::Ease::OutBack);
    if (kitDown) Tweens::LocalMoveY(kitDown.get(), 1, kOpen).SetEase(engine::Ease::OutBack);
}

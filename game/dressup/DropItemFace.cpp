#include "game/dressup/DropItemFace.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataManager.h"
#include "game/dressup/Brush.h"
#include "game/dressup/EyesShadowColor.h"
#include "game/dressup/LipstickBase.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Master.h"

using engine::EventTriggerType;
using engine::Tweens;
using engine::Vector3;
using Okv::Common::Master;

namespace {
template <class T>
bool InRange(const std::vector<T>& list, int id) {
    return id >= 0 && static_cast<size_t>(id) < list.size();
}
std::string NameOf(const engine::SpritePtr& sprite) { return sprite ? sprite->name : std::string(); }
}  // namespace

void DropItemFace::Awake() {
    OnDragLipstickItem.AddUnique(engine::Delegate<void(LipstickBase*)>(this, &DropItemFace::OnCheckDetechItem));
    OnDragBrushItem.AddUnique(engine::Delegate<void(::Brush*)>(this, &DropItemFace::OnCheckDetechBrushItem));
    OnChooseColorItem.AddUnique(engine::Delegate<void(EyesShadowColor*)>(this, &DropItemFace::SelectEyesShadowColor));
    InitDefault();
}

void DropItemFace::OnDestroy() {
    OnDragLipstickItem.Remove(engine::Delegate<void(LipstickBase*)>(this, &DropItemFace::OnCheckDetechItem));
    OnDragBrushItem.Remove(engine::Delegate<void(::Brush*)>(this, &DropItemFace::OnCheckDetechBrushItem));
    OnChooseColorItem.Remove(engine::Delegate<void(EyesShadowColor*)>(this, &DropItemFace::SelectEyesShadowColor));
}

void DropItemFace::InitDefault() {
    if (eyesShadowTemp) eyesShadowTemp->sortingOrder = 2;
    if (lipsTemp) lipsTemp->sortingOrder = 2;
}

void DropItemFace::SaveOutfit(ItemType kind, std::string id) {
    auto& record = Okv::BinaryData::DataManager::Instance().LocalData().ItemStatsData();
    if (record.TempItemStats.size() < static_cast<size_t>(kItemTypeCount)) record.TempItemStats.resize(kItemTypeCount);
    record.SetTempItemStats(static_cast<int>(kind), std::move(id));
}

float DropItemFace::DistanceToFace(const engine::Transform& tool) const {
    return Vector3::Distance(tool.localPosition(), transform().localPosition());
}

void DropItemFace::HandleItemOutOfRange(LipstickBase* lipstick) {
    if (lipstick) lipstick->SetupDefaut();
}

void DropItemFace::HandleBrushItemOutOfRange(::Brush* brushItem) {
    if (brushItem) brushItem->SetupDefaut();
}

void DropItemFace::CrossFade(engine::SpriteRenderer* shown, engine::SpriteRenderer* temp, engine::SpritePtr sprite) {
    if (!shown || !temp) return;
    temp->sprite = std::move(sprite);
    Tweens::Fade(shown, 0.f, kFade).SetEase(engine::Ease::InSine);
    engine::Ref<engine::SpriteRenderer> from = shown, to = temp;
    Tweens::Fade(temp, 1.f, kFade).SetEase(engine::Ease::OutSine).OnComplete(this, [from, to] {
        if (!from || !to) return;
        from->sprite = to->sprite;
        Master::ChangeAlpha(from.get(), 1.f);
        Master::ChangeAlpha(to.get(), 0.f);
    });
}

// ---- lipstick ----

void DropItemFace::OnCheckDetechItem(LipstickBase* lipstick) {
    if (!lipstick) return;
    if (DistanceToFace(lipstick->transform()) > kFaceRange) {
        lipstick->SetupDefaut();
        return;
    }
    if (!InRange(lipsSprites, lipstick->Id)) {
        engine::Log::WarningF("DropItemFace: no lips for lipstick {}", lipstick->Id);
        lipstick->SetupDefaut();
        return;
    }
    AttachItemToFace(lipstick);
    HandleItemAnimation(lipstick);
}

void DropItemFace::AttachItemToFace(LipstickBase* lipstick) {
    EventManager::TriggerEvent(GameEvents::OnMask);
    lipstick->UnRegisterEvent();
}

void DropItemFace::HandleItemAnimation(LipstickBase* lipstick) {
    auto& t = lipstick->transform();
    Tweens::Scale(&t, 1.f, kStroke).SetEase(engine::Ease::InBack);
    Tweens::LocalMove(&t, startPos, kStroke);
    // Written at the drop, before the strokes end.
    SaveOutfit(ItemType::Mouth, NameOf(lipsSprites[static_cast<size_t>(lipstick->Id)]));
    engine::Ref<LipstickBase> held = lipstick;
    Tweens::LocalRotate(&t, {0, 0, 30}, kStroke).OnComplete(this, [this, held] {
        if (!held) return;
        HandleSetUpLipsColor(held->Id);
        Tweens::LocalMove(&held->transform(), endPos, kStroke)
            .SetEase(engine::Ease::Linear)
            .SetLoops(4, engine::LoopType::Yoyo)
            .OnComplete(this, [held] {
                EventManager::TriggerEvent(GameEvents::OffMask);
                if (!held) return;
                held->SetupDefaut();
                held->InitItem();
            });
    });
}

void DropItemFace::HandleSetUpLipsColor(int id) {
    if (!InRange(lipsSprites, id)) return;
    CrossFade(lips.get(), lipsTemp.get(), lipsSprites[static_cast<size_t>(id)]);
}

// ---- eye shadow ----

void DropItemFace::SelectEyesShadowColor(EyesShadowColor* swatch) {
    if (!swatch || !brush) return;
    if (!InRange(eyeShadowSprites, swatch->Id)) {
        engine::Log::WarningF("DropItemFace: no eye shadow for colour {}", swatch->Id);
        return;
    }
    eyesShadowColor = swatch->Id;
    Vector3 p = swatch->transform().localPosition();
    engine::Ref<::Brush> b = brush;
    auto& t = brush->transform();
    // A second tap during a dip starts the dip again rather than mixing two.
    Tweens::Kill(&t);
    if (brush->spriteRenderer) brush->spriteRenderer->sortingOrder = 30;
    else if (auto* sr = brush->gameObject().GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = 30;
    Tweens::LocalMove(&t, {p.x + 0.3f, p.y + 0.3f, p.z}, kStroke);
    int colour = eyesShadowColor;
    Tweens::LocalRotate(&t, {0, 0, 30}, kStroke).OnComplete(this, [this, b, p, colour] {
        if (!b) return;
        b->OnChangeColor(colour, kFade);
        Tweens::LocalMove(&b->transform(), {p.x - 0.3f, p.y - 0.3f, p.z}, kStroke)
            .SetLoops(4, engine::LoopType::Yoyo)
            .OnComplete(this, [this, b] {
                if (!b) return;
                Tweens::LocalMove(&b->transform(), brushStartPos, kStroke).OnComplete(this, [b] {
                    if (b) b->InitItem();
                });
            });
    });
}

void DropItemFace::OnCheckDetechBrushItem(::Brush* brushItem) {
    if (!brushItem) return;
    if (DistanceToFace(brushItem->transform()) > kFaceRange) {
        brushItem->SetupDefaut();
        return;
    }
    AttachBrushItemToFace(brushItem);
    HandleBrushItemAnimation(brushItem);
    if (InRange(eyeShadowSprites, eyesShadowColor))
        SaveOutfit(ItemType::EyesShadow, NameOf(eyeShadowSprites[static_cast<size_t>(eyesShadowColor)]));
}

void DropItemFace::AttachBrushItemToFace(::Brush* brushItem) {
    EventManager::TriggerEvent(GameEvents::OnMask);
    brushItem->UnRegisterEvent();
}

void DropItemFace::HandleBrushItemAnimation(::Brush* brushItem) {
    HandleSetUpEyesShadowColor(eyesShadowColor);
    engine::Ref<::Brush> b = brushItem;
    Tweens::LocalMove(&brushItem->transform(), brushEndPos, kStroke)
        .SetEase(engine::Ease::Linear)
        .SetLoops(4, engine::LoopType::Yoyo)
        .OnComplete(this, [b] {
            EventManager::TriggerEvent(GameEvents::OffMask);
            if (b) b->SetupDefaut();
        });
}

void DropItemFace::HandleSetUpEyesShadowColor(int id) {
    if (!InRange(eyeShadowSprites, id)) return;
    CrossFade(eyesShadow.get(), eyesShadowTemp.get(), eyeShadowSprites[static_cast<size_t>(id)]);
}

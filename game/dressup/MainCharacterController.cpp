#include "game/dressup/MainCharacterController.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "game/data/DataManager.h"
#include "game/data/OutfitSoManager.h"

void MainCharacterController::Awake() {
    charId = Okv::BinaryData::DataManager::Instance().LocalData().UserData().CharacterId;
}

void MainCharacterController::Start() {
    SetupSkinDefault();
    SetupFaceDefault();
}

void MainCharacterController::SetupDefault() {
    SetupSkinDefault();
    SetupFaceDefault();
}

BodyBase* MainCharacterController::Body(ItemType type) const {
    auto index = static_cast<size_t>(type);
    if (index < bodys.size() && bodys[index]) return bodys[index].get();
    engine::Log::WarningF("MainCharacterController on {}: no body slot for {}", gameObject().name, ToString(type));
    return nullptr;
}

// An id the arrays do not hold (a damaged save) falls back to the first character, so the body
// is never left bare.
engine::SpritePtr MainCharacterController::Pick(const std::vector<engine::SpritePtr>& sprites, const char* what) const {
    if (sprites.empty()) {
        engine::Log::WarningF("MainCharacterController: no {} sprites", what);
        return nullptr;
    }
    if (charId < 0 || static_cast<size_t>(charId) >= sprites.size()) {
        engine::Log::WarningF("MainCharacterController: character {} has no {}; character 0 serves", charId, what);
        return sprites[0];
    }
    return sprites[static_cast<size_t>(charId)];
}

engine::SpritePtr MainCharacterController::PickShared(const std::vector<engine::SpritePtr>& sprites,
                                                      const char* what) const {
    if (sprites.size() == 1) return sprites[0];
    return Pick(sprites, what);
}

void MainCharacterController::SetupSkinDefault() {
    if (auto* body = Body(ItemType::Skin); body && body->ItemSp) body->ItemSp->sprite = Pick(skins, "skin");
}

void MainCharacterController::SetupFaceDefault() {
    auto set = [this](ItemType type, engine::SpritePtr sprite) {
        if (auto* body = Body(type); body && body->ItemSp) body->ItemSp->sprite = std::move(sprite);
    };
    set(ItemType::Mouth, Pick(mouthDefaults, "mouth"));
    set(ItemType::Len, Pick(lendDefaults, "lens"));
    set(ItemType::Mascara, PickShared(mascaraDefaults, "mascara"));
    set(ItemType::EyeBrow, PickShared(eyeBrowDefaults, "eyebrow"));
    set(ItemType::Eyes, PickShared(eyeDefaults, "eyes"));
}

void MainCharacterController::SetupHairDefault() {
    auto* body = Body(ItemType::Hair);
    if (!body || !body->ItemSp) return;
    body->ItemSp->sprite = Pick(hairDefaults, "hair");
    body->ItemSp->sortingOrder = kHairDefaultOrder;
    body->ItemSp->transform().localPosition(hairDefaultPos);
}

void MainCharacterController::SetupClothesDefault() {
    if (auto* pant = Body(ItemType::Pant); pant && pant->ItemSp) {
        pant->ItemSp->sprite = Pick(pantDefaults, "pants");
        pant->ItemSp->sortingOrder = kClothesDefaultOrder;
        pant->ItemSp->transform().localPosition(kPantDefaultPos);
    }
    if (auto* shirt = Body(ItemType::Shirt); shirt && shirt->ItemSp) {
        shirt->ItemSp->sprite = Pick(shirtDefaults, "shirt");
        shirt->ItemSp->sortingOrder = kClothesDefaultOrder;
        shirt->ItemSp->transform().localPosition(kShirtDefaultPos);
    }
}

void MainCharacterController::ResetBodyDefault() {
    for (size_t i = 1; i < bodys.size(); ++i) {
        auto* body = bodys[i].get();
        if (!body) continue;
        if (body->ItemSp) body->ItemSp->sprite = nullptr;
        if (body->ItemSpBehaid) body->ItemSpBehaid->sprite = nullptr;
    }
    SetupHairDefault();
    SetupFaceDefault();
    SetupClothesDefault();
}

void MainCharacterController::OnChangeFaceActive(bool isActive) {
    for (auto type : {ItemType::Mouth, ItemType::Len, ItemType::Mascara, ItemType::EyeBrow, ItemType::Eyes})
        if (auto* body = Body(type)) body->gameObject().SetActive(isActive);
}

void MainCharacterController::OnChangeCharacterInSideBgMask(bool isInSide) {
    auto interaction = isInSide ? engine::SpriteMaskInteraction::VisibleInsideMask : engine::SpriteMaskInteraction::None;
    for (auto& body : bodys)
        if (body && body->ItemSp) body->ItemSp->maskInteraction = interaction;
}

void MainCharacterController::SetupLastOutfit() {
    StartCoroutine(SetupLastOutfitRoutine());
}

engine::Routine MainCharacterController::SetupLastOutfitRoutine() {
    for (int i = 1; i < kItemTypeCount; ++i) {
        const auto& kept = Okv::BinaryData::DataManager::Instance().LocalData().ItemStatsData().ItemStats;
        if (static_cast<size_t>(i) >= kept.size() || kept[static_cast<size_t>(i)].empty()) continue;
        auto type = static_cast<ItemType>(i);
        auto lookup = OutfitSoManager::Instance().GetOutfitCharacterStatsByTypeAndIdAsync(
            kept[static_cast<size_t>(i)], std::string(ToString(type)));
        co_await engine::WaitUntil([&lookup] { return lookup.IsCompleted(); });
        if (!lookup.IsCompletedSuccessfully() || !lookup.Result()) continue;
        const auto& row = *lookup.Result();
        auto* body = Body(type);
        if (!body) continue;
        body->SetupLastOutfit(row.Sp, row.EndPos, row.OrderInLayer);
        body->SetUpLastBehaidOutfit(row.SpBehaid, row.BehaidEndPos);
    }
}

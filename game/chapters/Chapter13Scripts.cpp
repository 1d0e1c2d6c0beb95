/*
 * Plays a party scene from one main coroutine that times walks, face changes, a camera flash and
 * chat lines, with no taps to arm. CakeFall is a second coroutine started beside it, so the cake
 * drops and scatters while the talk goes on. Both share the scene's transforms and tolerate
 * missing ones, and the main routine ends with Reward.
 */
#include "game/chapters/Chapter13Scripts.h"

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"
#include "game/data/DataManager.h"
#include "game/presentation/TweenCustom.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetActive(const engine::Ref<engine::Transform>& t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

void StoryState13::Start() {
    SetActive(character, true);
    // Parks the character far to the left, so the walk in Conversation has somewhere to come from.
    if (character) ChapterSteps::Place(character.get(), {-15, 0, 0}, 0.55f);
    StartCoroutine(Conversation());
}

engine::Routine StoryState13::Conversation() {
    // Gives the placement from Start one frame to take hold before the walk begins.
    co_await engine::NextFrame{};
    if (character) ChapterSteps::WalkIn(character.get(), {-1.86f, 0, 0}, 10, 3, engine::Ease::OutQuad);
    co_await ChapterSteps::Wait(3);
    StartCoroutine(CakeFall());  // alongside the talk, not awaited
    // Equals the cake's 0.5 s tilt, so the face changes about when the cake starts to drop.
    co_await ChapterSteps::Wait(0.5f);
    ShowCharacterFace();
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 4);
    co_await ChapterSteps::Chat(At(chatPos, 1), true, 5);
    co_await ChapterSteps::Chat(At(chatPos, 1), true, 6);
    SetActive(maskVera1, false);
    SetActive(maskVera2, true);
    ChapterSteps::Sound(kCameraSound);
    SetActive(flash, true);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 7);
    if (adam) ChapterSteps::WalkIn(adam.get(), {-1.45f, 0.34f, 0}, 10, 3, engine::Ease::OutQuad);
    // The character steps left from -1.86 to -3.82 in 0.3 s, which clears the spot near -1.45
    // where adam is heading.
    if (character) TweenCustom::Move(character.get(), {-3.82f, 0, 0}, 0.3f, engine::Ease::OutQuad);
    co_await ChapterSteps::Wait(3);
    SetActive(flash, false);
    co_await ChapterSteps::Chat(At(chatPos, 2), false, 8);
    SetActive(maskVera1, true);
    SetActive(maskVera2, false);
    const ChatLine lines[] = {{2, false, 9}, {2, false, 10}, {1, true, 11}, {2, false, 12}, {2, false, 13}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Reward();
}

void StoryState13::ShowCharacterFace() {
    int id = Okv::BinaryData::DataManager::Instance().LocalData().UserData().CharacterId;
    // The id comes from the save file: an unknown one shows the first face rather than none.
    if (id < 0 || id >= static_cast<int>(maskChars.size())) {
        engine::Log::WarningF("Chapter 13 has no face for character {}; it shows face 0.", id);
        id = 0;
    }
    // Tested again because the fallback to 0 is still out of range when maskChars is empty. With
    // five faces, id 7 becomes 0 and passes; with none, no face is shown.
    if (id < static_cast<int>(maskChars.size())) SetActive(maskChars[id], true);
}

engine::Routine StoryState13::CakeFall() {
    // Without its first piece the whole effect is skipped, including the sound, the dust and the
    // scattering of the others.
    if (cake.empty() || !cake[0]) co_return;
    auto* fallen = cake[0].get();
    engine::Tweens::LocalRotate(fallen, {0, 0, 60}, 0.5f);
    engine::Tweens::LocalMove(fallen, {-0.85f, 0.8f, 0}, 0.5f);
    co_await ChapterSteps::Wait(0.5f);
    ChapterSteps::Sound(kFallSound);
    SetActive(dust, true);
    // The fall uses world height while the tilt before it used local coordinates, so the landing
    // level does not depend on the parent.
    engine::Tweens::MoveY(fallen, -3.5f, 1).SetEase(engine::Ease::InCubic);
    engine::Tweens::LocalRotate(fallen, {0, 0, 120}, 1);
    // Just over the 1 s fall, so the pieces scatter after the cake has landed.
    co_await ChapterSteps::Wait(1.01f);
    for (std::size_t i = 1; i < cake.size(); ++i) {
        if (!cake[i]) continue;
        // Whole offsets of -1 or 0: the pieces never fly right or up.
        const auto p = cake[i]->localPosition();
        const int dx = engine::Random::Range(-1, 1);
        const int dy = engine::Random::Range(-1, 1);
        // A piece at (2, 1) that draws -1 and 0 slides to (1, 1); one that draws 0 twice stays
        // where it is. Each has its own duration, and z is set to 0.
        engine::Tweens::LocalMove(cake[i].get(), {p.x + dx, p.y + dy, 0}, engine::Random::Range(0.2f, 0.5f));
    }
}

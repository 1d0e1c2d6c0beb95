/*
 * Shows one line of speech at a time: it places the bubble, loads the text and the clip length for
 * the saved chapter, then plays the clip while the text types out. The calling script awaits
 * ShowChat, which returns after the bubble has hidden. Typing to the end and pressing skip both
 * set isSkipping, the flag the routine waits on before it closes.
 */
#include "game/chapters/ChatController.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/AudioSoManager.h"
#include "game/data/DataManager.h"
#include "game/data/LocaleSoManager.h"

void ChatController::Awake() {
    // The first bubble to wake becomes the shared instance; later ones leave it in place.
    if (!instance) instance = this;
}

engine::Routine ChatController::ShowChat(engine::Vector3 position, bool flipChat, int stringId) {
    // The routine runs on the script that waits for it: a bubble gone meanwhile ends it quietly.
    engine::Ref<ChatController> self = this;
    chapterRef = Okv::BinaryData::DataManager::Instance().LocalData().userData.CurrentChapter;
    const std::string bank = std::to_string(chapterRef);
    isNextChat.Value(false);
    // Must be cleared for each line, or the flag left by the previous one would close this bubble
    // at once.
    isSkipping = false;

    MoveChat(position, flipChat);
    if (chatScale) chatScale->Show();

    std::string line;
    float time = 0;
    co_await WaitStringLocale(stringId, bank, line);
    co_await WaitAudioLength(stringId, bank, time);
    if (!self) co_return;

    ShowSkip(true);
    OnSound(stringId, bank);
    // Remembered so that SkipTextAnim can stop this line's clip.
    tempId = stringId;
    if (textAnim) {
        textAnim->ShowTextAnim(line, time, engine::Action(this, &ChatController::OnTypingComplete));
    } else {
        engine::Log::ErrorF("The speech bubble on {} has no text to type into.", gameObject().name);
        // With no text to type, the line counts as finished, so the wait below ends instead of
        // holding up the story.
        OnTypingComplete();
    }

    // Also true once the bubble is destroyed, so the waiting script is let go; the check after the
    // wait then returns before any member is touched.
    std::function<bool()> closing = [self] { return !self || self->isSkipping; };
    co_await engine::WaitUntil(closing);
    if (!self) co_return;
    co_await engine::WaitForSeconds(kCloseDelay, engine::TimeMode::Game);
    if (!self) co_return;
    if (chatScale) chatScale->Hide();
    // Holds the caller until the hide time has passed, so the next line does not move a bubble
    // that is still closing.
    co_await engine::WaitForSeconds(kHideTime, engine::TimeMode::Game);
}

void ChatController::OnTypingComplete() {
    // A skip has already closed the line, so a late completion changes nothing.
    if (isSkipping) return;
    ShowSkip(false);
    isSkipping = true;
}

void ChatController::SkipTextAnim() {
    isSkipping = true;
    // Only a skip sets this; a line typed to its end leaves it false.
    isNextChat.Value(true);
    AudioSoManager::Instance().StopSoundsById(tempId, std::to_string(chapterRef));
    ShowSkip(false);
}

void ChatController::ShowSkip(bool show) {
    if (!skipText) return;
    engine::Action skip(this, &ChatController::SkipTextAnim);
    // Removing first keeps a single listener even if the button is shown twice in a row.
    skipText->onClick.RemoveListener(skip);
    if (show) skipText->onClick.AddListener(skip);
    skipText->gameObject().SetActive(show);
}

void ChatController::MoveChat(engine::Vector3 position, bool flip) {
    if (chatScale) {
        chatScale->transform().localPosition(position);
        if (auto* sprite = chatScale->GetComponent<engine::SpriteRenderer>()) sprite->flipX = flip;
    }
    if (textAnim) textAnim->FlipBoxChat(flip);
}

void ChatController::OnSound(int id, const std::string& bank) {
    // Comes before the new clip starts, so the stop is aimed at earlier sounds and not at this
    // line.
    AudioSoManager::Instance().StopSounds(true);
    AudioSoManager::Instance().PlaySoundById(id, bank, false);
}

engine::Task<std::string> ChatController::GetStringLocale(std::string bank, int id) {
    std::optional<std::string> line = co_await LocaleSoManager::Instance().GetStringLocaleByNameAndIdAsync(bank, id);
    co_return line.value_or(std::string());
}

engine::Task<float> ChatController::GethAudioLength(int id, std::string bank) {
    engine::Ref<engine::AudioClip> clip = co_await AudioSoManager::Instance().GetAudioClipByIdAsync(id, bank);
    co_return clip ? clip->length() : 0.f;
}

engine::Routine ChatController::WaitStringLocale(int id, std::string bank, std::string& out) {
    engine::Task<std::string> task = GetStringLocale(bank, id);
    co_await engine::WaitUntil(task.AwaitCondition());
    // A failed load gives an empty line and, in the method below, a length of 0, so the chat
    // carries on. The out reference points into ShowChat's routine, which stays alive while it
    // awaits this one.
    out = task.IsCompletedSuccessfully() ? task.Result() : std::string();
}

engine::Routine ChatController::WaitAudioLength(int id, std::string bank, float& out) {
    engine::Task<float> task = GethAudioLength(id, std::move(bank));
    co_await engine::WaitUntil(task.AwaitCondition());
    out = task.IsCompletedSuccessfully() ? task.Result() : 0.f;
}

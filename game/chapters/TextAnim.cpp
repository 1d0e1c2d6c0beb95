#include "game/chapters/TextAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TextTyping.h"
#include "game/data/AudioSoManager.h"
#include "game/data/DataManager.h"

TextAnim::TextAnim() {
    _animationEase = engine::Ease::InOutSine;
    _hideOnCreate = true;
    _showOnCreate = true;
    _duration = 0.385f;
}

void TextAnim::OnCreate() {
    SetText("");
    AnimationObject::OnCreate();
}

void TextAnim::Show() {
    ActivateIfHiddenOnCreate();
    isNextChat.Value(false);
    const int language = UpdateLocale();
    // A text with no entry for the player's language types nothing rather than reading past the list.
    std::string text = language >= 0 && static_cast<size_t>(language) < sts.size() ? sts[static_cast<size_t>(language)] : "";
    ShowTextAnim(std::move(text), delayTime);
    if (isPlaySound) AudioSoManager::Instance().PlaySoundById(soundId, std::to_string(chapter), false);
}

void TextAnim::Hide() {
    if (_hideOnCreate) gameObject().SetActive(false);
}

int TextAnim::UpdateLocale() const {
    return Okv::BinaryData::DataManager::Instance().LocalData().settingData.LanguageId;
}

void TextAnim::FlipBoxChat(bool flip) { transform().localPosition(flip ? kFlippedTextPos : kTextPos); }

void TextAnim::ShowTextAnim(std::string text, float time, engine::Action onComplete) {
    StopCoroutine(typing_);
    if (!gameObject().activeInHierarchy()) {
        engine::Log::WarningF("TextAnim on {} is inactive and cannot type a line; it shows the line whole.", gameObject().name);
        SetText(text);
        onComplete.SafeInvoke();
        return;
    }
    typing_ = StartCoroutine(Typing(std::move(text), time, std::move(onComplete)));
}

engine::Routine TextAnim::Typing(std::string text, float time, engine::Action onComplete) {
    const int n = engine::TextTyping::CountCharacters(text);
    SetText("");
    // An empty line has no step to divide the time into: it is complete at once.
    if (n == 0) {
        onComplete.SafeInvoke();
        co_return;
    }
    const float step = time / static_cast<float>(n);
    for (int i = 1; i <= n; ++i) {
        if (isNextChat.Value()) {
            SetText(text);
            co_return;
        }
        engine::TextTyping::VisiblePrefix(text, i, shown_);
        SetText(shown_);
        // Zero or less waits for the next frame: a line without a voice types a character a frame.
        co_await engine::WaitForSeconds(step, engine::TimeMode::Game);
    }
    onComplete.SafeInvoke();
}

void TextAnim::SetText(const std::string& text) {
    if (tmp_Text) tmp_Text->text = text;
}

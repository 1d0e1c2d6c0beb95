#pragma once
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/render/TextRenderer.h"
#include "engine/tasks/Routine.h"
#include "game/foundation/BaseReference.h"
#include "game/presentation/AnimationObject.h"

// A text that types itself character by character. The speech bubble types its lines with it; on
// its own it types a fixed localised text, with a sound, whenever it is shown.
class TextAnim : public AnimationObject {
public:
    engine::Ref<engine::TextRenderer> tmp_Text;
    float delayTime = 1;              // typing time of its own text when shown
    std::vector<std::string> sts;     // its own text, one per language
    int soundId = 0;
    int chapter = 0;                  // the bank of that sound, by its number
    bool isPlaySound = true;
    Tolvo::SOArchitecture::BoolReference isNextChat;  // the skip flag, shared with the bubble

    static constexpr engine::Vector3 kFlippedTextPos{0.68f, 1.31f, 0};
    static constexpr engine::Vector3 kTextPos{-0.76f, 1.31f, 0};

    TextAnim();

    // Types `text` over `time` seconds of game time, one wait of time / n a character (at least a
    // frame each), then calls `onComplete`. The skip flag ends it at the next character with the
    // whole text shown, without the call. A text with no characters completes at once.
    void ShowTextAnim(std::string text, float time, engine::Action onComplete = {});
    void FlipBoxChat(bool flip);
    void Show() override;
    void Hide() override;
    int UpdateLocale() const;

protected:
    void OnCreate() override;

private:
    engine::Routine Typing(std::string text, float time, engine::Action onComplete);
    void SetText(const std::string& text);

    engine::RoutineHandle typing_;
    std::string shown_;
};

#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "game/chapters/TextAnim.h"
#include "game/foundation/BaseReference.h"
#include "game/presentation/AnimationObject.h"

// The game screen's speech bubble. A script runs ShowChat and waits for it: the bubble moves and
// faces its way, types line `id` of the current chapter's bank over the length of its voice clip
// while the voice plays, and closes half a second after the line is complete or skipped.
class ChatController : public engine::Behaviour {
public:
    engine::Ref<TextAnim> textAnim;        // the bubble's typing text
    engine::Ref<AnimationScale> chatScale; // the bubble: moved, flipped, shown and hidden
    Tolvo::SOArchitecture::BoolReference isNextChat;  // the skip flag, shared with the text
    int chapterRef = 0;                    // CurrentChapter when the line started: names the banks
    engine::Ref<engine::Button> skipText;
    bool isSkipping = false;               // the line is complete or skipped: the bubble may close
    int tempId = 0;                        // the line shown, to stop its voice

    static constexpr float kCloseDelay = 0.5f;
    static constexpr float kHideTime = 0.4f;

    // The screen's bubble, or null when there is none.
    static ChatController* Instance() { return instance.get(); }

    engine::Routine ShowChat(engine::Vector3 position, bool flipChat, int stringId);
    void SkipTextAnim();
    void MoveChat(engine::Vector3 position, bool flip);
    // The voice at full sound volume, whatever the sound setting says (the setting stays as it is).
    void OnSound(int id, const std::string& bank);
    engine::Task<std::string> GetStringLocale(std::string bank, int id);
    engine::Task<float> GethAudioLength(int id, std::string bank);

protected:
    void Awake() override;

private:
    engine::Routine WaitStringLocale(int id, std::string bank, std::string& out);
    engine::Routine WaitAudioLength(int id, std::string bank, float& out);
    void OnTypingComplete();
    void ShowSkip(bool show);

    static inline engine::Ref<ChatController> instance;
};

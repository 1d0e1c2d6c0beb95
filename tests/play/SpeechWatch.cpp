#include "tests/play/SpeechWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/ChatController.h"
#include "game/dressup/MainCharacterController.h"
#include "tests/play/ChapterPlayer.h"

namespace play {
namespace {

// The people a line can belong to, by their objects' names; the player's girl is the character.
constexpr const char* kPeople[] = {"Vera", "Adam", "Alex", "Fin"};
// How far above a head the tip may stay, and how far into a person's width it must reach.
constexpr float kAboveHead = 3.0f;
constexpr float kIntoWidth = 0.1f;

std::vector<HeardLine>& Heard() {
    static std::vector<HeardLine> heard;
    return heard;
}

// The world box of everything a person draws, or false when it draws nothing.
bool PersonBox(const engine::GameObject& go, engine::Vector3& lo, engine::Vector3& hi) {
    bool any = false;
    for (auto* r : go.GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!r->sprite || !r->enabled || r->color.a <= 0) continue;
        auto b = r->bounds();
        if (!any) {
            lo = b.min();
            hi = b.max();
            any = true;
            continue;
        }
        lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), 0};
        hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), 0};
    }
    return any;
}

std::vector<std::pair<std::string, const engine::GameObject*>> People() {
    std::vector<std::pair<std::string, const engine::GameObject*>> out;
    auto* root = CurrentChapterRoot();
    if (!root) return out;
    for (auto* c : root->GetComponentsInChildren<MainCharacterController>())
        out.emplace_back("Heroine", &c->gameObject());
    for (auto* t : root->GetComponentsInChildren<engine::Transform>())
        for (const char* name : kPeople)
            if (t->gameObject().name == name) out.emplace_back(name, &t->gameObject());
    return out;
}

bool BubbleOnScreen(const ChatController& chat) {
    auto* cam = engine::Camera::main();
    auto* sprite = chat.chatScale ? chat.chatScale->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!cam || !sprite || !sprite->sprite) return true;
    // The bubble's full size, whatever its opening scale is at this frame.
    auto size = sprite->sprite->bounds().size();
    auto tip = chat.chatScale->transform().position();
    auto centre = cam->transform().position();
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    return tip.x - size.x / 2 >= centre.x - halfW && tip.x + size.x / 2 <= centre.x + halfW &&
           tip.y + size.y <= centre.y + halfH;
}

// Rides on the bubble's object: every frame, a line that has just started is checked.
class Watch : public engine::Behaviour {
protected:
    void Update() override {
        auto* chat = GetComponent<ChatController>();
        if (!chat || !chat->skipText) return;
        // A line types while its skip button shows; it is looked at once the scene has settled
        // (a person placed at the line's start is scaled in over a few frames).
        const bool typing = chat->skipText->gameObject().activeSelf();
        if (!typing && settle_ < 0) return;
        if (chat->chapterRef != chapter_ || chat->tempId != line_) {
            chapter_ = chat->chapterRef;
            line_ = chat->tempId;
            settle_ = kSettleFrames;
        }
        if (settle_ < 0 || settle_-- > 0) return;
        auto tip = chat->chatScale->transform().position();
        HeardLine heard{chapter_, line_, PointedAt(tip.x, tip.y), BubbleOnScreen(*chat)};
        Heard().push_back(heard);
        const char* speaker = SpeakerOf(chapter_, line_);
        if (!speaker) {
            ADD_FAILURE() << "chapter " << chapter_ << " shows line " << line_ << ", which no one speaks";
            return;
        }
        EXPECT_EQ(heard.pointedAt, speaker) << "chapter " << chapter_ << " line " << line_ << ": the tail at ("
                                            << tip.x << ", " << tip.y << ") points at " << heard.pointedAt;
        EXPECT_TRUE(heard.onScreen) << "chapter " << chapter_ << " line " << line_ << ": the bubble leaves the screen";
    }

private:
    static constexpr int kSettleFrames = 10;  // the bubble stays open far longer
    int chapter_ = -1, line_ = -1, settle_ = -1;
};

}  // namespace

std::string PointedAt(float tipX, float tipY) {
    std::string best = "nobody";
    float bestTop = -std::numeric_limits<float>::infinity();
    for (auto& [name, go] : People()) {
        engine::Vector3 lo, hi;
        if (!PersonBox(*go, lo, hi)) continue;
        const float inset = (hi.x - lo.x) * kIntoWidth;
        if (tipX < lo.x + inset || tipX > hi.x - inset) continue;
        // The tip stands over the head (or a little into it), not under the feet.
        if (tipY < lo.y + (hi.y - lo.y) * 0.5f || tipY > hi.y + kAboveHead) continue;
        // Of two people under the tip, the taller one is the nearer to it.
        if (hi.y > bestTop) {
            bestTop = hi.y;
            best = name;
        }
    }
    return best;
}

void WatchSpeech() {
    auto* chat = ChatController::Instance();
    if (chat && !chat->GetComponent<Watch>()) chat->gameObject().AddComponent<Watch>();
}

std::vector<HeardLine> TakeHeardLines() {
    std::vector<HeardLine> out;
    out.swap(Heard());
    return out;
}

}  // namespace play

/*
 * Builds the game screen's speech bubble in two places: sprite, text and controller in the world
 * under the game's root, and a full-screen skip button on the overlay. ChatController is added
 * last because it is wired to the text, the scale animation and the button made before it.
 */
#include "content/chapters/ChatContent.h"

#include "content/screens/ScreensBuilders.h"
#include "content/screens/ScreensContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "game/chapters/ChatController.h"
#include "game/chapters/TextAnim.h"
#include "game/foundation/BaseVariable.h"

namespace content {
namespace {

constexpr int kBubbleOrder = 60;  // over every chapter sprite, under the tutorial hand

// Registers the variable only when the key is still free, so building the bubble again reuses the
// same flag.
Tolvo::SOArchitecture::BoolVariable* SkipFlag() {
    if (!engine::Resources::Has(kChatSkipFlag))
        engine::Resources::RegisterAsset<Tolvo::SOArchitecture::BoolVariable>(kChatSkipFlag);
    return engine::Resources::Load<Tolvo::SOArchitecture::BoolVariable>(kChatSkipFlag);
}

}  // namespace

void AddChatBubble(GamePlayParts& parts) {
    using engine::GameObject;
    auto* flag = SkipFlag();

    // Built inactive so every field is set before the components wake.
    auto& chatRoot = GameObject::Create("Chat", &parts.root->transform());
    chatRoot.SetActive(false);
    auto& bubble = GameObject::Create("Chat Bubble", &chatRoot.transform());
    auto& sprite = bubble.AddComponent<engine::SpriteRenderer>();
    // The pivot is the middle of the bottom edge, so the bubble's position is that of its tail and
    // scaling opens it upwards from there.
    sprite.sprite = engine::Sprite::Load("chat_bubble", {440, 260}, {0.5f, 0});
    sprite.sortingOrder = kBubbleOrder;
    auto& scale = bubble.AddComponent<AnimationScale>();
    scale._hideOnCreate = false;
    scale._showOnCreate = false;
    scale._animationEase = engine::Ease::OutBack;
    scale._duration = 0.3f;
    // Both create-time flags are off, so this zero scale is what keeps the bubble, and the text
    // under it, out of sight at first.
    bubble.transform().localScale({0, 0, 0});

    auto& textGo = GameObject::Create("Chat Text", &bubble.transform());
    auto& label = textGo.AddComponent<engine::TextRenderer>();
    label.color = engine::Color(0.33f, 0.18f, 0.27f, 1);
    label.fontSize = 30;
    label.wrapWidth = 2.8f;  // the text sits off the bubble's centre, towards its tail side
    label.sortingOrder = kBubbleOrder + 1;
    auto& text = textGo.AddComponent<TextAnim>();
    text.tmp_Text = &label;
    text.isPlaySound = false;
    text._hideOnCreate = false;
    text._showOnCreate = false;
    text.isNextChat._variable = flag;
    text.FlipBoxChat(false);

    // A tap anywhere skips the line while it types; the controls that move the story stay on top.
    auto& skipRect = screens::MakeStretched("Skip Chat", *parts.overlay);
    // The image is fully transparent but a raycast target, so it still receives taps.
    screens::AddImage(skipRect, engine::Color::clear(), true);
    auto& skip = skipRect.gameObject().AddComponent<engine::Button>();
    // Taking the safe area's index leaves that control and its later siblings in front of the
    // button; without such a child the button keeps the place it was created in.
    if (auto* foot = parts.overlay->Find(kBannerSafeArea)) skipRect.SetSiblingIndex(foot->GetSiblingIndex());
    skipRect.gameObject().SetActive(false);

    auto& chat = chatRoot.AddComponent<ChatController>();
    chat.textAnim = &text;
    chat.chatScale = &scale;
    chat.isNextChat._variable = flag;
    chat.skipText = &skip;
    chatRoot.SetActive(true);
}

}  // namespace content

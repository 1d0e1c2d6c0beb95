#include "content/screens/ScreensContent.h"

#include "content/screens/ScreensBuilders.h"
#include "engine/core/Resources.h"
#include "game/foundation/BaseVariable.h"
#include "game/screens/PolicyLinks.h"

namespace content {

void RegisterScreenAssets() {
    // Page swipes of the item book are allowed unless a popup is open; not saved.
    engine::Resources::RegisterAsset<Tolvo::SOArchitecture::BoolVariable>(
        kSwipePageFlag, [](Tolvo::SOArchitecture::BoolVariable& v) { v._value = true; });
    engine::Resources::RegisterAsset<PolicyLinks>(PolicyLinks::AssetName, [](PolicyLinks& links) {
        links.policyUrl = "https://tamsel.example/privacy-policy";
    });
    engine::Resources::RegisterTemplate(kFlyingCoinTemplate, [](engine::Transform* parent) -> engine::GameObject& {
        auto& go = engine::GameObject::Create<engine::RectTransform>(kFlyingCoinTemplate, parent);
        auto& rt = screens::Rect(go);
        rt.SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 90}, {});
        auto& image = screens::AddImage(rt, engine::Color::white());
        image.sprite = engine::Sprite::Load("coin", {90, 90});
        return go;
    });
}

void RegisterScreens() {
    RegisterScreenAssets();
    RegisterGamePlayScene();
    RegisterPopupScenes();
}

}  // namespace content

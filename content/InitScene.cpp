#include "content/InitScene.h"

#include "content/ads/AdsContent.h"
#include "content/tracking/AnalyticsContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace content {

// The first scene, until the start-up lands: a camera, a full-screen background and a few
// labelled placeholders, so the window shows that drawing works.
void RegisterInitScene() {
    engine::SceneManager::Register("Init", [](engine::Scene&) {
        auto& root = engine::GameObject::Create("Init");

        auto& cameraObject = engine::GameObject::Create("Main Camera", &root.transform());
        cameraObject.tag = "MainCamera";
        cameraObject.transform().position({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.orthographicSize = 9.6f;
        camera.backgroundColor = engine::Color(0.12f, 0.10f, 0.16f, 1);

        auto& background = engine::GameObject::Create("Background", &root.transform());
        auto& backgroundSprite = background.AddComponent<engine::SpriteRenderer>();
        backgroundSprite.sprite = engine::Sprite::Load("init_background", {1080, 1920});
        backgroundSprite.sortingOrder = -10;

        auto& logo = engine::GameObject::Create("Logo", &root.transform());
        logo.transform().position({0, 4.5f, 0});
        logo.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Load("logo", {720, 360});

        auto& character = engine::GameObject::Create("Character", &root.transform());
        character.transform().position({-2.2f, -2.5f, 0});
        character.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Load("character_default", {360, 640});

        auto& star = engine::GameObject::Create("Star", &root.transform());
        star.transform().position({2.6f, -1.2f, 0});
        star.transform().localScale({3, 3, 1});
        auto& starSprite = star.AddComponent<engine::SpriteRenderer>();
        starSprite.sprite = engine::Sprite::Load("init_star");
        starSprite.sortingOrder = 1;

        auto& button = engine::GameObject::Create("Start Button", &root.transform());
        button.transform().position({2.2f, -5.5f, 0});
        button.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Load("btn_start", {360, 140});

        auto& caption = engine::GameObject::Create("Caption", &root.transform());
        caption.transform().position({0, -8.3f, 0});
        auto& text = caption.AddComponent<engine::TextRenderer>();
        text.text = "Placeholder art";
        text.fontSize = 56;
        text.color = engine::Color(1, 1, 1, 0.85f);
        text.sortingOrder = 2;

        AddAnalytics(&root.transform());
        AddAds();

        engine::Log::Info("Init scene loaded.");
    });
}

}  // namespace content

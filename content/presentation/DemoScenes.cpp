#include "content/presentation/PresentationBuilders.h"
#include "content/presentation/PresentationContent.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/presentation/DrawDemo.h"
#include "game/presentation/SetupUiCanvas.h"
#include "game/presentation/TutorialDemos.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using namespace content::presentation;
using namespace Okv::Tutorial;

const Color kBackground(0.16f, 0.14f, 0.22f, 1);
const Color kButton(0.35f, 0.55f, 0.95f, 1);

void MakeCamera() {
    auto& go = GameObject::Create("Main Camera");
    go.tag = "MainCamera";
    go.transform().position({0, 0, -10});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.orthographicSize = 9.6f;
    camera.backgroundColor = kBackground;
}

// A camera canvas of the reference size, in front of the main camera.
RectTransform& MakeCanvas(const std::string& title, const std::string& help) {
    auto& go = GameObject::Create<RectTransform>("Demo Canvas");
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas.planeDistance = 10;
    go.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0;
    go.AddComponent<SetupUiCanvas>();  // the camera wakes with the scene, so it is found then
    auto& rect = Rect(go);

    auto label = [&](const std::string& name, const std::string& text, int size, float y) {
        auto& rt = MakeRect(name, rect, {0, 1}, {1, 1}, {0.5f, 1}, {-80, 140}, {0, y});
        auto& t = rt.gameObject().AddComponent<engine::Text>();
        t.text = text;
        t.fontSize = size;
        t.alignment = engine::TextAnchor::MiddleCenter;
        t.color = Color(1, 1, 1, 0.92f);
        t.raycastTarget = false;
    };
    label("Title", title, 64, -80);
    label("Help", help, 38, -210);
    return rect;
}

engine::Button& MakeButton(const std::string& label, RectTransform& parent, Vector2 pos, Vector2 size = {420, 150}) {
    auto& rt = MakeCentred(label, parent, size, pos);
    AddImage(rt, kButton, true);
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    auto& textRect = MakeStretched("Text", rt);
    auto& text = textRect.gameObject().AddComponent<engine::Text>();
    text.text = label;
    text.fontSize = 52;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return button;
}

GameObject& MakeSprite(const std::string& name, const std::string& sprite, Vector3 pos, Vector2 placeholder) {
    auto& go = GameObject::Create(name);
    go.transform().position(pos);
    go.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Load(sprite, placeholder);
    return go;
}

// ---- the tutorial demos ----

void Demo1Scene(engine::Scene&) {
    MakeCamera();
    auto& canvas = MakeCanvas("Demo 1: tap hint", "Keep still for 3 s: the hand taps the button.");
    auto& demo = canvas.gameObject().AddComponent<Demo1>();
    demo.button = &MakeButton("Stop", canvas, {0, -200});
}

void Demo2Scene(engine::Scene&) {
    MakeCamera();
    auto& canvas = MakeCanvas("Demo 2: moving target", "The hand follows the moving button.");
    auto& demo = canvas.gameObject().AddComponent<Demo2>();
    demo.button = &MakeButton("Stop", canvas, {0, 0});
    demo.pos = {{-2.8f, 1.5f, 0}, {2.8f, -1.5f, 0}};
}

void Demo3Scene(engine::Scene&) {
    MakeCamera();
    auto& canvas = MakeCanvas("Demo 3: drag hint", "The hand holds and drags from star to basket.");
    MakeSprite("Star", "init_star", {-3, 3, 0}, {}).transform().localScale({3, 3, 1});
    MakeSprite("Basket", "demo_basket", {3, -3, 0}, {220, 160});
    auto& demo = canvas.gameObject().AddComponent<Demo3>();
    demo.button = &MakeButton("Stop", canvas, {0, -760});
    demo.pos = {{-3, 3, 0}, {3, -3, 0}};
}

void Demo4Scene(engine::Scene&) {
    MakeCamera();
    auto& canvas = MakeCanvas("Demo 4: spotlight", "Next moves the spotlight, End takes it away.");
    auto& next = MakeButton("Next", canvas, {-250, -300});
    auto& end = MakeButton("End", canvas, {250, 300});
    auto& demo = canvas.gameObject().AddComponent<Demo4>();
    demo.buttons = {&end, &next};
    demo.targets = {&Rect(next.gameObject()), &Rect(end.gameObject())};
    demo.focusType = FocusType::Circle;
}

void Demo5Scene(engine::Scene&) {
    MakeCamera();
    auto& canvas = MakeCanvas("Demo 5: spin hint", "Change swaps the spin, Stop ends it.");
    auto& wheel = MakeSprite("Wheel", "demo_wheel", {0, 1, 0}, {260, 260});
    auto& demo = canvas.gameObject().AddComponent<Demo5>();
    demo.buttons = {&MakeButton("Change", canvas, {-250, -650}), &MakeButton("Stop", canvas, {250, -650})};
    demo.itemToSpin = &wheel.transform();
}

// ---- the drawing demo ----

// A round brush shape of `size` pixels; `softness` 0 is a hard edge, 1 fades from the centre.
engine::TexturePtr RoundBrush(int size, float softness) {
    auto tex = engine::Texture::Create(size, size, Color::clear());
    float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
            float a = d >= 1 ? 0 : (softness <= 0 ? 1 : std::min(1.f, (1 - d) / softness));
            tex->SetPixel(x, y, Color(1, 1, 1, a));
        }
    tex->name = "brush";
    tex->Apply();
    return tex;
}

// A cluster of dots, different for each seed: a spray.
engine::TexturePtr SprayBrush(int size, int seed) {
    auto tex = engine::Texture::Create(size, size, Color::clear());
    unsigned s = static_cast<unsigned>(seed) * 2654435761u + 1;
    auto next = [&s] { s = s * 1664525u + 1013904223u; return static_cast<float>(s >> 8) / 16777216.f; };
    for (int i = 0; i < 14; ++i) {
        float a = next() * 6.2832f, d = next() * static_cast<float>(size) * 0.42f;
        int cx = static_cast<int>(static_cast<float>(size) / 2 + std::cos(a) * d);
        int cy = static_cast<int>(static_cast<float>(size) / 2 + std::sin(a) * d);
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x) tex->SetPixel(cx + x, cy + y, Color::white());
    }
    tex->name = "spray";
    tex->Apply();
    return tex;
}

void DrawDemoScene(engine::Scene&) {
    MakeCamera();
    auto& canvas = MakeCanvas("Drawing", "Paint with a finger. Keys a b c: brush, 1 2 3: colour.");
    // The sampling measures from the image's pivot: its bottom-left corner.
    auto& imageRect = MakeRect("Drawing", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 800}, {-500, -450});
    auto& image = imageRect.gameObject().AddComponent<engine::RawImage>();
    auto& trigger = imageRect.gameObject().AddComponent<engine::EventTrigger>();
    auto& demo = canvas.gameObject().AddComponent<Okv::Draw::DrawDemo>();
    demo.image = &image;
    demo.trigger = &trigger;
    using Okv::Draw::BrushStats;
    demo.brushes = {
        std::make_shared<BrushStats>(std::vector<engine::TexturePtr>{RoundBrush(12, 0.5f)}, 1.f, 1.f, 4.f, 2.f),
        std::make_shared<BrushStats>(std::vector<engine::TexturePtr>{RoundBrush(28, 0.f)}, 0.6f, 2.f, 8.f, 4.f),
        std::make_shared<BrushStats>(std::vector<engine::TexturePtr>{SprayBrush(24, 1), SprayBrush(24, 2), SprayBrush(24, 3)},
                                     0.8f, 3.f, 10.f, 6.f),
    };
}

}  // namespace

void RegisterPresentationDemos() {
    engine::SceneManager::Register(kTutorialDemoScenes[0], Demo1Scene);
    engine::SceneManager::Register(kTutorialDemoScenes[1], Demo2Scene);
    engine::SceneManager::Register(kTutorialDemoScenes[2], Demo3Scene);
    engine::SceneManager::Register(kTutorialDemoScenes[3], Demo4Scene);
    engine::SceneManager::Register(kTutorialDemoScenes[4], Demo5Scene);
    engine::SceneManager::Register(kDrawDemoScene, DrawDemoScene);
}

}  // namespace content

#pragma once
// Small builders shared by the UI and input tests: a 540x960 screen, a main camera showing
// 19.2 world units of height (50 screen pixels per unit), canvases, rects, and an event log.
#include <string>
#include <vector>

#include "engine/core/TestWorld.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

inline EngineConfig Config540x960() {
    EngineConfig c;
    c.width = 540;
    c.height = 960;
    return c;
}

inline Camera& MakeMainCamera(GameObject* owner = nullptr) {
    GameObject& go = owner ? *owner : GameObject::Create("Main Camera");
    go.tag = "MainCamera";
    go.transform().position({0, 0, -10});
    auto& cam = go.AddComponent<Camera>();
    cam.orthographicSize = 9.6f;
    return cam;
}

inline Canvas& MakeOverlayCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& go = GameObject::Create<RectTransform>(name);
    auto& c = go.AddComponent<Canvas>();
    c.renderMode = RenderMode::ScreenSpaceOverlay;
    c.sortingOrder = sortingOrder;
    c.UpdateRootPlacement();
    return c;
}

// A rect with centred anchors and pivot at `pos` (relative to the parent's centre).
inline RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
    GameObject& go = GameObject::Create<RectTransform>(name, &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.sizeDelta(size);
    rt.anchoredPosition(pos);
    return rt;
}

inline Image& MakeImage(const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
    auto& rt = MakeRect(name, parent, pos, size);
    return rt.gameObject().AddComponent<Image>();
}

// A sprite object at a world position with a box collider of `size` world units.
inline GameObject& MakeBoxSprite(const std::string& name, Vector3 pos, Vector2 size, int order = 0,
                                 Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().position(pos);
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sortingOrder = order;
    auto& box = go.AddComponent<BoxCollider2D>();
    box.size = size;
    return go;
}

// Records pointer events as "name:Event" lines.
struct EventLog {
    std::vector<std::string> lines;
    void Watch(GameObject& go, std::vector<EventTriggerType> types = {EventTriggerType::PointerDown,
                                                                      EventTriggerType::PointerUp,
                                                                      EventTriggerType::PointerClick}) {
        auto* trigger = go.GetComponent<EventTrigger>();
        if (!trigger) trigger = &go.AddComponent<EventTrigger>();
        static const char* names[] = {"Enter", "Exit", "Down", "Up", "Click", "Drag", "Drop", "Scroll", "",
                                      "", "", "", "InitDrag", "BeginDrag", "EndDrag", "", ""};
        for (auto t : types) {
            std::string line = go.name + ":" + names[static_cast<int>(t)];
            trigger->AddListener(t, EventTrigger::Callback(this, [this, line](PointerEventData&) { lines.push_back(line); }));
        }
    }
    std::string Joined() const {
        std::string s;
        for (auto& l : lines) s += (s.empty() ? "" : " ") + l;
        return s;
    }
    void Clear() { lines.clear(); }
};

// Screen point of a world point through the main camera (the fixture's camera at the origin).
inline Vector2 ScreenOf(Vector3 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

inline void Tap(TestWorld& world, Vector2 p, int pointer = 0) {
    Input::SimulatePointerDown(p, pointer);
    world.Step();
    Input::SimulatePointerUp(p, pointer);
    world.Step();
}

}  // namespace uitest

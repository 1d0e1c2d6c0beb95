#pragma once
// A small headless stage for drawing tests: a 108x192 screen, a main camera at z = -10 with the
// default size, so one world unit is 10 screen pixels and the origin is the screen's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

namespace render_test {

inline engine::EngineConfig SmallScreen(int w = 108, int h = 192) {
    engine::EngineConfig c;
    c.width = w;
    c.height = h;
    return c;
}

inline engine::Camera& MakeCamera(engine::TestWorld& world, engine::Color background = engine::Color::black()) {
    auto& go = world.CreateObject("Main Camera");
    go.tag = "MainCamera";
    go.transform().position({0, 0, -10});
    auto& cam = go.AddComponent<engine::Camera>();
    cam.backgroundColor = background;
    return cam;
}

// A sprite of one flat colour, `w` x `h` pixels at 100 pixels a unit, pivot in the centre.
inline engine::SpritePtr SolidSprite(engine::Color c, int w = 100, int h = 100, std::string name = "solid") {
    auto tex = engine::Texture::Create(w, h, c);
    tex->name = name;
    tex->Apply();
    auto s = engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    s->name = name;
    return s;
}

inline engine::SpriteRenderer& AddSprite(engine::TestWorld& world, const std::string& name, engine::SpritePtr sprite,
                                         engine::Vector3 pos, engine::Transform* parent = nullptr) {
    auto& go = world.CreateObject(name, parent);
    go.transform().position(pos);
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.sprite = std::move(sprite);
    return sr;
}

// Pixel of the last drawn screen at (x, y) from the bottom-left.
inline engine::Color ScreenPixel(int x, int y) {
    auto tex = engine::Graphics::Get().ReadScreen();
    return tex->GetPixel(x, y);
}

inline ::testing::AssertionResult ColorNear(engine::Color actual, engine::Color expected, float tol = 0.02f) {
    bool ok = std::fabs(actual.r - expected.r) <= tol && std::fabs(actual.g - expected.g) <= tol &&
              std::fabs(actual.b - expected.b) <= tol && std::fabs(actual.a - expected.a) <= tol;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << "), expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

}  // namespace render_test

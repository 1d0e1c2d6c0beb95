#include "game/foundation/CameraExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"

namespace {

TEST(CameraExtensions, ExtentsAtTheNearPlaneWithTheDefaultMargin) {
    engine::TestWorld world;
    auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
    camera.nearClipPlane = 0.3f;
    const float h = 0.3f * std::tan(30.f * engine::Mathf::Deg2Rad);
    const auto plain = Tolvo::Utils::CameraExtensions::GetViewportExtentsWithMargin(camera);
    EXPECT_NEAR(plain.x, h * camera.aspect() + 0.2f, 1e-5f);
    EXPECT_NEAR(plain.y, h + 0.2f, 1e-5f);
    const auto wide = Tolvo::Utils::CameraExtensions::GetViewportExtentsWithMargin(camera, {1, 2});
    EXPECT_NEAR(wide.x, h * camera.aspect() + 1, 1e-5f);
    EXPECT_NEAR(wide.y, h + 2, 1e-5f);
}

}  // namespace

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/TweenMaster.h"

// Registering the content at start sets the tween shortcuts up (the library hooked, its pool
// sized for 500 tweens and 50 sequences), which nothing in the game's own code reaches.
TEST(GameStart, SetsTheTweenShortcutsUp) {
    engine::TestWorld world;
    auto& assets = world.engine().assets;
    EXPECT_EQ(assets.count(Okv::Common::TweenMaster::AssetName), 0u);
    content::RegisterAll();
    ASSERT_EQ(assets.count(Okv::Common::TweenMaster::AssetName), 1u);
    EXPECT_EQ(Okv::Common::TweenMaster::Instance(), assets[Okv::Common::TweenMaster::AssetName]);
    EXPECT_FALSE(world.LoggedError("Tween master"));
}

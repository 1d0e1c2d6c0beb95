#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/TweenMaster.h"

// Registering the content at start sets the tween shortcuts up (the library hooked, its pool
// sized for 500 tweens and 50 sequences), which nothing in the game's own code reaches.
TEST(GameStart, SetsTheTweenShortcutsUp) {
    engine::TestWorld world;
    const std::string name = Okv::Common::TweenMaster::AssetName;
    EXPECT_EQ(engine::Resources::Loaded(name), nullptr);
    content::RegisterAll();
    ASSERT_NE(engine::Resources::Loaded(name), nullptr);
    EXPECT_EQ(Okv::Common::TweenMaster::Instance(), engine::Resources::Loaded(name));
    EXPECT_FALSE(world.LoggedError("Tween master"));
}

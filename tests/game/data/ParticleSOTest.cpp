#include "game/data/ParticleSO.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"

TEST(ParticleSO, HoldsTemplatesByIdAndRefusesAnIdItLacks) {
    engine::TestWorld world;
    engine::Resources::RegisterTemplate("Placed burst", [](engine::Transform* parent) -> engine::GameObject& {
        return engine::GameObject::Create("Placed burst", parent);
    });
    auto& so = engine::Resources::CreateInstance<ParticleSO>();
    so.SetTemplates({"Placed burst", "No such template"});
    ASSERT_EQ(so.particleObjs.size(), 2u);
    EXPECT_EQ(so.GetParticleObj(0), engine::Resources::Load<engine::Prefab>("Placed burst"));
    for (int id : {1, 2, -1}) EXPECT_EQ(so.GetParticleObj(id), nullptr) << id;
    EXPECT_TRUE(world.LoggedError("The particle catalog has no template 2"));
}

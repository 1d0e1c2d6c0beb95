#include <gtest/gtest.h>

#include "content/SortingLayers.h"
#include "content/presentation/PresentationContent.h"
#include "engine/core/TestWorld.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/presentation/ParSystemCallMaster.h"
#include "game/presentation/ParticleController.h"

using namespace engine;

namespace {

struct Fixture {
    TestWorld world;
    ParticleController* controller = nullptr;
    Fixture() {
        content::DefineSortingLayers();
        content::RegisterParticles();
        auto& cam = world.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().position({0, 0, -10});
        cam.AddComponent<Camera>();
        auto& screen = world.CreateObject("Game screen");
        controller = &screen.AddComponent<ParticleController>();
        controller->particleSO = Resources::Load<ParticleSO>(content::kParticleCatalog);
    }
};

}  // namespace

TEST(ParticleController, TheFirstControllerIsTheInstance) {
    Fixture f;
    EXPECT_EQ(ParticleController::Instance(), f.controller);
    f.world.CreateObject("Second").AddComponent<ParticleController>();
    EXPECT_EQ(ParticleController::Instance(), f.controller);
}

TEST(ParticleController, TheCatalogHasFiveOneShotTemplates) {
    Fixture f;
    ASSERT_TRUE(f.controller->particleSO);
    ASSERT_EQ(f.controller->particleSO->particleObjs.size(), 5u);
    for (int id = 0; id < 5; ++id) {
        Prefab* p = f.controller->GetParticleById(id);
        ASSERT_TRUE(p) << id;
        auto& copy = Instantiate(*p);
        auto* ps = copy.GetComponent<ParticleSystem>();
        ASSERT_TRUE(ps) << id;
        EXPECT_FALSE(ps->main.playOnAwake) << id;
        EXPECT_FALSE(ps->main.loop) << id;
    }
    EXPECT_EQ(f.controller->GetParticleById(5), nullptr);
    EXPECT_TRUE(f.world.LoggedError("has no template 5"));
}

TEST(ParticleController, ATapAtTheCentrePlaysTheTouchWhereTheFingerIs) {
    Fixture f;
    auto& overlay = f.world.CreateObject("Overlay");
    Vector2 centre{Camera::main()->pixelWidth() / 2.f, Camera::main()->pixelHeight() / 2.f};
    Input::SimulateTap(centre + Vector2{60, -40});
    f.world.Step();
    f.controller->PlayParticleByPos(&overlay.transform(), 4);
    auto* master = &Okv::Effect::ParSystemCallMaster::Instance();
    ASSERT_EQ(master->parHolders.size(), 1u);
    EXPECT_EQ(master->parHolders[0]->sample.get(), f.controller->GetParticleById(4));
    auto& out = master->parHolders[0]->pool.ListCurrent();
    ASSERT_EQ(out.size(), 1u);
    Vector3 expected = Camera::main()->ScreenToWorldPoint({centre.x + 60, centre.y - 40, 20});
    EXPECT_NEAR(out[0]->transform().position().x, expected.x, 1e-4);
    EXPECT_NEAR(out[0]->transform().position().y, expected.y, 1e-4);
    EXPECT_NEAR(out[0]->transform().position().z, 10, 1e-4) << "20 in front of the camera";
}

TEST(ParticleController, PlayParticleAttachesAtTheLocalOrigin) {
    Fixture f;
    auto& item = f.world.CreateObject("Item");
    item.transform().position({2, -1, 0});
    f.controller->PlayParticle(&item.transform(), 0);
    f.controller->PlayParticle(&item.transform(), 9);  // no such effect: an error, nothing played
    auto& master = Okv::Effect::ParSystemCallMaster::Instance();
    ASSERT_EQ(master.parHolders.size(), 1u);
    auto& out = master.parHolders[0]->pool.ListCurrent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->transform().parent(), &item.transform());
    EXPECT_EQ(out[0]->transform().position(), (Vector3{2, -1, 0}));
    f.world.Step();
    EXPECT_TRUE(out[0]->GetComponent<ParticleSystem>()->isPlaying());
}

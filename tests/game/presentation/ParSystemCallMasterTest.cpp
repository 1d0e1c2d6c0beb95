#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/fx/ParticleSystem.h"
#include "game/foundation/DDOL.h"
#include "game/foundation/LoadSceneManager.h"
#include "game/presentation/ParSystemCallMaster.h"

using namespace engine;
using Okv::Effect::ParSystemCallMaster;
using Okv::Effect::ParticleObj;

namespace {

// A burst of `count` particles living `life` seconds, or an endless emitter.
Prefab& Template(const std::string& name, bool looping = false, float life = 0.5f) {
    Resources::RegisterTemplate(name, [=](Transform* parent) -> GameObject& {
        auto& go = GameObject::Create(name, parent);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.main.playOnAwake = false;
        ps.main.loop = looping;
        ps.main.duration = 0.1f;
        ps.main.startLifetime = life;
        ps.emission.rateOverTime = looping ? 20 : 0;
        if (!looping) ps.emission.bursts = {{0, 5, 1, 0.01f}};
        return go;
    });
    return *Resources::Load<Prefab>(name);
}

int Copies(const std::string& name) {
    int n = 0;
    Engine::Get().ForEachObject([&](GameObject& go) { n += go.name == name; }, true);
    return n;
}

Transform& ParticleTrans() { return ParSystemCallMaster::Instance().transform(); }

}  // namespace

TEST(ParSystemCallMaster, LivesOnParticleTransUnderThePersistentRoot) {
    TestWorld world;
    auto& master = ParSystemCallMaster::Instance();
    EXPECT_EQ(master.gameObject().name, "Particle trans");
    EXPECT_EQ(master.transform().parent(), &Okv::Common::DDOL::Instance().transform());
    EXPECT_EQ(&ParSystemCallMaster::Instance(), &master);
}

TEST(ParSystemCallMaster, CopiesPlayFromTheEndOfTheFrameAndAreReusedOnceStopped) {
    TestWorld world;
    auto& sample = Template("Spark");
    auto& a = world.CreateObject("A");
    a.transform().position({3, 0, 0});
    auto& b = world.CreateObject("B");
    auto& master = ParSystemCallMaster::Instance();
    ParticleObj* one = master.PlayParticle(&a.transform(), {1, 0, 0}, &sample, false);
    ParticleObj* two = master.PlayParticle(&b.transform(), {0, 2, 0}, &sample, false);
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two) << "two bursts at once use two copies";
    EXPECT_TRUE(one->Able());
    EXPECT_EQ(one->transform().parent(), &a.transform());
    EXPECT_EQ(one->transform().position(), (Vector3{4, 0, 0}));
    EXPECT_EQ(one->Sample.get(), &sample);
    EXPECT_FALSE(one->Par()->isPlaying()) << "it starts at the end of the frame";
    world.Step();
    EXPECT_TRUE(one->Par()->isPlaying());
    EXPECT_EQ(one->Par()->main.stopAction, ParticleSystemStopAction::Callback);

    world.RunSeconds(1);
    for (auto* p : {one, two}) {
        EXPECT_FALSE(p->Able());
        EXPECT_FALSE(p->gameObject().activeSelf());
        EXPECT_EQ(p->transform().parent(), &ParticleTrans()) << "back under Particle trans";
    }
    ParticleObj* three = master.PlayParticle(&b.transform(), {}, &sample, false);
    ParticleObj* four = master.PlayParticle(&a.transform(), {}, &sample, false);
    EXPECT_TRUE((three == one && four == two) || (three == two && four == one)) << "reused, none made";
    EXPECT_EQ(Copies("Spark"), 2);
    EXPECT_EQ(four->transform().parent(), &a.transform()) << "placed anew";
    EXPECT_EQ(four->transform().localPosition(), (Vector3{0, 0, 0}));
    ASSERT_EQ(master.parHolders.size(), 1u);
}

TEST(ParSystemCallMaster, AParentDestroyedMidBurstTakesItsCopyAlong) {
    TestWorld world;
    auto& sample = Template("Spark");
    auto* parent = &world.CreateObject("Item");
    auto& master = ParSystemCallMaster::Instance();
    ParticleObj* p = master.PlayParticle(&parent->transform(), {}, &sample, false);
    Ref<ParticleObj> copy = p;
    world.Step();
    Object::Destroy(parent);
    world.RunSeconds(1);
    EXPECT_FALSE(copy);
    auto& other = world.CreateObject("Other");
    ParticleObj* next = master.PlayParticle(&other.transform(), {}, &sample, false);
    ASSERT_TRUE(next);
    world.RunSeconds(1);
    EXPECT_FALSE(next->Able()) << "a new copy plays and comes back";
    EXPECT_EQ(Copies("Spark"), 1);
}

TEST(ParSystemCallMaster, AParentDestroyedInTheFrameOfTheRequestPlaysNothing) {
    TestWorld world;
    auto& sample = Template("Spark");
    auto* parent = &world.CreateObject("Item");
    ParSystemCallMaster::Instance().PlayParticle(&parent->transform(), {}, &sample, false);
    Object::Destroy(parent);
    world.RunSeconds(1);
    EXPECT_EQ(Copies("Spark"), 0);
}

TEST(ParSystemCallMaster, ALoopingCopyStaysOutUntilStopped) {
    TestWorld world;
    auto& sample = Template("Rain", true);
    auto& sky = world.CreateObject("Sky");
    auto& master = ParSystemCallMaster::Instance();
    ParticleObj* rain = master.PlayParticle(&sky.transform(), {}, &sample, false);
    world.RunSeconds(5);
    EXPECT_TRUE(rain->Able());
    EXPECT_TRUE(rain->Par()->isEmitting());
    master.StopParticle(rain);
    EXPECT_TRUE(rain->Able()) << "its last particles still live";
    world.RunSeconds(1);
    EXPECT_FALSE(rain->Able());
    EXPECT_EQ(rain->transform().parent(), &ParticleTrans());
    master.StopParticle(rain);  // no longer playing: nothing
    EXPECT_FALSE(rain->gameObject().activeSelf());
}

TEST(ParSystemCallMaster, TheScenePurgeKeepsOnlyHoldersMadeToStay) {
    TestWorld world;
    auto& kept = Template("Kept");
    auto& dropped = Template("Dropped");
    auto& parent = world.CreateObject("Parent");
    auto& master = ParSystemCallMaster::Instance();
    master.PlayParticle(&parent.transform(), {}, &kept, true);
    master.PlayParticle(&parent.transform(), {}, &kept, false);  // a later false changes nothing
    master.PlayParticle(&parent.transform(), {}, &dropped, false);
    ParticleObj* out = master.PlayParticle(&parent.transform(), {}, &dropped, false);
    world.RunSeconds(1);
    out = master.PlayParticle(&parent.transform(), {}, &dropped, false);  // one out, one idle
    Okv::Common::LoadSceneManager::BeforeExitScene.Invoke();
    ASSERT_EQ(master.parHolders.size(), 1u);
    EXPECT_TRUE(master.parHolders[0]->KeepOnLoadScene());
    world.Step();
    EXPECT_EQ(Copies("Kept"), 2);
    EXPECT_EQ(Copies("Dropped"), 1) << "the idle copy went, the playing one lives on";
    ASSERT_TRUE(out);
    world.RunSeconds(1);
    EXPECT_EQ(Copies("Dropped"), 0) << "with no pool to go back to, it goes when it stops";
}

TEST(ParSystemCallMaster, AMissingTemplatePlaysNothing) {
    TestWorld world;
    auto& parent = world.CreateObject("Parent");
    EXPECT_EQ(ParSystemCallMaster::Instance().PlayParticle(&parent.transform(), {}, nullptr, false), nullptr);
    EXPECT_TRUE(world.LoggedError("no particle template"));
}

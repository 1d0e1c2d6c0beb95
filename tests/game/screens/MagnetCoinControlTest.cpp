#include "game/screens/MagnetCoinControl.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace engine;
using Yrk::MagnetCoin::MagnetCoinControl;

namespace {

// A control at (0, 0, 5) with plain coin objects, a target at (4, 3) and speeds in world units a
// second (no canvas: its scale counts as 1).
struct Coins {
    TestWorld world;
    MagnetCoinControl* control = nullptr;
    GameObject* target = nullptr;
    GameObject* start = nullptr;
    std::vector<double> spawnedAt;
    std::vector<GameObject*> spawned;
    std::vector<Vector3> spawnedWhere;
    int unitsFinished = 0;
    int completed = 0;
    double completedAt = -1;

    Coins() {
        Resources::RegisterTemplate("Test coin", [](Transform* parent) -> GameObject& {
            return GameObject::Create("Coin", parent);
        });
        auto& go = world.CreateObject("Flying Coins");
        go.transform().position({0, 0, 5});
        control = &go.AddComponent<MagnetCoinControl>();
        control->coinPrefab = Resources::Load<Prefab>("Test coin");
        target = &world.CreateObject("Target");
        target->transform().position({4, 3, 0});
        control->magnetTrans = &target->transform();
        start = &world.CreateObject("Start");
        start->transform().position({-2, -1, 9});
        control->explodeSession.time = 0.2f;
        control->explodeSession.speed = 1 / 500.f;  // one unit a second
        control->magnetSession.time = 0.5f;
        control->magnetSession.speed = 5 / 500.f;
    }

    void Play() {
        control->Play(&start->transform(), Delegate<void(GameObject*)>(this, [this](GameObject* c) {
                          spawnedAt.push_back(Time::timeAsDouble());
                          spawned.push_back(c);
                          spawnedWhere.push_back(c->transform().position());
                      }),
                      Action(this, [this] { ++unitsFinished; }), Action(this, [this] {
                          ++completed;
                          completedAt = Time::timeAsDouble();
                      }));
    }
};

}  // namespace

TEST(MagnetCoinControl, TenCoinsAtTwentyASecondSpawnOverHalfASecondAndCompleteAfterTheLastBurst) {
    Coins c;
    c.control->totalEmission = 10;
    c.control->emissionsPerSecond = 20;
    c.world.Step();
    double t0 = Time::timeAsDouble();
    c.Play();
    c.world.RunSeconds(2);
    ASSERT_EQ(c.spawnedAt.size(), 10u);
    EXPECT_DOUBLE_EQ(c.spawnedAt.front(), t0) << "the first coin at once";
    EXPECT_NEAR(c.spawnedAt.back() - t0, 0.45, TestWorld::kFrame + 1e-6);
    for (size_t i = 1; i < c.spawnedAt.size(); ++i) EXPECT_GT(c.spawnedAt[i], c.spawnedAt[i - 1]);
    EXPECT_EQ(c.completed, 1);
    EXPECT_EQ(c.unitsFinished, 9);
    // The last burst: its wait, then the burst time.
    EXPECT_NEAR(c.completedAt - c.spawnedAt.back(), 0.2, 2 * TestWorld::kFrame + 1e-6);
    for (auto p : c.spawnedWhere) EXPECT_EQ(p, (Vector3{-2, -1, 5})) << "x and y of the start, z of the control";
}

TEST(MagnetCoinControl, NothingToPlayCompletesAtOnceAndNoRateSpawnsAllTogether) {
    const struct {
        int total;
        float rate;
        size_t spawnedAtOnce;
        bool completedAtOnce;
    } cases[] = {{0, 20, 0, true}, {-3, 20, 0, true}, {3, 0, 3, false}, {3, -1, 3, false}};
    for (auto& k : cases) {
        Coins c;
        c.control->totalEmission = k.total;
        c.control->emissionsPerSecond = k.rate;
        c.Play();
        EXPECT_EQ(c.spawned.size(), k.spawnedAtOnce) << k.total << " at " << k.rate;
        EXPECT_EQ(c.completed, k.completedAtOnce ? 1 : 0) << k.total << " at " << k.rate;
        c.world.RunSeconds(1);
        EXPECT_EQ(c.completed, 1) << k.total << " at " << k.rate;
    }
}

TEST(MagnetCoinControl, ACoinWithoutDirectionStaysPutThenLandsExactlyOnTheTargetAndIsPooled) {
    Coins c;
    c.control->totalEmission = 1;
    c.control->rangeX[0] = c.control->rangeX[1] = 0;
    c.control->rangeY[0] = c.control->rangeY[1] = 0;
    c.Play();
    ASSERT_EQ(c.spawned.size(), 1u);
    GameObject* coin = c.spawned[0];
    const Vector3 spawn{-2, -1, 5};
    for (int i = 0; i < 30; ++i) {
        c.world.Step();
        if (c.completed) break;
        EXPECT_EQ(coin->transform().position(), spawn) << "frame " << i;
    }
    EXPECT_EQ(c.completed, 1);
    ASSERT_TRUE(c.world.RunUntil([&] { return !coin->activeSelf(); }, 600));
    EXPECT_EQ(coin->transform().position(), c.target->transform().position()) << "exactly on the target, z included";
    ASSERT_EQ(c.control->particlePool.size(), 1u);

    c.Play();  // the pooled coin comes back; no new one is made
    ASSERT_EQ(c.spawned.size(), 2u);
    EXPECT_EQ(c.spawned[1], coin);
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_TRUE(c.control->particlePool.empty());
    EXPECT_EQ(c.control->transform().childCount(), 1);
}

TEST(MagnetCoinControl, AStepThatWouldOvershootLandsOnTheTarget) {
    Coins c;
    c.control->totalEmission = 1;
    c.control->explodeSession.time = 0;
    c.control->magnetSession.speed = 1000;  // far past the target in one frame
    c.Play();
    GameObject* coin = c.spawned.at(0);
    int frames = 0;
    while (coin->activeSelf() && frames < 20) {
        c.world.Step();
        ++frames;
        Vector3 p = coin->transform().position();
        if (p.x != c.target->transform().position().x) {
            EXPECT_LT(p.x, 4.f);
        }
    }
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->transform().position(), c.target->transform().position());
    EXPECT_LE(frames, 5);
}

// The coins start at the control's depth (5) and the target stands at 0: they land all the same.
TEST(MagnetCoinControl, TheSecondFormCountsCoinsAsTheyReachTheTarget) {
    Coins c;
    c.control->totalEmission = 3;
    c.control->emissionsPerSecond = 0;
    std::vector<GameObject*> reached;
    int completed = 0;
    c.control->Play(Delegate<void(GameObject*)>{}, Delegate<void(GameObject*)>(&c, [&](GameObject* coin) {
                        EXPECT_FALSE(coin->activeSelf()) << "pooled first";
                        reached.push_back(coin);
                    }),
                    Action(&c, [&] {
                        EXPECT_EQ(reached.size(), 3u);
                        ++completed;
                    }));
    c.world.RunSeconds(0.25);
    EXPECT_TRUE(reached.empty()) << "the bursts alone count nothing";
    c.world.RunSeconds(5);
    EXPECT_EQ(reached.size(), 3u);
    EXPECT_EQ(completed, 1);
}

TEST(MagnetCoinControl, TheDemoPlaysFromTheControlAtEachPressOfSpace) {
    Coins c;
    c.control->totalEmission = 2;
    c.control->emissionsPerSecond = 0;
    auto& demo = c.world.CreateObject("Demo").AddComponent<Yrk::MagnetCoin::ManagerDemo>();
    demo.magnetCoinControl = c.control;
    c.world.RunFrames(3);
    EXPECT_EQ(c.control->transform().childCount(), 0);
    Input::SimulateKeyPress(KeyCode::Space);
    c.world.Step();
    EXPECT_EQ(c.control->transform().childCount(), 2);
    for (auto* coin : c.control->transform().children()) EXPECT_EQ(coin->position(), (Vector3{0, 0, 5}));
}

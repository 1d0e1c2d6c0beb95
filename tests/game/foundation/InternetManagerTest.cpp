/*
 * Checks the internet test and the wait built on it under a forced reachability state, so most
 * results do not depend on the machine's network. Passing nullopt drops the forced state and
 * brings back the system's own. The waiting tests run on a host component and step frames by hand
 * to see when the callback comes.
 */
#include "game/foundation/InternetManager.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "services/connectivity/Connectivity.h"

namespace {

using Okv::Common::InternetManager;
using services::Connectivity;
using services::NetworkReachability;

struct Host : engine::Behaviour {};

class InternetManagerTest : public ::testing::Test {
protected:
    // The forced state is static and would otherwise carry over into whatever test runs next.
    ~InternetManagerTest() override { Connectivity::SetReachability(std::nullopt); }
    engine::TestWorld world;
};

TEST_F(InternetManagerTest, AnyReachabilityCountsAsInternet) {
    const struct {
        NetworkReachability state;
        bool available;
    } cases[] = {{NetworkReachability::NotReachable, false},
                 {NetworkReachability::ReachableViaCarrierDataNetwork, true},
                 {NetworkReachability::ReachableViaLocalAreaNetwork, true}};
    for (auto c : cases) {
        Connectivity::SetReachability(c.state);
        EXPECT_EQ(InternetManager::IsInternetAvailable(), c.available);
    }
    Connectivity::SetReachability(std::nullopt);
    // Compared with the system's answer, not a fixed value, so this holds both online and offline.
    EXPECT_EQ(InternetManager::IsInternetAvailable(),
              Connectivity::SystemReachability() != NetworkReachability::NotReachable);
}

TEST_F(InternetManagerTest, WaitCallsBackOnTheFirstFrameWithANetwork) {
    Connectivity::SetReachability(NetworkReachability::NotReachable);
    auto& host = world.CreateObject("Waiter").AddComponent<Host>();
    int calls = 0;
    InternetManager::WaitInternet(&host, engine::Action(&calls, [&calls] { ++calls; }));
    world.RunFrames(30);
    EXPECT_EQ(calls, 0);

    Connectivity::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    world.Step();
    EXPECT_EQ(calls, 1);
    // The wait is over after its first call; more frames with a network must not repeat it.
    world.RunFrames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(InternetManagerTest, WaitEndsWithItsHost) {
    Connectivity::SetReachability(NetworkReachability::NotReachable);
    auto& go = world.CreateObject("Waiter");
    auto& host = go.AddComponent<Host>();
    int calls = 0;
    InternetManager::WaitInternet(&host, engine::Action(&calls, [&calls] { ++calls; }));
    engine::Object::Destroy(&go);
    // Lets the destruction take effect while there is still no network, so the wait has no chance
    // to call back first.
    world.Step();
    Connectivity::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    world.RunFrames(5);
    EXPECT_EQ(calls, 0);
}

}  // namespace

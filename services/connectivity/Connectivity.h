#pragma once
#include <optional>

namespace services {

// What the device reports about its network, as phones report it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The connectivity stand-in: the system's own state unless a test (or a tool) sets one.
// Safe to ask from any thread.
class Connectivity {
public:
    // The set state when one is set, else the system's.
    static NetworkReachability Reachability();
    // Local area when any interface other than loopback is up with an address, else not reachable.
    static NetworkReachability SystemReachability();
    // Drives the answer; an empty value goes back to asking the system.
    static void SetReachability(std::optional<NetworkReachability> reachability);
    static std::optional<NetworkReachability> SetState();
};

}  // namespace services

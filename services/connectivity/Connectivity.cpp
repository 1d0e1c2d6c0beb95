/*
 * Tells which kind of network the device has, from a value set by hand or, without one, from the
 * interfaces the system lists. The set value is one atomic integer, so threads can store and read
 * it without a lock.
 */
#include "services/connectivity/Connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace services {

namespace {
// -1: not set; otherwise a NetworkReachability value.
std::atomic<int> setState{-1};
}  // namespace

NetworkReachability Connectivity::Reachability() {
    if (auto s = SetState()) return *s;
    return SystemReachability();
}

NetworkReachability Connectivity::SystemReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) found = true;
    }
    // getifaddrs allocated the list, so it is freed once the search ends; a failed call has
    // already returned above.
    freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Connectivity::SetReachability(std::optional<NetworkReachability> reachability) {
    setState.store(reachability ? static_cast<int>(*reachability) : -1);
}

std::optional<NetworkReachability> Connectivity::SetState() {
    int s = setState.load();
    // Enum values start at 0, so a set NotReachable (0) still counts as set and only -1 means
    // empty.
    if (s < 0) return std::nullopt;
    return static_cast<NetworkReachability>(s);
}

}  // namespace services

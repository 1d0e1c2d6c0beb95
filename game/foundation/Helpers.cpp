#include "game/foundation/Helpers.h"

#include <unordered_map>

namespace Tolvo::Utils {

const engine::WaitForSeconds& Helpers::GetWaitForSeconds(float seconds) {
    // Map nodes never move, so the references handed out stay valid.
    static std::unordered_map<float, engine::WaitForSeconds> waits;
    auto it = waits.find(seconds);
    if (it == waits.end()) it = waits.emplace(seconds, engine::WaitForSeconds(seconds)).first;
    return it->second;
}

}  // namespace Tolvo::Utils

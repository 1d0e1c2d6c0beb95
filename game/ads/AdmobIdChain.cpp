#include "game/ads/AdmobIdChain.h"

#include <utility>

AdmobIdChain::AdmobIdChain(std::vector<std::string> ids_, float reloadDelayed_)
    : currentIndex(static_cast<int>(ids_.size()) - 1), reloadDelayed(reloadDelayed_), ids(std::move(ids_)) {}

AdmobIdChain::AdmobIdChain(std::string id) : currentIndex(0), ids{std::move(id)} {}

std::string AdmobIdChain::GetId() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(ids.size())) return {};
    return ids[static_cast<size_t>(currentIndex)];
}

void AdmobIdChain::Next() {
    if (currentIndex > 0) --currentIndex;
}

bool AdmobIdChain::IsBottom() const { return currentIndex == 0; }

void AdmobIdChain::Reset() { currentIndex = static_cast<int>(ids.size()) - 1; }

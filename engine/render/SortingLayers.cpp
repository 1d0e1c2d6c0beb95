#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {

struct LayerTable {
    std::vector<std::string> idToName{"Default"};  // index = id
    std::vector<int> order{0};                     // ids back to front
    std::vector<int> valueOfId{0};                 // id -> position in order
};

LayerTable& Table() {
    static LayerTable t;
    return t;
}

int FindId(const LayerTable& t, std::string_view name) {
    for (size_t i = 0; i < t.idToName.size(); ++i)
        if (t.idToName[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

void SortingLayers::Define(const std::vector<std::string>& backToFront) {
    LayerTable& t = Table();
    std::vector<std::string> names = backToFront;
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    t.order.clear();
    for (auto& n : names) {
        int id = FindId(t, n);
        if (id < 0) {
            id = static_cast<int>(t.idToName.size());
            t.idToName.push_back(n);
        }
        if (std::find(t.order.begin(), t.order.end(), id) == t.order.end()) t.order.push_back(id);
    }
    // Ids of layers no longer named keep sorting with "Default".
    t.valueOfId.assign(t.idToName.size(), -1);
    for (size_t i = 0; i < t.order.size(); ++i) t.valueOfId[static_cast<size_t>(t.order[i])] = static_cast<int>(i);
    int def = t.valueOfId[0];
    for (auto& v : t.valueOfId)
        if (v < 0) v = def;
}

int SortingLayers::NameToID(std::string_view name) {
    LayerTable& t = Table();
    int id = FindId(t, name);
    if (id < 0) return -1;
    return std::find(t.order.begin(), t.order.end(), id) == t.order.end() ? -1 : id;
}

std::string SortingLayers::IDToName(int id) {
    return IsValid(id) ? Table().idToName[static_cast<size_t>(id)] : std::string();
}

bool SortingLayers::IsValid(int id) {
    LayerTable& t = Table();
    return id >= 0 && std::find(t.order.begin(), t.order.end(), id) != t.order.end();
}

int SortingLayers::GetLayerValueFromID(int id) {
    LayerTable& t = Table();
    if (id < 0 || static_cast<size_t>(id) >= t.valueOfId.size()) return t.valueOfId[0];
    return t.valueOfId[static_cast<size_t>(id)];
}

int SortingLayers::GetLayerValueFromName(std::string_view name) {
    int id = NameToID(name);
    return GetLayerValueFromID(id < 0 ? 0 : id);
}

std::vector<std::string> SortingLayers::names() {
    LayerTable& t = Table();
    std::vector<std::string> out;
    for (int id : t.order) out.push_back(t.idToName[static_cast<size_t>(id)]);
    return out;
}

}  // namespace engine

#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sorting layers in the order content defines, back to front. "Default" always exists and
// has id 0. Ids stay the same for a name when the order is redefined.
class SortingLayers {
public:
    // Defines the order. "Default" is put first when the list does not name it.
    static void Define(const std::vector<std::string>& backToFront);
    // Id of a layer, or -1 when there is no layer of that name.
    static int NameToID(std::string_view name);
    // Name of a layer id, or "" when there is none.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // Position in the order (0 = drawn first); unknown layers count as "Default".
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
    static std::vector<std::string> names();
};

using SortingLayer = SortingLayers;

}  // namespace engine

#include "game/data/ItemType.h"

namespace {

constexpr std::string_view kNames[kItemTypeCount] = {
    "Skin",  "Socks", "Pant",  "Glove",    "Shirt",   "Jacket",  "Suit",    "Hair",   "Bracelet",
    "Necklace", "Glasses", "Cravat", "Belt", "Scarf", "HairClip", "Hat", "Bag", "Mask",
    "Earring", "Shoes", "Item", "Mouth", "Len", "Mascara", "EyeBrow", "Eyes", "EyesShadow",
};

}  // namespace

std::string_view ToString(ItemType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < kItemTypeCount ? kNames[i] : std::string_view{};
}

std::optional<ItemType> ItemTypeFromInt(long long value) {
    if (value < 0 || value >= kItemTypeCount) return std::nullopt;
    return static_cast<ItemType>(value);
}

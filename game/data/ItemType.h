#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

// The 27 item kinds. The number is the body-slot index, the outfit array index and the unlock
// list index; the name is part of the outfit catalog keys.
enum class ItemType : int {
    Skin = 0,
    Socks = 1,
    Pant = 2,
    Glove = 3,
    Shirt = 4,
    Jacket = 5,
    Suit = 6,
    Hair = 7,
    Bracelet = 8,
    Necklace = 9,
    Glasses = 10,
    Cravat = 11,
    Belt = 12,
    Scarf = 13,
    HairClip = 14,
    Hat = 15,
    Bag = 16,
    Mask = 17,
    Earring = 18,
    Shoes = 19,
    Item = 20,
    Mouth = 21,
    Len = 22,
    Mascara = 23,
    EyeBrow = 24,
    Eyes = 25,
    EyesShadow = 26,
};

inline constexpr int kItemTypeCount = 27;

// The enumeration's own name of a kind ("Skin", "HairClip"); empty for a number outside it.
std::string_view ToString(ItemType type);
// The kind of a number from outside (a file, a catalog); nothing when it is not one.
std::optional<ItemType> ItemTypeFromInt(long long value);

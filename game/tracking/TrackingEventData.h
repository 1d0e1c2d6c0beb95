#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Text.h"

// The payloads of the tracking events on the bus. Raisers fill a fresh one for every raise; the
// trackers only read them. An unset string is empty, and goes out as "".

struct TrackingDesignEventData {
    std::string Name;
    std::string Source;
    std::string Screen;
};

struct OutfitEventData {
    int Chapter = 0;
    std::string Outfit;
};

struct DecorRoomEventData {
    int Id = 0;
    std::string ItemDecor;
};

enum class AdsResultType { Success = 0, Failed = 1 };

template <>
struct engine::EnumNames<AdsResultType> {
    static constexpr bool defined = true;
    static constexpr std::array<std::string_view, 2> names = {"Success", "Failed"};
};

struct AdResultEventData {
    std::string AdFormat;
    std::string AdUnitId;
    std::string Placement;
    AdsResultType AdResult = AdsResultType::Success;
    double Revenue = 0;
    std::string errorCode;
    std::string errorMessage;
};

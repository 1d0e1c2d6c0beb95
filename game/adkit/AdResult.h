#pragma once
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "game/foundation/BaseReference.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameEventListener.h"

namespace Tolvo::Ad {

// The package's own outcome kinds; the ad manager's result kinds are a different type.
enum class AdResultType { Unavailable = 0, Success = 1, Failed = 2 };
enum class AdvertiserType { None = 0, Applovin = 1, Admob = 2 };

enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};
enum class MRECPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// One load, show, reward or paid result; made anew for each and never changed once raised.
struct AdResult {
    AdResultType type = AdResultType::Unavailable;
    AdvertiserType advertiser = AdvertiserType::None;
    std::string adUnitId;
    std::string adFormat;
    std::string networkName;
    std::string placement;
    float revenue = 0;
    std::string errorCode;
    std::string errorMessage;

    friend bool operator==(const AdResult&, const AdResult&) = default;
};

}  // namespace Tolvo::Ad

// A result in the key-value store: its fields as a JSON object, enumerations as numbers.
namespace Tolvo::SOArchitecture::detail {
template <>
inline constexpr bool HasSavedText<Tolvo::Ad::AdResult> = true;
template <>
std::string SavedText<Tolvo::Ad::AdResult>(const Tolvo::Ad::AdResult& value);
template <>
bool ReadSavedText<Tolvo::Ad::AdResult>(std::string_view text, Tolvo::Ad::AdResult& value);
}  // namespace Tolvo::SOArchitecture::detail

namespace Tolvo::Ad {

using AdResultCallback = engine::Delegate<void(AdResult)>;
using AdResultEvent = engine::Event<AdResult>;
using AdResultUnityEvent = engine::Event<AdResult>;  // the listener's response

// The result's kinds of the shared-variable package.
class AdResultGameEvent : public SOArchitecture::GameEventBase<AdResult> {};
class AdResultVariable : public SOArchitecture::BaseVariable<AdResult, AdResultEvent> {};
using AdResultReference = SOArchitecture::BaseReference<AdResult, AdResultVariable>;
class AdResultGameEventListener
    : public SOArchitecture::BaseGameEventListener<AdResult, AdResultGameEvent, AdResultUnityEvent> {};

}  // namespace Tolvo::Ad

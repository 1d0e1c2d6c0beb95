#pragma once
#include <string_view>

namespace engine {

// The standard easing curves by their usual names. Each maps a fraction of the time (0..1) to a
// fraction of the way; 0 maps to 0 and 1 to 1.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    // How far Back eases overshoot when the caller names no amount.
    static constexpr float kDefaultOvershoot = 1.70158f;

    // The eased fraction at `t` (clamped to 0..1). `overshoot` only shapes the Back eases.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
    // "OutQuad" and so on; "Unknown" for a value outside the enumeration.
    static std::string_view Name(Ease ease);
    // The ease with that name; false when there is none.
    static bool Parse(std::string_view name, Ease& out);
};

}  // namespace engine

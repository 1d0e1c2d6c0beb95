#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float at02, at05, at08;
};

// Reference values worked out from the textbook formulas of each curve.
const EaseCase kEases[] = {
    {Ease::Linear, 0.2000000f, 0.5000000f, 0.8000000f},
    {Ease::InSine, 0.0489435f, 0.2928932f, 0.6909830f},
    {Ease::OutSine, 0.3090170f, 0.7071068f, 0.9510565f},
    {Ease::InOutSine, 0.0954915f, 0.5000000f, 0.9045085f},
    {Ease::InQuad, 0.0400000f, 0.2500000f, 0.6400000f},
    {Ease::OutQuad, 0.3600000f, 0.7500000f, 0.9600000f},
    {Ease::InOutQuad, 0.0800000f, 0.5000000f, 0.9200000f},
    {Ease::InCubic, 0.0080000f, 0.1250000f, 0.5120000f},
    {Ease::OutCubic, 0.4880000f, 0.8750000f, 0.9920000f},
    {Ease::InOutCubic, 0.0320000f, 0.5000000f, 0.9680000f},
    {Ease::InQuart, 0.0016000f, 0.0625000f, 0.4096000f},
    {Ease::OutQuart, 0.5904000f, 0.9375000f, 0.9984000f},
    {Ease::InOutQuart, 0.0128000f, 0.5000000f, 0.9872000f},
    {Ease::InQuint, 0.0003200f, 0.0312500f, 0.3276800f},
    {Ease::OutQuint, 0.6723200f, 0.9687500f, 0.9996800f},
    {Ease::InOutQuint, 0.0051200f, 0.5000000f, 0.9948800f},
    {Ease::InExpo, 0.0039062f, 0.0312500f, 0.2500000f},
    {Ease::OutExpo, 0.7500000f, 0.9687500f, 0.9960938f},
    {Ease::InOutExpo, 0.0078125f, 0.5000000f, 0.9921875f},
    {Ease::InCirc, 0.0202041f, 0.1339746f, 0.4000000f},
    {Ease::OutCirc, 0.6000000f, 0.8660254f, 0.9797959f},
    {Ease::InOutCirc, 0.0417424f, 0.5000000f, 0.9582576f},
    {Ease::InElastic, -0.0019531f, -0.0156250f, -0.1250000f},
    {Ease::OutElastic, 1.1250000f, 1.0156250f, 1.0019531f},
    {Ease::InOutElastic, -0.0039062f, 0.5000000f, 1.0039062f},
    {Ease::InBack, -0.0464506f, -0.0876975f, 0.2941978f},
    {Ease::OutBack, 0.7058022f, 1.0876975f, 1.0464506f},
    {Ease::InOutBack, -0.0925557f, 0.5000000f, 1.0925557f},
    {Ease::InBounce, 0.0600000f, 0.2343750f, 0.6975000f},
    {Ease::OutBounce, 0.3025000f, 0.7656250f, 0.9400000f},
    {Ease::InOutBounce, 0.1137500f, 0.5000000f, 0.8862500f},
};

}  // namespace

TEST(Ease, EveryCurveMatchesItsFormulaAndMeetsItsEnds) {
    for (const auto& c : kEases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.2f), c.at02, 2e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.at05, 2e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.8f), c.at08, 2e-5f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.f), 0.f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.f), 1.f);
        // Out of range and NaN clamp instead of extrapolating.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 7.f), 1.f);
        EXPECT_EQ(Easing::Evaluate(c.ease, std::nanf("")), 0.f);
    }
    EXPECT_EQ(sizeof(kEases) / sizeof(kEases[0]), static_cast<size_t>(Ease::InOutBounce) + 1) << "a curve has no case";
}

TEST(Ease, NamesRoundTrip) {
    for (const auto& c : kEases) {
        Ease back;
        ASSERT_TRUE(Easing::Parse(Easing::Name(c.ease), back));
        EXPECT_EQ(back, c.ease);
    }
    Ease e;
    EXPECT_FALSE(Easing::Parse("OutQuadratic", e));
}

TEST(Ease, BackOvershootIsAdjustable) {
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.f), Easing::Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.5f, 3.f), Easing::Evaluate(Ease::OutBack, 0.5f));
}

TEST(Ease, EasedValueWithoutATween) {
    EXPECT_NEAR(Tweens::EasedValue(10, 20, 0.5f, Ease::OutQuad), 17.5f, 1e-5f);
    EXPECT_NEAR(Tweens::EasedValue(10, 20, 0.2f, Ease::Linear), 12.f, 1e-5f);
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(Tweens::EasedValue(0, 100, 0.25f, curve), 15.625f, 1e-3f);
}

TEST(AnimationCurve, HermiteBetweenKeysHeldOutside) {
    // Slope 2 leaving the first key, flat into the second: h10*2 + h01 at the middle.
    AnimationCurve c{Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)};
    EXPECT_NEAR(c.Evaluate(0.5f), 0.125f * 2 + 0.5f, 1e-6f);
    EXPECT_EQ(c.Evaluate(-1), 0.f);
    EXPECT_EQ(c.Evaluate(3), 1.f);

    AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
    for (float t : {0.f, 0.3f, 1.f, 1.7f, 2.f}) EXPECT_NEAR(line.Evaluate(t), 2 + 2 * t, 1e-5f) << t;

    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
}

TEST(AnimationCurve, KeysStaySortedAndStepsHold) {
    AnimationCurve c;
    EXPECT_EQ(c.Evaluate(0.5f), 0.f);  // empty
    c.AddKey(1, 10);
    c.AddKey(0, 0);
    EXPECT_EQ(c.AddKey(0.5f, 4), 1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys[0].time, 0.f);
    EXPECT_EQ(c.keys[2].time, 1.f);
    c.AddKey(0.5f, 8);  // same time replaces
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c.Evaluate(0.5f), 8.f);

    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)};
    EXPECT_EQ(step.Evaluate(0.99f), 1.f);
    EXPECT_EQ(step.Evaluate(1.f), 5.f);
}

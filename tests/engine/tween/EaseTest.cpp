/*
 * Checks Evaluate in three ways: exact values at and beyond both ends, known values inside, and
 * the symmetries that tie the In, Out and InOut forms of a curve together. A table drives each
 * check, so a new curve needs a row in each one that applies to it. Custom is in none of them and
 * has its own test.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using eng::Ease;
using eng::Evaluate;

constexpr Ease kNamed[] = {
    Ease::Linear,     Ease::InSine,       Ease::OutSine,    Ease::InOutSine,   Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,     Ease::InOutQuart, Ease::InBack,      Ease::OutBack,
    Ease::InOutBack,  Ease::InBounce,     Ease::OutBounce,  Ease::InOutBounce, Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : kNamed) {
    // Compared exactly, because a formula that misses 0 or 1 by rounding would leave a finished
    // tween slightly off its end value.
    EXPECT_EQ(Evaluate(e, 0), 0.f) << eng::EaseName(e);
    EXPECT_EQ(Evaluate(e, 1), 1.f) << eng::EaseName(e);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.f) << eng::EaseName(e) << " clamps below 0";
    EXPECT_EQ(Evaluate(e, 1.5f), 1.f) << eng::EaseName(e) << " clamps above 1";
  }
}

// InOut curves change formula at 0.5, so some have a row on each side: InOutQuad gives 2 * 0.25^2
// = 0.125 at 0.25 and 1 - 2 * 0.25^2 = 0.875 at 0.75.
struct Midpoint {
  Ease ease;
  float t;
  // May lie outside 0 to 1, since the back and elastic curves overshoot.
  float expected;
};

// Values of the standard curves (back overshoot 1.70158, elastic period 0.3 / 0.45).
constexpr Midpoint kMidpoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InOutBack, 0.75f, 1.09968184f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::OutElastic, 0.1f, 1.25f},
    {Ease::InOutElastic, 0.25f, 0.01196944f},
    {Ease::InOutElastic, 0.75f, 0.98803056f},
};

TEST(EaseTest, KnownValuesInside) {
  for (const Midpoint& m : kMidpoints)
    EXPECT_NEAR(Evaluate(m.ease, m.t), m.expected, 1e-5f) << eng::EaseName(m.ease) << " at " << m.t;
}

// In(t) = 1 - Out(1 - t) and InOut is symmetric about (0.5, 0.5): catches a curve typed wrong
// at points the table above does not visit.
struct Family {
  Ease in, out, inOut;
};
constexpr Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
};

TEST(EaseTest, InMirrorsOutAndInOutIsSymmetric) {
  for (const Family& f : kFamilies) {
    // Visits about 0.05, 0.15 and so on up to 0.95. The step adds up rounding errors, so the
    // comparisons allow a tolerance.
    for (float t = 0.05f; t < 1; t += 0.1f) {
      // InQuad at 0.25 is 0.0625; OutQuad at 0.75 is 0.9375, and 1 - 0.9375 gives the same 0.0625.
      EXPECT_NEAR(Evaluate(f.in, t), 1 - Evaluate(f.out, 1 - t), 1e-5f)
          << eng::EaseName(f.in) << " at " << t;
      EXPECT_NEAR(Evaluate(f.inOut, t), 1 - Evaluate(f.inOut, 1 - t), 1e-5f)
          << eng::EaseName(f.inOut) << " at " << t;
    }
    // The loop steps over 0.5, where the two halves of the curve meet. Symmetry leaves one
    // possible value there, 0.5.
    EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-6f) << eng::EaseName(f.inOut);
  }
}

TEST(EaseTest, CustomEvaluatesAsLinearWithoutACurve) {
  EXPECT_FLOAT_EQ(Evaluate(Ease::Custom, 0.3f), 0.3f);
  // STREQ compares the characters; EQ on two C strings would compare their addresses.
  EXPECT_STREQ(eng::EaseName(Ease::InOutBounce), "InOutBounce");
}

}  // namespace

/*
 * Checks the easing curves as pure functions of progress, then the conversion between an ease and
 * its name. The sample points compare with a tolerance, while the two ends of every curve must be
 * exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

using namespace Engine;

TEST(Ease, SamplePoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The square root of one half is both sine and cosine of 45 degrees, which the sine eases reach
  // at half time.
  const float s = std::sqrt(0.5f);
  // In-out eases mirror their first half: InOutQuad gives 0.125 at 0.25 and 1 - 0.125 = 0.875 at
  // 0.75. The Back eases leave the range 0 to 1 on purpose.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - s},
      {Ease::OutSine, 0.5f, s},
      {Ease::InOutSine, 0.25f, (1.0f - s) / 2.0f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InBounce, 0.5f, 1.0f - 0.765625f},
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Eases::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Eases::Name(c.ease) << " at " << c.t;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  // Relies on InOutBounce being the last enumerator; an ease added after it would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_EQ(Eases::Evaluate(e, 0.0f), 0.0f) << Eases::Name(e);
    EXPECT_EQ(Eases::Evaluate(e, 1.0f), 1.0f) << Eases::Name(e);
    // Progress outside 0 to 1 is clamped.
    EXPECT_EQ(Eases::Evaluate(e, 1.5f), 1.0f) << Eases::Name(e);
    EXPECT_EQ(Eases::Evaluate(e, -0.5f), 0.0f) << Eases::Name(e);
  }
}

TEST(Ease, ParsesEveryNameIgnoringCaseAndRefusesUnknownOnes) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    std::string name = Eases::Name(e);
    EXPECT_EQ(Eases::Parse(name), e);
    // The cast matters because tolower is undefined for negative char values.
    for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(Eases::Parse(name), e) << name;
  }
  EXPECT_EQ(Eases::Parse("OutQuart"), std::nullopt);
  EXPECT_EQ(Eases::Parse(""), std::nullopt);
  EXPECT_EQ(Eases::DEFAULT, Ease::OutQuad);
}

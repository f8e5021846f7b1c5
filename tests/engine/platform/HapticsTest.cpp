// Haptic pulses: counted on every platform, handed to a replacement player when one is set,
// and harmless where the platform has no vibration (the desktop, Node for the web tests).
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"

namespace {

using Engine::HapticPulse;
using Engine::Haptics;

TEST(Haptics, PulsesAreCountedAndGoToThePlayerWhenOneIsSet) {
  Haptics::ResetPulseCount();
  Haptics::PulseMedium();  // the platform's own: nothing to feel here, and no failure
  EXPECT_EQ(Haptics::PulseCount(), 1);

  std::vector<HapticPulse> played;
  Haptics::SetPlayer([&](HapticPulse pulse) { played.push_back(pulse); });
  Haptics::PulseMedium();
  Haptics::PulseMedium();
  EXPECT_EQ(played, (std::vector<HapticPulse>{HapticPulse::MediumImpact, HapticPulse::MediumImpact}));
  EXPECT_EQ(Haptics::PulseCount(), 3);

  Haptics::SetPlayer({});
  Haptics::PulseMedium();
  EXPECT_EQ(played.size(), 2u) << "an empty player restores the platform's own";
  EXPECT_EQ(Haptics::PulseCount(), 4);
  Haptics::ResetPulseCount();
  EXPECT_EQ(Haptics::PulseCount(), 0);
}

}  // namespace

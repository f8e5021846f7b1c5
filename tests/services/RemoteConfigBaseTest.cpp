/*
 * Checks how option strings turn into bounded numbers and flags, and how a list of group names
 * turns into numbered user properties. The parsers are called on the class without an object. The
 * property calls go through a subclass that overrides the sending hook and keeps each batch for
 * comparison.
 */
#include "services/RemoteConfigBase.h"

#include <gtest/gtest.h>

namespace {

using Game::RemoteConfigBase;

class RecordingRemoteConfig : public RemoteConfigBase {
 public:
  std::vector<UserProperties> sent;

 protected:
  void SetUserProperty(const UserProperties& properties) override { sent.push_back(properties); }
};

TEST(RemoteConfigBaseTest, FloatOptionsAreParsedAndClamped) {
  // With bounds 0 to 2 and default 1, "-3" is clamped to 0 and "7" to 2, while "abc" gives the
  // default. Surrounding spaces and exponents are accepted.
  const std::pair<const char*, float> cases[] = {{"0.5", 0.5f}, {"-3", 0},  {"7", 2},          {"", 1},
                                                 {"abc", 1},    {"1,5", 1}, {" 1.25 ", 1.25f}, {"2e-1", 0.2f}};
  for (const auto& [option, expected] : cases)
    EXPECT_FLOAT_EQ(RemoteConfigBase::GetFloatFromOption(option, 0, 2, 1), expected) << option;
}

TEST(RemoteConfigBaseTest, IntOptionsAreParsedAndClamped) {
  // Clamping applies only to text that parses: "11" gives 10, but "99999999999" is too big for an
  // int and gives the default 5. "2.5" is not cut to 2.
  const std::pair<const char*, int> cases[] = {{"3", 3},   {"-4", 0}, {"11", 10},        {"", 5},
                                               {"2.5", 5}, {"x", 5},  {"99999999999", 5}};
  for (const auto& [option, expected] : cases)
    EXPECT_EQ(RemoteConfigBase::GetIntFromOption(option, 0, 10, 5), expected) << option;
}

TEST(RemoteConfigBaseTest, BoolOptions) {
  EXPECT_TRUE(RemoteConfigBase::GetBoolFromOption("on", false));
  EXPECT_FALSE(RemoteConfigBase::GetBoolFromOption("off", true));
  EXPECT_TRUE(RemoteConfigBase::GetBoolFromOption("On", true));
  EXPECT_FALSE(RemoteConfigBase::GetBoolFromOption("", false));
}

TEST(RemoteConfigBaseTest, UserPropertiesAreNumberedFromZero) {
  RecordingRemoteConfig config;
  // An empty name still takes a number, so positions in the list stay stable.
  config.SetUserProperties({"LevelBundle_A", ""});
  config.SetUserPropertiesNone();
  ASSERT_EQ(config.sent.size(), 2u);
  EXPECT_EQ(config.sent[0],
            (RemoteConfigBase::UserProperties{{"test_group_0", "LevelBundle_A"}, {"test_group_1", ""}}));
  EXPECT_EQ(config.sent[1], (RemoteConfigBase::UserProperties{{"test_group_none", "true"}}));
}

}  // namespace

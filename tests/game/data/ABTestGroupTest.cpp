/*
 * Checks how strings of the form Name_option become the values of an A/B test group, and how those
 * strings are stored. A group holds its strings by position, and InitializeValues turns them into
 * typed values; a string that yields no option leaves the default standing. Most tests build an
 * applied group from one index and one string with GroupWith, then compare getters with a table of
 * expected values. The ABTestExtension tests go a step further and split the unlock-level and zoom
 * strings into numbers. The order of properties ties it together, since a property's index is its
 * place in the list counted from 1.
 */
#include "game/data/ABTestGroup.h"

#include <gtest/gtest.h>

#include "game/data/ABTestExtension.h"
#include "game/data/AbTestDefault.h"
#include "game/data/DummyABTestGroup.h"
#include "tests/support/ABTestGroupFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Game::Data::AbTestDefault;
using Game::Data::ABTestExtension;
using Game::Data::ABTestGroup;

using ::Test::GroupWith;

// Shared by the tests of unassigned, empty, reloaded and dummy groups, so a new property needs its
// line here to be covered in those four cases.
void ExpectDefaults(const ABTestGroup& g) {
  EXPECT_EQ(g.LevelBundle(), AbTestDefault::LevelBundle);
  EXPECT_EQ(g.GunParameterPattern(), AbTestDefault::GunParameterPattern);
  EXPECT_FLOAT_EQ(g.GunBackMovePower(), AbTestDefault::GunBackMovePower);
  EXPECT_EQ(g.ZoomRange(), AbTestDefault::ZoomRange);
  EXPECT_FLOAT_EQ(g.Bounce(), AbTestDefault::Bounce);
  EXPECT_FLOAT_EQ(g.CameraSmoothTime(), AbTestDefault::CameraSmoothTime);
  EXPECT_EQ(g.GunUnlockLevels(), AbTestDefault::GunUnlockLevels);
  EXPECT_FLOAT_EQ(g.CameraZoomSpeed(), AbTestDefault::CameraZoomSpeed);
}

TEST(ABTestGroupTest, PropertiesAreTheEightInDeclarationOrder) {
  const auto& properties = ABTestGroup::abTestProperties();
  ASSERT_EQ(ABTestGroup::TestGroupCount(), 8);
  const char* names[] = {"LevelBundle", "GunParameterPattern", "GunBackMovePower", "ZoomRange",
                         "Bounce",      "CameraSmoothTime",    "GunUnlockLevels",  "CameraZoomSpeed"};
  // Positions count from 0 and indices from 1: properties[2] is GunBackMovePower with index 3.
  // Moving a property would make stored strings land on another one, because they are kept by
  // position.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(properties[static_cast<size_t>(i)].name, names[i]);
    EXPECT_EQ(properties[static_cast<size_t>(i)].attribute.Index(), i + 1);
    EXPECT_EQ(ABTestGroup::testGroupIndices().at(names[i]), i + 1);
  }
}

TEST(ABTestGroupTest, WithoutOptionsEveryPropertyKeepsItsDefault) {
  ABTestGroup unassigned;
  EXPECT_FALSE(unassigned.TestGroupAssigned());
  unassigned.InitializeValues();
  ExpectDefaults(unassigned);

  // Assigned but without options: eight strings are present, so the group counts as assigned, yet
  // the values match those of a group that has no strings.
  ABTestGroup empty;
  empty.AssignTestGroupValuesEmpty();
  EXPECT_TRUE(empty.TestGroupAssigned());
  EXPECT_EQ(empty.testGroupValues.size(), 8u);
  empty.InitializeValues();
  ExpectDefaults(empty);
}

TEST(ABTestGroupTest, AStringCarriesAnOptionOnlyForItsOwnPropertyAndIndex) {
  struct Case {
    int index;
    std::string value;
    float backMove;
    float bounce;
  };
  // Both getters are checked in every row, so an option that strays into the other property shows
  // up. The untouched values are 0.1 for the back move and 0.2 for the bounce.
  const Case cases[] = {
      {3, "GunBackMovePower_0.15", 0.15f, 0.2f},
      {3, "Bounce_0.5", 0.1f, 0.2f},              // another property's name in index 3
      {5, "GunBackMovePower_0.15", 0.1f, 0.2f},   // the right name in another index
      {3, "GunBackMovePower0.15", 0.1f, 0.2f},    // no underscore
      {3, "gunbackmovepower_0.15", 0.1f, 0.2f},   // names are case sensitive
      {3, "xGunBackMovePower_0.15", 0.1f, 0.2f},  // must start with the name
      {3, "GunBackMovePower_", 0.1f, 0.2f},       // empty option
      {3, "GunBackMovePower_0,15", 0.1f, 0.2f},   // the invariant form only
      {3, "GunBackMovePower_NaN", 0.1f, 0.2f},
      {3, "GunBackMovePower_2.5e-1", 0.25f, 0.2f},
      {5, "Bounce_0.5", 0.1f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + " in " + std::to_string(c.index));
    const ABTestGroup group = GroupWith(c.index, c.value);
    EXPECT_FLOAT_EQ(group.GunBackMovePower(), c.backMove);
    EXPECT_FLOAT_EQ(group.Bounce(), c.bounce);
  }
}

// The values that once stopped the game (a level that never ends, a camera that never brings
// the gun on screen) and the ends of each range: out of range is clamped, not a number keeps
// the default, and either says so in one line naming the property.
TEST(ABTestGroupTest, NumberOptionsOutsideTheirRangeAreClampedOrKeepTheDefaultWithOneLine) {
  struct Case {
    int index;
    std::string value;
    float expected;
    const char* logged;  // nullptr: nothing logged
  };
  // The largest float is about 3.4e38. So 1e38 is still a number and is clamped to 0.3, while 1e39
  // overflows and counts as not finite, which keeps the default 0.1. Both ends of a range belong
  // to it: 0.3 and 0 pass without a log line.
  const Case cases[] = {
      {3, "GunBackMovePower_100", 0.3f, "GunBackMovePower 100 is outside [0, 0.3]; 0.3 is used"},
      {3, "GunBackMovePower_1e10", 0.3f, "is outside"},
      {3, "GunBackMovePower_1e38", 0.3f, "is outside"},
      {3, "GunBackMovePower_-0.5", 0, "is outside"},
      {3, "GunBackMovePower_1e39", 0.1f, "GunBackMovePower \"1e39\" is not a finite number; 0.1 is kept"},
      {3, "GunBackMovePower_0.3", 0.3f, nullptr},
      {3, "GunBackMovePower_0", 0, nullptr},
      {5, "Bounce_1e10", 1, "Bounce 1e10 is outside [0, 1]; 1 is used"},
      {5, "Bounce_-3", 0, "is outside"},
      {6, "CameraSmoothTime_1e38", 0.5f, "CameraSmoothTime 1e38 is outside [0, 0.5]; 0.5 is used"},
      {6, "CameraSmoothTime_-1", 0, "is outside"},
      {8, "CameraZoomSpeed_-1", 0.5f, "CameraZoomSpeed -1 is outside [0.5, 100]; 0.5 is used"},
      {8, "CameraZoomSpeed_-3e38", 0.5f, "is outside"},
      {8, "CameraZoomSpeed_0", 0.5f, "is outside"},
      {8, "CameraZoomSpeed_1e38", 100, "is outside"},
      {8, "CameraZoomSpeed_abc", 2, "CameraZoomSpeed \"abc\" is not a finite number; 2 is kept"},
      {8, "CameraZoomSpeed_100", 100, nullptr},
  };
  // The default branch stands for index 8, so a row for a further index needs its own case or it
  // would be compared with the camera zoom speed.
  auto valueOf = [](const ABTestGroup& g, int index) {
    switch (index) {
      case 3: return g.GunBackMovePower();
      case 5: return g.Bounce();
      case 6: return g.CameraSmoothTime();
      default: return g.CameraZoomSpeed();
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ::Test::LogCapture log;
    // The log capture has to exist before this line, because the warning is written while the
    // group's options are applied.
    const ABTestGroup group = GroupWith(c.index, c.value);
    EXPECT_FLOAT_EQ(valueOf(group, c.index), c.expected);
    // Counts all captured warnings, so a second one from another property would fail the row too.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), c.logged ? 1 : 0);
    if (c.logged) EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST(ABTestGroupTest, OptionsByPropertyType) {
  // Whole numbers are not clamped or rounded here: text, 2.5 and a value beyond 32 bits each keep
  // the default 1.
  EXPECT_EQ(GroupWith(2, "GunParameterPattern_x").GunParameterPattern(), 1);
  EXPECT_EQ(GroupWith(2, "GunParameterPattern_6").GunParameterPattern(), 6);
  EXPECT_EQ(GroupWith(2, "GunParameterPattern_2.5").GunParameterPattern(), 1);
  EXPECT_EQ(GroupWith(2, "GunParameterPattern_99999999999").GunParameterPattern(), 1);
  EXPECT_EQ(GroupWith(1, "LevelBundle_Main").LevelBundle(), "Main");
  EXPECT_EQ(GroupWith(1, "LevelBundle_").LevelBundle(), "013-012LessEnemy");
  EXPECT_EQ(GroupWith(7, "GunUnlockLevels_2-4-8").GunUnlockLevels(), "2-4-8");
  EXPECT_FLOAT_EQ(GroupWith(8, "CameraZoomSpeed_3").CameraZoomSpeed(), 3);

  // ApplyOption is called directly because the eight properties hold text and numbers, no flag or
  // enum. The flag carries over between calls, so "off" comes after "on" to show a real change
  // from true to false.
  bool flag = false;
  ABTestGroup::ApplyOption(flag, "on");
  EXPECT_TRUE(flag);
  ABTestGroup::ApplyOption(flag, "yes");
  EXPECT_TRUE(flag);
  ABTestGroup::ApplyOption(flag, "off");
  EXPECT_FALSE(flag);
  enum class Mode : std::int32_t { A = 0, B = 1, C = 2 };
  Mode mode = Mode::A;
  ABTestGroup::ApplyOption(mode, "2");
  EXPECT_EQ(mode, Mode::C);
  ABTestGroup::ApplyOption(mode, "C");
  EXPECT_EQ(mode, Mode::C);
}

TEST(ABTestGroupTest, ApplyingAGroupTwiceGivesTheSameValues) {
  ABTestGroup group;
  // Strings fill indices 1 to 4 in order; the empty third one holds the place of GunBackMovePower
  // so that the zoom string lands on index 4.
  group.AssignTestGroupValues({"LevelBundle_B", "GunParameterPattern_3", "", "ZoomRange_2,-8"});
  group.InitializeValues();
  group.InitializeValues();
  EXPECT_EQ(group.LevelBundle(), "B");
  EXPECT_EQ(group.GunParameterPattern(), 3);
  EXPECT_EQ(group.ZoomRange(), "2,-8");
  EXPECT_FLOAT_EQ(group.Bounce(), 0.2f);  // fewer strings than properties: the rest keep theirs
}

TEST(ABTestGroupTest, GetTestGroupValueBounds) {
  ABTestGroup group;
  EXPECT_FALSE(group.GetTestGroupValue(1).has_value());
  // With two strings the valid indices are 1 and 2. Index 3 belongs to a property but has no
  // string, so it gives nothing, as index 0 does.
  group.AssignTestGroupValues({"a", "b"});
  EXPECT_FALSE(group.GetTestGroupValue(0).has_value());
  EXPECT_EQ(group.GetTestGroupValue(1), "a");
  EXPECT_EQ(group.GetTestGroupValue(2), "b");
  EXPECT_FALSE(group.GetTestGroupValue(3).has_value());
}

TEST(ABTestGroupTest, StoredMembersRoundTrip) {
  ABTestGroup group;
  group.version = "0.1.0";
  group.AssignTestGroupValues({"LevelBundle_A", "", "", "", "", "", "", ""});
  // The exact text also fixes the order of the keys, which ordered_json writes as they were
  // inserted.
  EXPECT_EQ(group.ToJson().dump(), R"({"version":"0.1.0","testGroupValues":["LevelBundle_A","","","","","","",""]})");

  // Reading restores the strings without applying them: LevelBundle_A has no effect on the values
  // until InitializeValues is called.
  auto back = ABTestGroup::FromJson(group.ToJson());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->version, "0.1.0");
  EXPECT_EQ(back->testGroupValues, group.testGroupValues);
  ExpectDefaults(*back);  // the tunable values are not stored

  // A null becomes an empty string instead of being dropped, which keeps "x" at index 2. A missing
  // version reads as empty text.
  auto withNull = ABTestGroup::FromJson(nlohmann::ordered_json::parse(R"({"testGroupValues":[null,"x"]})"));
  ASSERT_TRUE(withNull.has_value());
  EXPECT_EQ(withNull->testGroupValues, (std::vector<std::string>{"", "x"}));
  EXPECT_EQ(withNull->version, "");

  std::string error;
  // One element of the wrong type refuses the whole group, and the error text is filled in. The
  // error argument may be left out, as in the check of a top-level array below.
  EXPECT_FALSE(ABTestGroup::FromJson(nlohmann::ordered_json::parse(R"({"testGroupValues":[1]})"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ABTestGroup::FromJson(nlohmann::ordered_json::parse(R"([])")));
}

TEST(ABTestExtensionTest, UnlockLevels) {
  // The first level is 1 in each row, and the option's parts fill the other three by position,
  // with 5, 10 and 20 standing in for parts that are missing or unreadable. So 3-6 gives 1, 3, 6,
  // 20, and 4--12 has an empty middle part that becomes 10. Parts after the third are ignored, and
  // the levels are not sorted.
  const std::pair<std::string, std::vector<int>> cases[] = {
      {"", {1, 5, 10, 20}},
      {"GunUnlockLevels_5-10-20", {1, 5, 10, 20}},
      {"GunUnlockLevels_3-6", {1, 3, 6, 20}},
      {"GunUnlockLevels_a-7-9", {1, 5, 7, 9}},
      {"GunUnlockLevels_2-3-4-5-6", {1, 2, 3, 4}},
      {"GunUnlockLevels_4--12", {1, 4, 10, 12}},
      {"GunUnlockLevels_0-2147483647-3", {1, 1, 2147483647, 3}},  // below level 1: clamped to it
  };
  for (const auto& [value, levels] : cases) {
    SCOPED_TRACE(value);
    const auto got = ABTestExtension::GetUnlockLevels(GroupWith(7, value));
    EXPECT_EQ(std::vector<int>(got.begin(), got.end()), levels);
  }
}

TEST(ABTestExtensionTest, ZoomRange) {
  // A missing or unreadable second part becomes -15, not the -5 of the group's default string; an
  // unreadable first part becomes 0. Each part is clamped to [-40, 10] on its own and the two are
  // not swapped, so the last row ends with x below y.
  const std::pair<std::string, Engine::Vector2> cases[] = {
      {"", {0, -5}},  // the group's default "0,-5"
      {"ZoomRange_2,-8", {2, -8}},
      {"ZoomRange_x,-8", {0, -8}},
      {"ZoomRange_3", {3, -15}},
      {"ZoomRange_3,y", {3, -15}},
      {"ZoomRange_1,2,3", {1, 2}},
      {"ZoomRange_100,-1000", {10, -40}},  // clamped to where the gun stays on screen
      {"ZoomRange_-2147483648,2147483647", {-40, 10}},
  };
  for (const auto& [value, range] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(ABTestExtension::GetZoomRange(GroupWith(4, value)), range);
  }
}

TEST(ABTestExtensionTest, TextListsEveryPropertyInOrder) {
  // Compares the whole text, so the line order, the final line break and the short number form
  // (0.15, and 0 without decimals) are all fixed.
  EXPECT_EQ(ABTestExtension::GetABTestText(GroupWith(3, "GunBackMovePower_0.15")),
            "LevelBundle : 013-012LessEnemy\n"
            "GunParameterPattern : 1\n"
            "GunBackMovePower : 0.15\n"
            "ZoomRange : 0,-5\n"
            "Bounce : 0.2\n"
            "CameraSmoothTime : 0\n"
            "GunUnlockLevels : 5-10-20\n"
            "CameraZoomSpeed : 2\n");
}

TEST(DummyABTestGroupTest, LogsAndKeepsItsTables) {
  ::Test::LogCapture log;
  // Constructing the group writes the log line, so the capture is declared first. The defaults
  // hold without a call to InitializeValues.
  Game::Data::DummyABTestGroup group;
  EXPECT_TRUE(log.Contains("Dummy AB TEST Group Initialized"));
  ExpectDefaults(group);
  EXPECT_EQ(Game::Data::DummyABTestGroup::TestGroupIds()[0], "VM_TG_1");
  EXPECT_EQ(Game::Data::DummyABTestGroup::TestGroupIds()[7], "VM_TG_8");
  const auto& indices = Game::Data::DummyABTestGroup::PropertyIndices();
  ASSERT_EQ(indices.size(), 8u);
  // Position 6 holds index 7, the same count from 1 that ABTestGroup uses.
  EXPECT_EQ(indices[6], (std::pair<std::string, int>("GunUnlockLevels", 7)));
}

}  // namespace

// The clouds' settings: the project's file, a missing one, bad keys, and a save read back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "kit/clouds/CloudSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceRoot.h"
#include "tests/support/TempFolder.h"

namespace {

using Tavrel::Clouds::CloudSettings;

// This reads the project's own file, as no other resource root is set. Only the order of the
// ranges and a count above zero are checked, so the look of the sky can be tuned without touching
// the test.
TEST(CloudSettingsTest, TheProjectsFileIsReadWithoutAnError) {
  ::Test::LogCapture log;
  const CloudSettings s = CloudSettings::Load();
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
  EXPECT_GT(s.count, 0);
  EXPECT_LE(s.sizeMin, s.sizeMax);
  EXPECT_LE(s.heightMin, s.heightMax);
}

TEST(CloudSettingsTest, BadKeysAreLoggedAndKeepTheirDefaultsAndRangesNeverTurnOver) {
  const CloudSettings d;
  struct Case {
    const char* json;
    int errors;
    CloudSettings expected;
  };
  // Builds an expected result from the defaults plus the named changes. As whole settings are
  // compared, a bad key that disturbs any other value fails as well.
  auto with = [&](auto change) {
    CloudSettings s = d;
    change(s);
    return s;
  };
  // A count of 2.5 is refused, not rounded, and two bad keys give two errors. A colour takes three
  // numbers and gets an alpha of 1. A range that is upside down is no error: the lower bound wins,
  // so sizeMin 40 with sizeMax 20 gives 40 for both.
  const Case cases[] = {
      {R"({})", 0, d},
      {R"({"count": 12, "opacity": 0.5})", 0, with([](CloudSettings& s) {
         s.count = 12;
         s.opacity = 0.5f;
       })},
      {R"({"count": 2.5})", 1, d},
      {R"({"count": -1})", 1, d},
      {R"({"count": 41})", 1, d},
      {R"({"opacity": 1.5, "speed": "fast"})", 2, d},
      {R"({"color": [1, 0.5]})", 1, d},
      {R"({"color": [1, 0.5, 2]})", 1, d},
      {R"({"color": [1, 0.5, 0]})", 0, with([](CloudSettings& s) {
         s.color = {1, 0.5f, 0, 1};
       })},
      {R"({"sizeMin": 40, "sizeMax": 20})", 0, with([](CloudSettings& s) { s.sizeMin = s.sizeMax = 40; })},
      {R"({"heightMin": 9, "heightMax": 4})", 0, with([](CloudSettings& s) { s.heightMin = s.heightMax = 9; })},
      {R"({"seed": -3})", 1, d},
      {R"([1, 2])", 1, d},
  };
  for (const Case& c : cases) {
    ::Test::LogCapture log;
    const CloudSettings s = CloudSettings::FromJson(nlohmann::ordered_json::parse(c.json), "Clouds.json");
    EXPECT_EQ(log.Count(Engine::LogType::Error), c.errors) << c.json;
    if (c.errors) EXPECT_TRUE(log.Contains("Clouds.json")) << c.json;
    EXPECT_EQ(s, c.expected) << c.json;
  }
}

TEST(CloudSettingsTest, ASaveIsReadBackAndAMissingFileIsTheDefaults) {
  ::Test::TempFolder folder;
  ::Test::ResourceRoot root(folder.Path());
  ::Test::LogCapture log;
  EXPECT_EQ(CloudSettings::Load(), CloudSettings{});
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);

  CloudSettings s;
  s.count = 11;
  // The fractions used here are exact in binary, so they can come back from the text unchanged and
  // the settings can be compared with ==.
  s.sizeMin = 8.25f;
  s.sizeMax = 40;
  s.speed = 0.5f;
  s.heightMin = -1;
  s.heightMax = 20;
  s.color = {0.5f, 0.75f, 1, 1};
  s.opacity = 0.25f;
  s.seed = 1234;
  std::string path;
  // Nothing here has made the Settings folder, so Save has to create it along with the file.
  ASSERT_TRUE(s.Save(&path));
  EXPECT_EQ(path, folder.File("Settings/Clouds.json"));
  EXPECT_EQ(CloudSettings::Load(), s);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST(CloudSettingsTest, ASaveThatCannotBeWrittenIsLoggedAndFalse) {
  ::Test::TempFolder folder;
  // A plain file takes the name of the folder, so the save fails on any system, whatever rights
  // the tests run with.
  folder.Write("Settings", "a file where the folder should be");
  ::Test::ResourceRoot root(folder.Path());
  ::Test::LogCapture log;
  EXPECT_FALSE(CloudSettings{}.Save());
  EXPECT_TRUE(log.Contains("Settings/Clouds"));
}

}  // namespace

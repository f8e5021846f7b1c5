// The hand cursor's settings: read from the resource, missing, and malformed key by key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "kit/capture/HandCursorSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceRoot.h"
#include "tests/support/TempFolder.h"

namespace {

using Tavrel::Capture::HandCursorSettings;

// No ResourceRoot is set up here, so Load reads the settings the project itself ships. The size is
// only held against MIN_SIZE, so it can be retuned freely, while switching the cursor on or naming
// another picture makes this test fail.
TEST(HandCursorSettingsTest, TheProjectsSettingKeepsTheCursorOffWithTheDrawnHand) {
  ::Test::LogCapture log;
  const HandCursorSettings s = HandCursorSettings::Load();
  EXPECT_FALSE(s.handCursor);
  EXPECT_EQ(s.picture, HandCursorSettings::DRAWN_HAND);
  EXPECT_GE(s.size, HandCursorSettings::MIN_SIZE);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

// One log capture spans all three loads. The error count is still zero after the second, so the
// message found at the end can only come from the malformed file. Load has to read the file anew
// on each call: a result kept from the first load would fail the second.
TEST(HandCursorSettingsTest, AFileIsReadAndAMissingOneIsTheDefaultsWithoutAnError) {
  ::Test::TempFolder folder;
  ::Test::ResourceRoot root(folder.Path());
  ::Test::LogCapture log;
  const HandCursorSettings missing = HandCursorSettings::Load();
  EXPECT_FALSE(missing.handCursor);
  EXPECT_EQ(missing.size, HandCursorSettings{}.size);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);

  folder.Write("Settings/Capture.json",
               R"({"handCursor": true, "picture": "Pictures/Glove", "size": 300, "offset": [12, -8.5]})");
  const HandCursorSettings read = HandCursorSettings::Load();
  EXPECT_TRUE(read.handCursor);
  EXPECT_EQ(read.picture, "Pictures/Glove");
  EXPECT_EQ(read.size, 300);
  // 12 and -8.5 are exact in binary, so the offset can be compared without a tolerance.
  EXPECT_EQ(read.offset, Engine::Vector2(12, -8.5f));
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);

  // Not JSON at all: an error naming the file, and the cursor stays off.
  folder.Write("Settings/Capture.json", R"({"handCursor": true,)");
  // The text breaks off after a complete "handCursor": true. Nothing from the readable part may be
  // applied.
  EXPECT_FALSE(HandCursorSettings::Load().handCursor);
  EXPECT_TRUE(log.Contains("Settings/Capture"));
}

TEST(HandCursorSettingsTest, ABadValueIsLoggedAndKeepsItsDefaultWhileTheOthersApply) {
  struct Case {
    const char* json;
    const char* badKey;  // nullptr: none
  };
  // Each bad key travels with a good one, so a loader that gives up at the first error is caught
  // too. The last case holds a key the loader doesn't know, which is passed over without an error.
  const std::vector<Case> cases = {
      {R"({"handCursor": "yes", "size": 200})", "handCursor"},
      {R"({"handCursor": 1, "size": 200})", "handCursor"},
      {R"({"picture": "", "size": 200})", "picture"},
      {R"({"picture": "../secret", "size": 200})", "picture"},
      {R"({"picture": 7, "size": 200})", "picture"},
      {R"({"size": 0, "offset": [1, 2]})", "size"},
      {R"({"size": 1e9, "offset": [1, 2]})", "size"},
      {R"({"size": "big", "offset": [1, 2]})", "size"},
      {R"({"size": 200, "offset": [1]})", "offset"},
      {R"({"size": 200, "offset": [1, "2"]})", "offset"},
      {R"({"size": 200, "offset": [1, 99999]})", "offset"},
      {R"({"size": 200, "offset": {"x": 1}})", "offset"},
      {R"({"size": 200, "unknown": 3})", nullptr},
  };
  const HandCursorSettings defaults;
  for (const Case& c : cases) {
    ::Test::LogCapture log;
    // The second argument is the name that the error messages start with, as the check on the log
    // expects.
    const HandCursorSettings s = HandCursorSettings::FromJson(nlohmann::ordered_json::parse(c.json), "Capture.json");
    const std::string key = c.badKey ? c.badKey : "";
    EXPECT_EQ(log.Count(Engine::LogType::Error), c.badKey ? 1 : 0) << c.json;
    if (c.badKey) EXPECT_TRUE(log.Contains("Capture.json: \"" + key + "\"")) << c.json;
    // This holds for every case: "yes" and 1 are refused rather than converted to true, and the
    // other cases leave the key out.
    EXPECT_FALSE(s.handCursor) << c.json;
    if (key == "picture") EXPECT_EQ(s.picture, defaults.picture) << c.json;
    // The size cases carry a good offset, the others a good size. For {"size": 200, "offset": [1]}
    // the size must be 200 and the offset the default.
    if (key == "size") {
      EXPECT_EQ(s.size, defaults.size) << c.json;
      EXPECT_EQ(s.offset, Engine::Vector2(1, 2)) << c.json;  // the good key still applies
    } else {
      EXPECT_EQ(s.size, 200) << c.json;
    }
    if (key == "offset") EXPECT_EQ(s.offset, defaults.offset) << c.json;
  }
}

TEST(HandCursorSettingsTest, ADocumentThatIsNoObjectIsTheDefaults) {
  // All four texts are valid JSON, so parse succeeds and the refusal comes from FromJson. Even
  // null counts as an error, unlike a missing file.
  for (const char* json : {"[true]", "true", "\"handCursor\"", "null"}) {
    ::Test::LogCapture log;
    const HandCursorSettings s = HandCursorSettings::FromJson(nlohmann::ordered_json::parse(json), "Capture.json");
    EXPECT_FALSE(s.handCursor) << json;
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1) << json;
  }
}

}  // namespace

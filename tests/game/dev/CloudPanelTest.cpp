// The cloud tuning panel: it opens only on a scene with clouds, each row sets its setting within
// its range and applies it at once, ranges never turn over, and SAVE writes what the release
// build reads.
#include <gtest/gtest.h>

#if !VELMORANT_RELEASE
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/dev/CloudPanel.h"
#include "kit/clouds/CloudField.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceRoot.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Game::Dev::CloudPanel;
using Tavrel::Clouds::CloudSettings;

// Builds the panel by hand as a scene would hold it, but without clouds; tests that need a cloud
// field add it themselves.
class CloudPanelTest : public ::testing::Test {
 protected:
  CloudPanelTest() {
    auto& canvas = world->CreateGameObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    // Kept inactive until its fields are filled, so the panel wakes with its root, sliders and
    // texts in place.
    holder = &world->CreateInactiveGameObject("CloudPanel", &canvas.transform());
    panel = &holder->AddComponent<CloudPanel>();
    auto& root = world->CreateGameObject("Panel", &holder->transform());
    panel->root = &root;
    // The slider and text arrays are indexed by row number, the same number that Set, Get and ROWS
    // take.
    for (int i = 0; i < CloudPanel::ROW_COUNT; ++i) {
      auto& track = world->CreateGameObject("Slider", &root.transform());
      auto& fill = world->CreateGameObject("Fill", &track.transform());
      auto& slider = track.AddComponent<Engine::Slider>();
      slider.SetFillRect(&Engine::RectTransform::Of(fill));
      panel->sliders[static_cast<size_t>(i)] = &slider;
      panel->values[static_cast<size_t>(i)] =
          &world->CreateGameObject("Value", &root.transform()).AddComponent<Engine::Text>();
    }
    panel->status = &world->CreateGameObject("Status", &root.transform()).AddComponent<Engine::Text>();
    holder->SetActive(true);
  }
  // Starts the field on the default settings, so a test knows the values before its first change.
  Tavrel::Clouds::CloudField& AddClouds() {
    auto& field = world->CreateGameObject("Clouds").AddComponent<Tavrel::Clouds::CloudField>();
    field.Apply(CloudSettings{});
    return field;
  }
  ::Test::TestWorld world;
  // Plain pointers to objects that the world creates; they are valid as long as the world is.
  Engine::GameObject* holder = nullptr;
  CloudPanel* panel = nullptr;
};

TEST_F(CloudPanelTest, ItOpensOnlyOnASceneWithClouds) {
  EXPECT_FALSE(panel->IsOpen());
  // Without clouds Open refuses by its return value and leaves the panel closed. The clouds are
  // added after the panel woke, so the second call shows that they are looked for on opening.
  EXPECT_FALSE(panel->Open());
  EXPECT_FALSE(panel->IsOpen());
  AddClouds();
  EXPECT_TRUE(panel->Open());
  EXPECT_TRUE(panel->IsOpen());
  // Opening fills the texts from the settings; row 0 is the cloud count, shown as a whole number.
  EXPECT_EQ(panel->values[0]->GetText(), std::to_string(CloudSettings{}.count));
  panel->Close();
  EXPECT_FALSE(panel->IsOpen());
}

TEST_F(CloudPanelTest, EachRowSetsItsSettingWithinItsRangeAndTheCloudsTakeItAtOnce) {
  auto& clouds = AddClouds();
  ASSERT_TRUE(panel->Open());
  // Row 0 holds whole numbers from 0 to 20: 7.6 is rounded to 8, 99 stops at 20 and -3 at 0. In
  // row 9, 1.7 stops at 1.
  struct Case {
    int row;
    float set;
    float value;
  } cases[] = {
      {0, 7.6f, 8}, {0, 99, 20}, {0, -3, 0}, {3, 2.5f, 2.5f}, {9, 1.7f, 1}, {6, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    panel->Set(c.row, c.set);
    EXPECT_FLOAT_EQ(panel->Get(c.row), c.value) << c.row << " " << c.set;
    const auto& row = CloudPanel::ROWS[static_cast<size_t>(c.row)];
    // A slider holds the place within the range, not the value: a count of 8 between 0 and 20
    // stands at 0.4.
    EXPECT_NEAR(panel->sliders[static_cast<size_t>(c.row)]->Value(), (c.value - row.min) / (row.max - row.min), 1e-5f);
  }
  // The last of the three values set on row 0 was -3, hence 0.
  EXPECT_EQ(clouds.Settings().count, 0);
  EXPECT_FLOAT_EQ(clouds.Settings().speed, 2.5f);
  EXPECT_FLOAT_EQ(clouds.Settings().opacity, 1);
  EXPECT_FLOAT_EQ(clouds.Settings().color.r, 0.25f);

  // A drag reports a fraction of the slider's range.
  panel->sliders[3]->onValueChanged(0.5f);
  // Halfway is min + 0.5 * (max - min), which equals half the sum of both ends.
  EXPECT_FLOAT_EQ(clouds.Settings().speed, 0.5f * (CloudPanel::ROWS[3].min + CloudPanel::ROWS[3].max));

  // The smallest size above the largest carries it along, and the band's top below its bottom.
  panel->Set(2, 20);
  // The largest size is 20 at this point and follows to 50, so the range keeps its order.
  panel->Set(1, 50);
  EXPECT_FLOAT_EQ(clouds.Settings().sizeMax, 50);
  panel->Set(4, 10);
  // Here the bottom, set to 10 just before, follows the top down to -1: the value set last wins
  // and the other one gives way.
  panel->Set(5, -1);
  EXPECT_FLOAT_EQ(clouds.Settings().heightMin, -1);
  EXPECT_FLOAT_EQ(clouds.Settings().heightMax, -1);
}

TEST_F(CloudPanelTest, SaveWritesTheSettingThatTheGameReadsAtStart) {
  ::Test::TempFolder folder;
  // Held by pointer so that the root can be swapped for another one halfway through the test.
  auto root = std::make_unique<::Test::ResourceRoot>(folder.Path());
  AddClouds();
  ASSERT_TRUE(panel->Open());
  panel->Set(0, 12);
  panel->Set(9, 0.5f);
  ::Test::LogCapture log;
  EXPECT_TRUE(panel->Save());
  EXPECT_TRUE(log.Contains("Settings/Clouds: {\"count\":12,")) << "the values to copy from a browser's console";
  // Reads the file back through the game's own loader, so the writing and the reading side have to
  // agree on it.
  const CloudSettings read = CloudSettings::Load();
  EXPECT_EQ(read.count, 12);
  EXPECT_FLOAT_EQ(read.opacity, 0.5f);
  EXPECT_NE(panel->status->GetText().find("Saved to"), std::string::npos);
  EXPECT_NE(panel->status->GetText().find("Settings/Clouds.json"), std::string::npos);

  ::Test::TempFolder blocked;
  // A plain file under this name keeps the folder of the settings from being created, so the save
  // has to fail.
  blocked.Write("Settings", "a file where the folder should be");
  root.reset();  // the build's assets are never written
  // Built only after the reset above: assigning directly would construct the new root while the
  // old one was still alive.
  root = std::make_unique<::Test::ResourceRoot>(blocked.Path());
  // A failure shows in the return value and in the status text; it does not throw.
  EXPECT_FALSE(panel->Save());
  EXPECT_NE(panel->status->GetText().find("Cannot save"), std::string::npos);
}

}  // namespace
#endif

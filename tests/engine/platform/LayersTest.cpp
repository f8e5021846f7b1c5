/*
 * Checks the two-way table between layer numbers 0 to 31 and their names, and the bit masks built
 * from those names. The table is static and shared, so the fixture puts it back to the engine's
 * own names around each test. Tests then fill it from inline JSON or from the project's settings
 * resource and look entries up in both directions. A failed lookup gives -1 or an empty name, and
 * a rejected load must leave the earlier names in force.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/LayerMask.h"
#include "engine/platform/Layers.h"
#include "engine/resources/LayerSettings.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::LayerMask;
using Engine::Layers;

class LayersTest : public ::testing::Test {
 protected:
  void SetUp() override { Layers::Reset(); }
  void TearDown() override { Layers::Reset(); }
};

struct Named {
  int layer;
  const char* name;
};
// The engine's own layers, named without any settings.
const Named ENGINE[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
// The project's layers (assets/Settings/Layers.json): the engine's and the game's.
const Named PROJECT[] = {{0, "Default"},
                         {1, "TransparentFX"},
                         {2, "Ignore Raycast"},
                         {4, "Water"},
                         {5, "UI"},
                         {8, "Player"},
                         {9, "Bullet"},
                         {10, "Things"},
                         {11, "FinishBox"},
                         {12, "Person"},
                         {13, "Attack"},
                         {14, "PlayerHead"},
                         {15, "LevelCrossSectionArea"}};
// A project's settings as the tests below use them.
const char* SETTINGS = R"({"layers": {"0": "Default", "2": "Ignore Raycast", "5": "UI", "8": "Player", "9": "Bullet",
                                       "12": "Person", "15": "LevelCrossSectionArea"}})";

TEST_F(LayersTest, TheEngineNamesOnlyItsOwnLayers) {
  for (const Named& n : ENGINE) {
    EXPECT_EQ(Layers::NameToLayer(n.name), n.layer) << n.name;
    EXPECT_EQ(Layers::LayerToName(n.layer), n.name);
  }
  EXPECT_EQ(Layers::NameToLayer("Player"), -1) << "the game's names come from its settings alone";
  EXPECT_EQ(Layers::LayerToName(8), "");
}

TEST_F(LayersTest, TheProjectsLayerAssetNamesTheLayersTheGameUses) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web test programs carry no assets folder";
#endif
  // Read from the repository's assets folder, the default resource root of test builds.
  Engine::Resources::SetRoot(Engine::Resources::DefaultRoot());
  ::Test::LogCapture log;
  ASSERT_TRUE(Engine::Resources::Exists(Engine::LayerSettings::RESOURCE));
  ASSERT_TRUE(Engine::LayerSettings::Load());
  for (const Named& n : PROJECT) {
    EXPECT_EQ(Layers::NameToLayer(n.name), n.layer) << n.name;
    EXPECT_EQ(Layers::LayerToName(n.layer), n.name);
  }
  EXPECT_EQ(Layers::LayerToName(3), "");
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST_F(LayersTest, UnknownNamesAndNumbers) {
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
  EXPECT_EQ(Layers::NameToLayer("player"), -1) << "names are case-sensitive";
  EXPECT_EQ(Layers::LayerToName(-1), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
}

TEST_F(LayersTest, MasksByName) {
  ASSERT_TRUE(Layers::Load(nlohmann::ordered_json::parse(SETTINGS)));
  EXPECT_EQ(LayerMask::GetMask("Player", "Bullet"), (1u << 8) | (1u << 9));
  EXPECT_EQ(LayerMask::GetMask("Default"), 1u);
  EXPECT_EQ(LayerMask::GetMask("LevelCrossSectionArea"), 1u << 15);
  ::Test::LogCapture log;
  // The unknown name adds no bit and logs one warning, so the mask is that of Person alone, 1 <<
  // 12 = 4096.
  EXPECT_EQ(LayerMask::GetMask("Person", "Missing"), 1u << 12);
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
  // The default raycast mask is every layer but number 2: its bit, 1 << 2 = 4, is absent here, and
  // adding it on the next line gives the full mask.
  EXPECT_EQ(Layers::DEFAULT_RAYCAST_LAYERS & LayerMask::Bit(Layers::IGNORE_RAYCAST_LAYER), 0u);
  EXPECT_EQ(Layers::DEFAULT_RAYCAST_LAYERS | LayerMask::Bit(2), Layers::ALL_LAYERS);
  EXPECT_TRUE(LayerMask::Contains(LayerMask::GetMask("UI"), 5));
  // A mask has bits for layers 0 to 31, and shifting a 32-bit value by 32 is undefined in C++, so
  // layer 32 must be answered without such a shift.
  EXPECT_FALSE(LayerMask::Contains(Layers::ALL_LAYERS, 32));
}

TEST_F(LayersTest, NamesFromSettingsReplaceTheBuiltInOnes) {
  ASSERT_TRUE(Layers::Load(nlohmann::ordered_json::parse(R"({"layers": {"0": "Default", "31": "Top", "3": "Fog"}})")));
  EXPECT_EQ(Layers::NameToLayer("Top"), 31);
  EXPECT_EQ(Layers::NameToLayer("Fog"), 3);
  // A load replaces the whole table instead of merging into it, so UI, absent from the new
  // settings, is gone until the reset.
  EXPECT_EQ(Layers::NameToLayer("UI"), -1);
  Layers::Reset();
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Layers::NameToLayer("Top"), -1);
}

TEST_F(LayersTest, MalformedSettingsAreLoggedAndChangeNothing) {
  // In order: a root that is no object, no layers entry, layers as an array, numbers just outside
  // 0 to 31, a key that is not wholly a number, a name that is not a string, and one name on two
  // layers.
  for (const char* text : {R"([])", R"({"names": {}})", R"({"layers": ["Default"]})", R"({"layers": {"32": "Out"}})",
                           R"({"layers": {"-1": "Out"}})", R"({"layers": {"1x": "Bad"}})", R"({"layers": {"3": 5}})",
                           R"({"layers": {"3": "Twin", "6": "Twin"}})"}) {
    // Good names go in before each bad text, so that Player still being 8 afterwards shows the
    // rejected load did not clear them.
    ASSERT_TRUE(Layers::Load(nlohmann::ordered_json::parse(SETTINGS)));
    ::Test::LogCapture log;
    EXPECT_FALSE(Layers::Load(nlohmann::ordered_json::parse(text))) << text;
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1) << text;
    EXPECT_EQ(Layers::NameToLayer("Player"), 8) << text;
  }
}

}  // namespace

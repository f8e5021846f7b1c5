/*
 * Checks how physics settings text becomes a layer collision matrix and a gravity vector, and how
 * a physics world takes them over. The first tests call the parser directly, while the later ones
 * build a test world and compare what its physics system holds with the parser's result. A load
 * that fails logs a warning and puts the defaults in place. The resource root outlives a single
 * test, so the test that redirects it restores it afterwards.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace Engine {
namespace {

TEST(LayerCollisionMatrixTest, ParsesIgnoredPairsSymmetricallyAndGravity) {
  std::string error;
  const auto s = LayerCollisionMatrix::Parse(
      R"({"gravity": [0, -20, 1], "ignoredLayerPairs": [[8, 9], [9, 9], [0, 31]]})", &error);
  ASSERT_TRUE(s) << error;
  EXPECT_FALSE(s->matrix.Collides(8, 9));
  EXPECT_FALSE(s->matrix.Collides(9, 8));
  EXPECT_FALSE(s->matrix.Collides(9, 9));
  EXPECT_FALSE(s->matrix.Collides(31, 0));
  EXPECT_TRUE(s->matrix.Collides(8, 8));
  EXPECT_TRUE(s->matrix.Collides(0, 9));
  // Pair [8, 9] clears bit 8 in the mask of layer 9 and pair [9, 9] clears bit 9, while the other
  // 30 bits stay set.
  EXPECT_EQ(s->matrix.Mask(9), ~((1u << 8) | (1u << 9)));
  EXPECT_EQ(s->gravity, Vector3(0, -20, 1));
  // Both keys are optional: an empty object parses and yields the default matrix and default
  // gravity.
  const auto empty = LayerCollisionMatrix::Parse("{}", &error);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->matrix, LayerCollisionMatrix());
  EXPECT_EQ(empty->gravity, Vector3(0, -9.81f, 0));
}

TEST(LayerCollisionMatrixTest, RejectsBadDocuments) {
  // Layers run from 0 to 31, so 32 and -1 sit just outside either end. The other entries have the
  // wrong JSON type or the wrong number of elements.
  const char* bad[] = {
      "not json",
      "[]",
      R"({"gravity": [0, -9.81]})",
      R"({"gravity": "down"})",
      R"({"ignoredLayerPairs": [[8]]})",
      R"({"ignoredLayerPairs": [[8, 32]]})",
      R"({"ignoredLayerPairs": [[-1, 2]]})",
      R"({"ignoredLayerPairs": [["8", 9]]})",
      R"({"ignoredLayerPairs": {"8": 9}})",
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(LayerCollisionMatrix::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(PhysicsSettingsTest, BadOrMissingSettingsAreLoggedAndLeaveTheDefaults) {
  ::Test::TestWorld world;
  PhysicsWorld& physics = world->GetSystem<PhysicsWorld>();
  // Values that differ from the defaults are loaded first, so the failed load below must visibly
  // reset them instead of keeping the previous settings.
  ASSERT_TRUE(physics.LoadSettings(R"({"gravity": [0, -5, 0], "ignoredLayerPairs": [[1, 2]]})"));
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(2, 1));
  EXPECT_EQ(physics.Gravity(), Vector3(0, -5, 0));
  ::Test::LogCapture log;
  EXPECT_FALSE(physics.LoadSettings("{oops", "Settings/Physics.json"));
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("Settings/Physics.json"));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(2, 1));
  EXPECT_EQ(physics.Gravity(), Vector3(0, -9.81f, 0));
  EXPECT_FALSE(physics.LoadSettingsFile("no/such/file.json"));
  // The capture keeps counting from the bad text above, so this second failure brings the total to
  // 2.
  EXPECT_EQ(log.Count(LogType::Warning), 2);
}

TEST(PhysicsSettingsTest, TheProjectAssetIsValidAndReadAtStart) {
  if (!Resources::Exists(PhysicsWorld::SETTINGS_RESOURCE)) GTEST_SKIP() << "no assets folder in this build";
  const auto text = Resources::ReadText(PhysicsWorld::SETTINGS_RESOURCE);
  ASSERT_TRUE(text);
  std::string error;
  const auto settings = LayerCollisionMatrix::Parse(*text, &error);
  ASSERT_TRUE(settings) << error;
  // Bullets (layer 9) pass through the gun that fires them (layer 8) and through each other.
  EXPECT_FALSE(settings->matrix.Collides(8, 9));
  EXPECT_FALSE(settings->matrix.Collides(9, 9));
  EXPECT_TRUE(settings->matrix.Collides(9, 0));
  EXPECT_TRUE(settings->matrix.Collides(9, 12));
  ::Test::TestWorld world;
  EXPECT_EQ(world->GetSystem<PhysicsWorld>().CollisionMatrix(), settings->matrix);
}

TEST(PhysicsSettingsTest, MissingResourceIsLoggedAtStart) {
  const std::string root = Resources::Root();
  // The root has to change before the world is built, since that is when the settings are read.
  Resources::SetRoot("no-such-assets-folder");
  ::Test::LogCapture log;
  {
    ::Test::TestWorld world;
    EXPECT_EQ(world->GetSystem<PhysicsWorld>().CollisionMatrix(), LayerCollisionMatrix());
  }
  Resources::SetRoot(root);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("Settings/Physics"));
}

}  // namespace
}  // namespace Engine

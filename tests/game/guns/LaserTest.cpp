/*
 * Puts a box on a chosen layer 20 units in front of a laser beam, runs two steps and reads the
 * beam's length back from its local z scale, once for each row of a table of layers and reaches.
 */
#include <gtest/gtest.h>

#include "game/guns/Laser.h"
#include "tests/support/FlightFixture.h"

namespace {

TEST(LaserTest, TheBeamReachesTheFirstHitOnItsLayersOrIsAHundredLong) {
  struct Case {
    const char* name;
    int layer;
    float maxLength, want;
  };
  const Case cases[] = {
      {"a person 20 ahead", 12, 100, 19.5f},           {"a goal box", 11, 100, 19.5f},
      {"a thing on the default layer", 0, 100, 19.5f}, {"out of reach: 100 even with a short reach", 12, 10, 100},
      {"a bullet is not in the mask", 9, 100, 100},    {"nor the player", 8, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::FlightFixture f;
    f.Box("Person", {0, 5, 20}, {1, 1, 1}, false, c.layer);
    auto& beam = f.world->CreateGameObject("Laser");
    beam.transform().SetPosition({0, 5, 0});
    beam.transform().SetLocalScale({0.05f, 0.05f, 1});
    auto& laser = beam.AddComponent<Game::Laser>();
    laser.maxLength = c.maxLength;
    f.Step(2);
    // The box is one unit deep and centred at z = 20, so a hit stops the beam at its near face,
    // 19.5.
    EXPECT_NEAR(beam.transform().LocalScale().z, c.want, 1e-3f);
    EXPECT_FLOAT_EQ(beam.transform().LocalScale().x, 0.05f) << "only the length changes";
  }
}

}  // namespace

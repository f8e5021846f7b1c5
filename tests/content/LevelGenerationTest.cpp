// Generated courses: the rules every course keeps over many seeds and templates, the stair and
// enemy placement rules, short and unusable templates, and one golden course that pins the
// order of the random draws.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/level/GoalBoxesController.h"
#include "game/level/MaterialAsset.h"
#include "tests/content/LevelFixture.h"

namespace {

using Game::Level;
using Game::LevelRandomParameter;

// Positions are relative to the object's parent, so the checks below hold wherever the level's
// root stands.
Engine::Vector3 Local(const Engine::Ref<Engine::GameObject>& object) { return object->transform().LocalPosition(); }

// An unturned stair has y 0 here. One turned about the vertical axis, for a segment lower than the
// one before it, has a positive y.
bool Turned(const Engine::GameObject& stair) { return stair.transform().LocalRotation().y > 0; }

// Every rule a generated course keeps, whatever the draws.
void ExpectCourseRules(const Level& level, const LevelRandomParameter& p, const std::string& where) {
  // The helper runs for many courses, so each failure message carries the bundle, level and seed
  // that reproduce it. A failed ASSERT leaves only this helper, and the caller goes on with the
  // next seed.
  SCOPED_TRACE(where);
  const int s = level.SegmentCount();
  ASSERT_EQ(level.length, s * Level::LengthPerUnit);
  ASSERT_GE(s, p.LevelLengthRange.x);
  // The upper end of the length range is exclusive: {20, 21} means exactly 20 segments.
  ASSERT_LT(s, p.LevelLengthRange.y);
  const auto gray = Game::MaterialAsset::Load(Game::Data::GameParameter::Instance().roadGrayMaterial);
  ASSERT_NE(gray, nullptr);
  EXPECT_FALSE(level.roads[0]) << "segment 0 is the front segment";
  float highest = 0;
  int enemyCount = 0;
  for (int i = 0; i < s; ++i) {
    const auto u = static_cast<size_t>(i);
    const int h = level.heights[u];
    // Starts from 0 and counts the heights of holes too, for the comparison with MaxHeight() at
    // the end.
    highest = std::max(highest, static_cast<float>(h));
    EXPECT_EQ(h % 10, 0) << "segment " << i;
    const bool hole = static_cast<bool>(level.fallColliders[u]);
    // Comparing the two as bools with NE demands exactly one of them, so a segment with both or
    // with neither fails.
    if (i >= 1) EXPECT_NE(hole, static_cast<bool>(level.roads[u])) << "segment " << i << " is a road or a hole";
    if (hole) {
      EXPECT_TRUE(p.HolesEnabled());
      // A hole carries on the height of the segment before it, so a height can change only at a
      // road. In the golden course below, "_0 10" is a hole still at 0 followed by a road already
      // at 10.
      EXPECT_EQ(h, level.heights[u - 1]) << "height changes inside or at the start of a hole at " << i;
      EXPECT_FLOAT_EQ(Local(level.fallColliders[u]).y, static_cast<float>(h) - 40);
      EXPECT_FALSE(level.enemies[u]);
    }
    if (i >= 1 && !hole) {
      // Neighbouring heights differ by one step of 10 at most, up or down. Holes are left out
      // because the check above is stricter for them.
      const int change = std::abs(h - level.heights[u - 1]);
      EXPECT_TRUE(change == 0 || change == 10) << "segment " << i;
    }
    if (level.roads[u]) {
      // The road object stays at y 0 even where the segment's height is not 0. The height shows in
      // the elevation block, whose y scale is checked below.
      EXPECT_EQ(Local(level.roads[u]), Engine::Vector3(0, 0, 10.0f * i));
      auto* renderer = level.roads[u]->GetComponentInChildren<Engine::MeshRenderer>();
      // Both sides are bools, so this also fails when an even road is grey, not only when an odd
      // one is not.
      EXPECT_EQ(renderer->SharedMaterial() == gray, i % 2 == 1) << "grey on odd road " << i;
    }
    // A block is wanted exactly under a road at a height other than 0, so a hole in a raised
    // stretch has none.
    EXPECT_EQ(static_cast<bool>(level.elevations[u]), level.roads[u] && h != 0) << "elevation " << i;
    if (level.elevations[u]) {
      EXPECT_FLOAT_EQ(level.elevations[u]->transform().LocalScale().y, static_cast<float>(h));
      auto* renderer = level.elevations[u]->GetComponentInChildren<Engine::MeshRenderer>();
      EXPECT_EQ(renderer->SharedMaterial() == gray, i % 2 == 1) << "grey on odd elevation " << i;
    }
    // A road segment inside the course has a stair exactly when a neighbour is higher.
    const bool inside = i >= 1 && i + 1 < s && level.roads[u];
    // The test of inside comes first and guards both neighbour reads, which would leave the array
    // at the first and last segments.
    const bool wantsStair = inside && (h < level.heights[u + 1] || h < level.heights[u - 1]);
    EXPECT_EQ(static_cast<bool>(level.stairs[u]), wantsStair) << "stair " << i;
    if (level.stairs[u]) {
      // Where both neighbours are higher, the rise ahead wins: heights 20, 10, 20 give the middle
      // segment an unturned stair.
      const bool up = h < level.heights[u + 1];
      EXPECT_EQ(Turned(*level.stairs[u]), !up) << "stair " << i;
      // A turned stair is placed from the segment's far end. Segment 5 at height 20 has it at z
      // 60, an unturned one would be at z 50.
      EXPECT_EQ(Local(level.stairs[u]), Engine::Vector3(0, static_cast<float>(h), 10.0f * i + (up ? 0 : 10)));
      for (auto* renderer : level.stairs[u]->GetComponentsInChildren<Engine::MeshRenderer>())
        EXPECT_EQ(renderer->SharedMaterial() == gray, i % 2 == 1) << "grey on odd stair " << i;
    }
    if (level.enemies[u]) {
      ++enemyCount;
      EXPECT_TRUE(level.roads[u]) << "enemy over a hole at " << i;
      // Without a stair the enemy stands in the middle of the segment's 10 units: z 65 on segment
      // 6.
      float y = static_cast<float>(h), z = 10.0f * i + 5;
      if (level.stairs[u]) {
        // On a stair the enemy stands 2 units further on, and higher by 10 on an unturned stair or
        // by 5 on a turned one. Segment 3 at height 20 with an unturned stair gives y 20 + 10 +
        // 0.5 = 30.5 and z 37.
        z = 10.0f * i + 7;
        y += Turned(*level.stairs[u]) ? 5 : 10;
      }
      EXPECT_EQ(level.enemies[u]->transform().LocalPosition(), Engine::Vector3(0, y + 0.5f, z)) << "enemy " << i;
      const auto kind = level.enemies[u]->personType;
      EXPECT_TRUE(p.Allows(kind));
    }
  }
  // Only the upper end is checked, so a course with fewer enemies than the range's lower end
  // passes here.
  EXPECT_LE(enemyCount, p.EnemyCountRange.y);
  // Applies to level numbers 0 to 2 whose template asks for at least one enemy. Holes are skipped
  // and the break ends the search at the first road, so later roads may be empty.
  if (level.Index() <= 2 && p.EnemyCountRange.x >= 1) {
    for (int i = 2; i < s; ++i)
      if (level.roads[static_cast<size_t>(i)]) {
        EXPECT_TRUE(level.enemies[static_cast<size_t>(i)]) << "the first road from segment 2 on has an enemy";
        break;
      }
  }
  EXPECT_FLOAT_EQ(level.MaxHeight(), highest);
  const float last = static_cast<float>(level.heights.back());
  // The tower stands at the height of the last segment and 10 units past the course's length: z
  // 110 for ten segments.
  EXPECT_EQ(level.goalBoxesController->transform().LocalPosition(),
            Engine::Vector3(0, last, static_cast<float>(level.length + 10)));
  ASSERT_TRUE(level.lastElevation && level.lastCheckerElevation[0]);
  EXPECT_EQ(Local(level.lastCheckerElevation[0]).z, static_cast<float>(level.length));
  EXPECT_EQ(Local(level.lastElevation).z, static_cast<float>(level.length + 10));
  EXPECT_FLOAT_EQ(level.lastElevation->transform().LocalScale().y, last);
}

// Ten templates with twelve seeds each make 120 courses. The index is also the level number, so
// the cases with 0, 1 and 2 exercise the rule for early levels.
TEST(LevelGeneration, EveryCourseKeepsTheRulesOverSeedsAndTemplates) {
  ::Test::LevelFixture f;
  struct Case {
    const char* bundle;
    int index;
  };
  const Case cases[] = {{"013-012", 0},   {"013-012", 1},  {"013-012", 2},          {"013-012", 3},
                        {"013-012", 9},   {"013-012", 19}, {"013-012LessEnemy", 0}, {"013-012LessEnemy", 5},
                        {"012-Short", 2}, {"012-Short", 9}};
  for (const Case& c : cases) {
    const LevelRandomParameter p = ::Test::LevelFixture::BundleLevel(c.bundle, c.index);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      Level* level = f.Generate(p, c.index, seed);
      ExpectCourseRules(*level, p,
                        std::string(c.bundle) + " level " + std::to_string(c.index) + " seed " + std::to_string(seed));
      // The level hangs under a root object made by the fixture. Destroying that parent removes
      // both, so courses do not pile up in the shared world.
      f.world->DestroyImmediate(*level->gameObject().Parent());
    }
  }
  EXPECT_EQ(f.log.Count(Engine::LogType::Error), 0);
  EXPECT_EQ(f.log.Count(Engine::LogType::Exception), 0);
}

TEST(LevelGeneration, OpeningSectionByLevelNumber) {
  ::Test::LevelFixture f;
  LevelRandomParameter p;
  // Fixes the length at 20 segments, leaving the level number as the only difference between the
  // two courses of a seed.
  p.LevelLengthRange = {20, 21};
  int opensWithHoleAtThree = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Level* early = f.Generate(p, 2, seed);
    EXPECT_TRUE(early->roads[1]) << "level 2 always opens with road (seed " << seed << ")";
    f.world->DestroyImmediate(*early->gameObject().Parent());
    Level* later = f.Generate(p, 3, seed);
    opensWithHoleAtThree += later->fallColliders[1] ? 1 : 0;
    f.world->DestroyImmediate(*later->gameObject().Parent());
  }
  // The two bounds together demand that both openings occur among the 40 seeds. The seeds are
  // fixed, so the count is the same on each run.
  EXPECT_GT(opensWithHoleAtThree, 0) << "from level 3 on a course may open with a hole";
  EXPECT_LT(opensWithHoleAtThree, 40);
}

TEST(LevelGeneration, NegativeHoleRangeMeansOneRoadToTheEnd) {
  ::Test::LevelFixture f;
  LevelRandomParameter p;
  // Only the lower end is negative. The positive upper end must not bring holes back.
  p.HoleLengthRange = {-1, 3};
  p.LevelLengthRange = {15, 25};
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    Level* level = f.Generate(p, 5, seed);
    for (int i = 1; i < level->SegmentCount(); ++i) {
      EXPECT_TRUE(level->roads[static_cast<size_t>(i)]) << "seed " << seed << " segment " << i;
      EXPECT_FALSE(level->fallColliders[static_cast<size_t>(i)]);
    }
    f.world->DestroyImmediate(*level->gameObject().Parent());
  }
}

TEST(LevelGeneration, StairsAndEnemiesOnStairs) {
  ::Test::LevelFixture f;
  // Built by hand instead of generated, so that each expected position can be worked out from the
  // heights.
  Level* level = f.Instantiate(LevelRandomParameter{}, 5);
  // Segments 0..7 with heights 0, 0, 10, 20, 30, 20, 20, 20 and a road on each from 1 on.
  level->heights = {0, 0, 10, 20, 30, 20, 20, 20};
  level->length = 80;
  // The spawn methods work by segment number, so each array gets one slot per segment before the
  // first call.
  const size_t n = level->heights.size();
  level->roads.assign(n, nullptr);
  level->stairs.assign(n, nullptr);
  level->elevations.assign(n, nullptr);
  level->enemies.assign(n, nullptr);
  level->fallColliders.assign(n, nullptr);
  // Roads come first, then stairs, then enemies: a stair belongs to a road, and an enemy's
  // position depends on the stair under it.
  for (int i = 1; i < 8; ++i) level->SpawnRoad(i);
  // Called for the first and last segments as well, because SpawnStair itself has to decide that
  // they get none.
  for (int i = 0; i < 8; ++i) level->SpawnStair(i);
  ASSERT_TRUE(level->stairs[3]);
  EXPECT_EQ(Local(level->stairs[3]), Engine::Vector3(0, 20, 30));
  EXPECT_FALSE(Turned(*level->stairs[3]));
  ASSERT_TRUE(level->stairs[5]) << "a segment lower than the one before gets a turned stair";
  EXPECT_EQ(Local(level->stairs[5]), Engine::Vector3(0, 20, 60));
  EXPECT_TRUE(Turned(*level->stairs[5]));
  EXPECT_FALSE(level->stairs[0]) << "segment 0 never has a stair";
  EXPECT_FALSE(level->stairs[6]);
  EXPECT_FALSE(level->stairs[7]) << "the last segment has no stair";
  level->SpawnEnemy(3);
  level->SpawnEnemy(5);
  level->SpawnEnemy(6);
  EXPECT_EQ(level->enemies[3]->transform().LocalPosition(), Engine::Vector3(0, 30.5f, 37));
  // Turned stair at height 20: y is 20 + 5 + 0.5 and z is 50 + 7.
  EXPECT_EQ(level->enemies[5]->transform().LocalPosition(), Engine::Vector3(0, 25.5f, 57));
  EXPECT_EQ(level->enemies[6]->transform().LocalPosition(), Engine::Vector3(0, 20.5f, 65));
}

// Unusable ranges must log an error and still give a complete course. A reversed or empty length
// range falls back to its lower end, {7, 2} to 7 segments, and {0, 0} to a single one.
TEST(LevelGeneration, ShortAndUnusableTemplatesStillEndAtTheTower) {
  ::Test::LevelFixture f;
  struct Case {
    const char* name;
    Game::IntRange length;
    Game::IntRange road;
    Game::IntRange up;
    int segments;  // expected
    bool logged;
  };
  const Case cases[] = {
      {"one segment", {1, 2}, {5, 15}, {2, 5}, 1, false},
      {"two segments", {2, 3}, {5, 15}, {2, 5}, 2, false},
      {"four segments", {4, 5}, {5, 15}, {2, 5}, 4, false},
      {"reversed length", {7, 2}, {5, 15}, {2, 5}, 7, true},
      {"empty length", {6, 6}, {5, 15}, {2, 5}, 6, true},
      {"no segments", {0, 0}, {5, 15}, {2, 5}, 1, true},
      {"roads of no length", {12, 13}, {0, 0}, {2, 5}, 12, true},
      {"rises of no steps", {12, 13}, {5, 15}, {0, 0}, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelRandomParameter p;
    p.LevelLengthRange = c.length;
    p.RoadLengthRange = c.road;
    p.GoingUpRange = c.up;
    p.ChangeHeightPercentage = 1;
    p.FlatLengthRange = {-1, 0};
    // This empty range is not reported as an error: "one segment" uses it too and expects nothing
    // logged.
    p.EnemyCountRange = {6, 6};
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      // The log is shared by the whole test, so only errors added by this one generation count.
      const int errorsBefore = f.log.Count(Engine::LogType::Error);
      Level* level = f.Generate(p, 0, seed);
      EXPECT_EQ(level->SegmentCount(), c.segments);
      EXPECT_EQ(f.log.Count(Engine::LogType::Error) > errorsBefore, c.logged);
      // Holds for the shortest course too: one segment has length 10 and its tower stands at z 20.
      EXPECT_EQ(level->goalBoxesController->transform().LocalPosition().z, static_cast<float>(level->length + 10));
      for (int i = 0; i < level->SegmentCount(); ++i)
        if (level->enemies[static_cast<size_t>(i)]) EXPECT_TRUE(level->roads[static_cast<size_t>(i)]);
      f.world->DestroyImmediate(*level->gameObject().Parent());
    }
  }
  EXPECT_EQ(f.log.Count(Engine::LogType::Exception), 0);
}

// One course of one seed, written down: any change to the order of the random draws (or to
// what is drawn) changes it.
TEST(LevelGeneration, GoldenCourse) {
  ::Test::LevelFixture f;
  Level* level = f.Generate(::Test::LevelFixture::BundleLevel("013-012", 9), 9, 20261224);
  std::string heights, enemies, kinds;
  for (int i = 0; i < level->SegmentCount(); ++i) {
    const auto u = static_cast<size_t>(i);
    // An underscore marks a hole, followed by the height it carries.
    heights += (level->fallColliders[u] ? "_" : "") + std::to_string(level->heights[u]) + " ";
    if (level->enemies[u]) {
      const Engine::Vector3 p = level->enemies[u]->transform().LocalPosition();
      // Written as segment@height/z, with the height times ten so that the half unit survives the
      // cast: y 30.5 on segment 14 becomes "14@305/145".
      enemies += std::to_string(i) + "@" + std::to_string(static_cast<int>(p.y * 10)) + "/" +
                 std::to_string(static_cast<int>(p.z)) + " ";
      // One number per enemy, in the same order as the positions, so the first 3 belongs to the
      // enemy on segment 3.
      kinds += std::to_string(static_cast<int>(level->enemies[u]->personType));
    }
  }
  EXPECT_EQ(heights, "0 _0 _0 0 0 0 0 0 0 _0 10 20 30 30 30 30 30 30 40 ");
  EXPECT_EQ(enemies, "3@5/35 4@5/45 5@5/55 6@5/65 7@5/75 14@305/145 15@305/155 ");
  EXPECT_EQ(kinds, "3431424");
}

}  // namespace

// A generated level in play: progress from the player's positions and from the goal tower, the
// tower's stacking and its single report, the borders and the moving wall.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/streams/Subject.h"
#include "game/level/GoalBox.h"
#include "game/level/GoalBoxesController.h"
#include "game/level/LevelBorderHandler.h"
#include "game/level/MovingWall.h"
#include "tests/content/LevelFixture.h"

namespace {

using Engine::Vector3;
using Game::GoalBox;
using Game::Level;

// A road on each segment from 1 on, all at height 0 and without generated enemies, so positions
// and heights in the tests follow from the segment count alone. The length range is exclusive at
// the top, so 10 becomes {10, 11} and gives exactly 10 segments.
Game::LevelRandomParameter FlatCourse(int segments) {
  Game::LevelRandomParameter p;
  p.LevelLengthRange = {segments, segments + 1};
  p.HoleLengthRange = {-1, -1};
  p.ChangeHeightPercentage = 0;
  p.EnemyCountRange = {0, 0};
  return p;
}

TEST(LevelProgress, PositionsThenTheGoalBox) {
  ::Test::LevelFixture f;
  Level* level = f.Generate(FlatCourse(10), 0, 1);
  ASSERT_EQ(level->length, 100);
  // The test plays the part of the player through these two streams: one reports a failure, the
  // other a new position.
  Engine::Subject<Engine::Unit> fail;
  Engine::Subject<Vector3> position;
  level->InitializeStream(fail.AsObservable(), position.AsObservable());
  std::vector<float> seen;
  level->CompletePercentageStream().Subscribe([&](float p) { seen.push_back(p); });
  std::vector<float> progressAtHit;
  f.world.Step(3);  // the start routine merges the hit streams
  level->OnHitStream().Subscribe([&](const Game::HitReport& report) {
    EXPECT_EQ(report.kind, Game::HitKind::GoalBox);
    // Reads the progress inside the handler, because the order is what matters: a listener to the
    // hit must already find the level complete.
    progressAtHit.push_back(level->CompletePercentage());
  });
  for (float z : {-5.0f, 50.0f, 50.0f, 98.9f, 99.5f, 130.0f, 20.0f}) position.OnNext(Vector3(0, 5, z));
  // Progress is z divided by the length of 100, and only changes are published. The second 50 adds
  // nothing and the later 20 does not lower it. Once 0.995 is reached even 130 is ignored, leaving
  // the last step to the goal box.
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f, 0.989f, 0.995f}));
  EXPECT_FLOAT_EQ(level->CompletePercentage(), 0.995f);

  int fails = 0;
  level->LevelFailStream().Subscribe([&] { ++fails; });
  fail.OnNext();
  EXPECT_EQ(fails, 1);

  // Only the tower brings the value to exactly 1 here, the positions before having stopped at
  // 0.995.
  level->goalBoxesController->GoalBoxes()[3]->Hit(Vector3(0, 1, 110));
  EXPECT_EQ(progressAtHit, (std::vector<float>{1.0f})) << "progress is 1 before the hit is seen";
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

// Here the player passes from 98 to 104 in one update, before progress has come close enough to
// the end for positions to be ignored. The value 104 / 100 is stored without a clamp, so readers
// must cope with progress above 1.
TEST(LevelProgress, ASingleJumpPastTheEndStoresItsValue) {
  ::Test::LevelFixture f;
  Level* level = f.Generate(FlatCourse(10), 0, 1);
  Engine::Subject<Engine::Unit> fail;
  Engine::Subject<Vector3> position;
  level->InitializeStream(fail.AsObservable(), position.AsObservable());
  position.OnNext(Vector3(0, 0, 98));
  position.OnNext(Vector3(0, 0, 104));
  EXPECT_FLOAT_EQ(level->CompletePercentage(), 1.04f);
}

TEST(GoalTower, StacksEveryBoxAndReportsOnce) {
  ::Test::LevelFixture f;
  Level* level = f.Generate(FlatCourse(6), 0, 1);
  const auto& tower = *level->goalBoxesController;
  const auto& boxes = tower.GoalBoxes();
  ASSERT_EQ(boxes.size(), 7u);
  EXPECT_FLOAT_EQ(tower.Height(), 18.5f);
  // Running sum of the heights so far. The list runs from the bottom up, so each box must start
  // exactly where the one before it ends.
  float y = 0;
  std::set<int> slots;
  for (const auto& box : boxes) {
    EXPECT_FLOAT_EQ(box->transform().LocalPosition().y, y);
    y += box->Height();
    // Index() is the box's slot, which picks its height, multiplier and colour, and is not its
    // place in the list. The set drops duplicates, so seven entries mean no slot is used twice.
    slots.insert(box->Index());
    EXPECT_FLOAT_EQ(box->box->LocalScale().y, box->Height());
    if (box->Index() == 6) EXPECT_FLOAT_EQ(box->Height(), 0.5f);
    if (box->Index() == 0) EXPECT_FLOAT_EQ(box->Height(), 5.0f);
  }
  EXPECT_EQ(slots.size(), 7u) << "one box per slot";

  std::vector<Game::HitReport> reports;
  tower.OnHitStream().Subscribe([&](const Game::HitReport& r) { reports.push_back(r); });
  GoalBox& hit = *boxes[2];
  GoalBox& other = *boxes[5];
  // Deliberately off the box's own position, so the check below can tell that the point passed in
  // is reported.
  const Vector3 point = hit.transform().Position() + Vector3(0, 0.2f, -3);
  // The first hit ends the tower. The three calls after it, a shot and an explosion on another box
  // and a second shot on this one, must report nothing.
  hit.Hit(point);
  other.Hit(other.transform().Position());
  other.HitExplode(Vector3(0), 10);
  hit.Hit(point);
  // Fatal, because the checks that follow read the first report.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, Game::HitKind::GoalBox);
  // For a goal box this field carries the multiplier of its slot, where an enemy hit would carry
  // coins.
  EXPECT_EQ(reports[0].shotInfo.coinOrMultiplier,
            Game::Data::GameParameter::Instance().GoalBoxMultipliers[static_cast<size_t>(hit.Index())]);
  EXPECT_EQ(reports[0].shotInfo.pos, point);
  EXPECT_FALSE(reports[0].shotInfo.bullet);
  EXPECT_FALSE(reports[0].shotInfo.isHeadShot);
  EXPECT_FALSE(hit.gameObject().ActiveSelf());
  EXPECT_TRUE(other.gameObject().ActiveSelf()) << "the other boxes only stop reacting";
  for (const auto& box : boxes) EXPECT_FALSE(box->IsHittable());
}

TEST(GoalTower, BreakingKeepsTheColourAndLeavesTheEffectBehind) {
  ::Test::LevelFixture f;
  Level* level = f.Generate(FlatCourse(6), 0, 1);
  f.world.Step(2);
  GoalBox& box = *level->goalBoxesController->GoalBoxes()[0];
  const Engine::Color colour = Game::Data::GameParameter::Instance().GoalBoxColors[static_cast<size_t>(box.Index())];
  EXPECT_EQ(box.boxRenderer->ResolvedColor(), colour);
  // The broken box is switched off, which would hide anything placed under it, so the effect has
  // to hang higher up.
  Engine::Transform* grandparent = box.transform().Parent()->Parent();
  const int childrenBefore = grandparent->ChildCount();
  box.Hit(box.transform().Position());
  EXPECT_EQ(grandparent->ChildCount(), childrenBefore + 1) << "the break effect goes under the grandparent";
  bool shardsInColour = false;
  for (auto* renderer : f.world->FindObjectsOfType<Engine::Renderer>())
    if (renderer->gameObject().Name() != "Box" && renderer->HasPropertyBlock() && renderer->ResolvedColor() == colour)
      shardsInColour = true;
  EXPECT_TRUE(shardsInColour) << "the pieces keep the box's colour";

  // An explosion breaks the next tower's box without an effect, at the box's own position.
  Level* second = f.Generate(FlatCourse(6), 0, 2);
  GoalBox& exploded = *second->goalBoxesController->GoalBoxes()[1];
  Engine::Transform* top = exploded.transform().Parent()->Parent();
  const int before = top->ChildCount();
  std::vector<Game::HitReport> reports;
  second->goalBoxesController->OnHitStream().Subscribe([&](const Game::HitReport& r) { reports.push_back(r); });
  // The centre of the explosion is far away on purpose: the report must carry the box's position,
  // not this point.
  exploded.HitExplode(Vector3(100, 100, 100), 10);
  EXPECT_EQ(top->ChildCount(), before);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].shotInfo.pos, exploded.transform().Position());
}

TEST(GoalTower, LabelIsCentredFromTrimmedWidths) {
  ::Test::LevelFixture f;
  Level* level = f.Generate(FlatCourse(6), 0, 1);
  for (const auto& box : level->goalBoxesController->GoalBoxes()) {
    ASSERT_TRUE(box->numberSpriteRenderer->CurrentSprite()) << "a picture for every multiplier";
    // Widths without the pictures' empty margins. Using the full sprite sizes would leave gaps and
    // put the pair off centre.
    const float wn = box->GetCroppedBound(*box->numberSpriteRenderer);
    const float wx = box->GetCroppedBound(*box->xSprite);
    EXPECT_GT(wn, 0);
    EXPECT_GT(wx, 0);
    const Vector3 n = box->numberSpriteRenderer->transform().LocalPosition();
    const Vector3 x = box->xSprite->transform().LocalPosition();
    // With an x 1 wide and a number 3 wide, the x sits at -1.5 and the number at 0.5. They meet at
    // -1, and the outer ends are -2 and 2, whose sum is 0 as the next check wants.
    EXPECT_NEAR(n.x - wn / 2, x.x + wx / 2, 1e-4f) << "the x ends where the number starts";
    EXPECT_NEAR((x.x - wx / 2) + (n.x + wn / 2), 0, 1e-4f) << "the pair is centred";
    EXPECT_FLOAT_EQ(n.y, box->Height() / 2);
    // The collision box fits the scaled block.
    auto* collider = box->GetComponent<Engine::BoxCollider>();
    EXPECT_NEAR(collider->Size().y, box->Height(), 1e-4f);
    // The box's origin is at its bottom, so the collider's centre lies half the height above it.
    EXPECT_NEAR(collider->Center().y, box->Height() / 2, 1e-4f);
  }
}

TEST(GoalTower, EveryBoxShowsItsMultiplierAgainOnTheSideTheGamesCameraLooksAt) {
  // The game's camera stands beside the course (+x) looking across it (-x), the course running
  // to the right of the picture (+z): the front's labels are seen edge-on from there.
  ::Test::LevelFixture f;
  Level* level = f.Generate(FlatCourse(6), 0, 1);
  for (const auto& box : level->goalBoxesController->GoalBoxes()) {
    ASSERT_EQ(box->faceLabels.size(), 1u);
    const GoalBox::FaceLabel& side = box->faceLabels.front();
    EXPECT_EQ(side.number->CurrentSprite(), box->numberSpriteRenderer->CurrentSprite()) << "the same multiplier";
    const Vector3 n = side.number->transform().Position();
    const Vector3 x = side.x->transform().Position();
    // Taken in world space, like the label positions, so the two can be compared directly.
    const Engine::Bounds block = box->boxRenderer->WorldBounds();
    for (const Vector3& p : {n, x}) {
      // The tolerance lets the label stand slightly off the face.
      EXPECT_NEAR(p.x, block.Max().x, 0.1f) << "on the block's +x side";
      EXPECT_NEAR(p.y, block.Center().y, 1e-3f) << "halfway up";
    }
    // The label's forward axis points the way the camera looks, towards -x. The bound allows a
    // tilt of about 8 degrees.
    EXPECT_LT(side.number->transform().Forward().x, -0.99f) << "facing the camera";
    EXPECT_LT(x.z, n.z) << "read along the course: the x first";
    const float wn = Game::GoalBox::CroppedWidthIn(*side.number, *side.number->transform().Parent());
    const float wx = Game::GoalBox::CroppedWidthIn(*side.x, *side.x->transform().Parent());
    // The midpoint between the outer ends of the pair, measured along z this time, has to match
    // the middle of the block.
    EXPECT_NEAR(((x.z - wx / 2) + (n.z + wn / 2)) / 2, block.Center().z, 1e-3f) << "centred on the side";
  }
}

TEST(LevelBorders, WallsRiseAtStartAndTheCeilingFollowsTheRoad) {
  ::Test::LevelFixture f;
  Game::LevelRandomParameter p = FlatCourse(12);
  Level* level = f.Instantiate(p, 0);
  Engine::Random::InitState(1);
  level->GenerateLevel();
  // A raised stretch to follow: segments 4 and 5 at height 20.
  Game::LevelBorderHandler& borders = *level->levelBorderHandler;
  // Generating the level leaves the walls switched off. They come on only once the level has
  // started, hence the steps before the next checks.
  ASSERT_FALSE(borders.wallsRoot->ActiveSelf());
  f.world.Step(3);
  ASSERT_TRUE(borders.wallsRoot->ActiveSelf());
  ASSERT_TRUE(borders.checker->ActiveSelf());
  const float ceil = Game::Data::GameParameter::Instance().CeilHeight;
  const Vector3 tower = level->goalBoxesController->transform().Position();
  EXPECT_FLOAT_EQ(borders.topWall->Position().y, ceil);
  EXPECT_FLOAT_EQ(borders.backWall->LocalScale().y, ceil);
  // The finish wall is placed from the tower's top: its base plus the stacked height of 18.5, plus
  // 0.5.
  EXPECT_FLOAT_EQ(borders.finishWall->Position().y, tower.y + 18.5f + 0.5f);
  EXPECT_FLOAT_EQ(borders.finishWall->Position().z, tower.z);
  EXPECT_EQ(borders.checker->transform().Position(), Vector3(borders.finishWall->Position().x, tower.y, tower.z));

  Engine::Subject<Engine::Unit> fail;
  Engine::Subject<Vector3> position;
  level->InitializeStream(fail.AsObservable(), position.AsObservable());
  // The player is 12 up, but the ceiling is measured from the road below, so this height must not
  // change it.
  position.OnNext(Vector3(0, 12, 35));
  EXPECT_FLOAT_EQ(borders.topWall->Position().y, ceil) << "road at 0 under the player";
  EXPECT_FLOAT_EQ(borders.topWall->Position().z, 35);
  // Only the road object is moved, the stored heights stay as they were, so the ceiling has to
  // follow the road itself.
  level->roads[4]->transform().SetLocalPosition(Vector3(0, 20, 40));  // a raised road under z 40..50
  position.OnNext(Vector3(0, 30, 45));
  EXPECT_FLOAT_EQ(borders.topWall->Position().y, 20 + ceil);
  // Removed at once, so that the road is already gone when the next position arrives without a
  // frame between. z 62 falls on segment 6, which now has no road. The ceiling keeps its last
  // height of 20 plus the offset but still moves along with the player.
  f.world->DestroyImmediate(*level->roads[5]);  // a gap: the ceiling keeps its height
  f.world->DestroyImmediate(*level->roads[6]);
  position.OnNext(Vector3(0, 30, 62));
  EXPECT_FLOAT_EQ(borders.topWall->Position().y, 20 + ceil);
  EXPECT_FLOAT_EQ(borders.topWall->Position().z, 62);
}

TEST(MovingWall, MovesUpAndBackForEver) {
  ::Test::TestWorld world;
  // Created inactive so that distance and duration are set before the component starts moving with
  // them.
  Engine::GameObject& wall = world->CreateInactiveGameObject("Wall");
  wall.transform().SetPosition(Vector3(0, 3, 0));
  auto& moving = wall.AddComponent<Game::MovingWall>();
  moving.distance = 6;
  moving.duration = 1;
  wall.SetActive(true);
  // One leg takes one second: from 3 up by 6 to 9, then back down to 3.
  world.StepSeconds(1.0);
  EXPECT_NEAR(wall.transform().Position().y, 9, 0.15f);
  world.StepSeconds(1.0);
  EXPECT_NEAR(wall.transform().Position().y, 3, 0.15f);
  world.StepSeconds(0.5);
  // Half a second into the third leg the wall is rising again, which shows that the motion
  // repeats. The loose bound does not depend on how the speed varies within a leg.
  EXPECT_GT(wall.transform().Position().y, 4);
}

}  // namespace

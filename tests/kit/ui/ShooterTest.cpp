// The shooter's icon fan: where icons start and land, reuse through the pool, and failure.
#include <gtest/gtest.h>

#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/ui/Shooter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Tavrel::HyperCasual::Shooter;

struct ShooterFixture {
  ShooterFixture() {
    // The icon is a template registered under a global name, which the destructor removes so that
    // it does not outlast the fixture. The pool puts its icons under the same object that serves
    // as the shooter's root.
    auto ref = Engine::Templates::Register("Test/ShooterIcon", [](Engine::GameObject& root) {
      root.SetName("Icon");
      Engine::RectTransform::Of(root).SetSizeDelta({40, 40});
      root.AddComponent<Engine::Image>();
    });
    auto& canvas = w->CreateGameObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& rootObject = w->CreateGameObject("Root", &canvas.transform());
    root = &Engine::RectTransform::Of(rootObject);
    shooter = &rootObject.AddComponent<Shooter>();
    shooter->_root = root;
    shooter->_pool.Setup(ref, &rootObject.transform());
  }
  ~ShooterFixture() { Engine::Templates::Unregister("Test/ShooterIcon"); }
  ::Test::TestWorld w;
  Engine::RectTransform* root;
  Shooter* shooter;
};

TEST(Shooter, IconsPopAtTheStartAndLandOnTheTarget) {
  ShooterFixture f;
  auto seq = f.shooter->SpreadFire(3, {100, 100}, {500, 900}, {60, 60}, 0.2f);
  ASSERT_TRUE(seq);
  auto icons = f.shooter->_pool.GetActives();
  ASSERT_EQ(icons.size(), 3u);
  for (auto* icon : icons) {
    EXPECT_NEAR(icon->transform().Position().x, 100, 1e-3);
    EXPECT_EQ(icon->transform().LocalScale(), Engine::Vector3(0));
  }
  // By 0.65 s the icons are at full size and spread within half of the 60 by 60 range, that is 30
  // units to either side of the start; the extra 0.01 allows for rounding.
  f.w.StepSeconds(0.2 + 0.35 + 0.1);  // popped out around the start
  for (auto* icon : icons) {
    const auto p = icon->transform().Position();
    EXPECT_LE(std::fabs(p.x - 100), 30.01f);
    EXPECT_LE(std::fabs(p.y - 100), 30.01f);
    EXPECT_NEAR(icon->transform().LocalScale().x, 1.0f, 1e-3);
  }
  f.w.StepSeconds(1.0);
  // The pointers stay usable after arrival, because the pool switches its icons off instead of
  // destroying them.
  for (auto* icon : icons) {
    EXPECT_NEAR(icon->transform().Position().x, 500, 1e-2);
    EXPECT_NEAR(icon->transform().Position().y, 900, 1e-2);
    EXPECT_FALSE(icon->gameObject().ActiveSelf()) << "freed in the pool on arrival";
  }
  EXPECT_FALSE(seq->IsActive());
  // Asks for two icons while three lie free, so the list stays at 3. Format then empties the
  // active set without waiting for them to land.
  f.shooter->SpreadFire(2, {0, 0}, {10, 10}, {0, 0}, 0);
  EXPECT_EQ(f.shooter->_pool.list().size(), 3u) << "the pool reuses its icons";
  f.shooter->Format();
  EXPECT_TRUE(f.shooter->_pool.GetActives().empty());
}

TEST(Shooter, APlaneSeenEdgeOnGivesNothingAndALoggedError) {
  ShooterFixture f;
  ::Test::LogCapture log;
  // A quarter turn about y puts the root's plane edge-on to the view, so a screen point has no
  // place on it. The shot gives up before it takes an icon, which leaves the pool's list empty.
  f.root->transform().SetEulerAngles({0, 90, 0});
  EXPECT_FALSE(f.shooter->SpreadFire(3, {100, 100}, {500, 900}, {60, 60}, 0));
  EXPECT_TRUE(log.Contains("何か失敗してますよ"));
  EXPECT_TRUE(f.shooter->_pool.list().empty());
}

}  // namespace

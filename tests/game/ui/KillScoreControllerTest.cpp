// Kill and combo texts: which text and announcer line each hit record gives, from the bullet's
// kill count, the gap between bullet indices and the headshot flag; goal boxes show their
// multiplier; texts stay on screen and fade out.
#include "game/ui/KillScoreController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/FlightFixture.h"

namespace {

using Game::HitKind;
using Game::ShotInfo;

class KillScoreControllerTest : public ::Test::FlightFixture, public ::testing::Test {
 protected:
  KillScoreControllerTest() {
    Engine::Screen::SetSize(1080, 1920);
    Engine::GameObject& canvas = world->CreateGameObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& root = world->CreateGameObject("KillScore", &canvas.transform());
    controller = &root.AddComponent<Game::KillScoreController>();
    for (int i = 0; i < 3; ++i) {
      Engine::GameObject& o = world->CreateGameObject("Text" + std::to_string(i), &root.transform());
      o.AddComponent<Engine::RectTransform>().SetSizeDelta({400, 100});
      auto& text = o.AddComponent<Engine::Text>();
      o.SetActive(false);
      controller->pool.items.push_back(&text);
    }
    bulletObject = &world->CreateGameObject("Bullet");
    bullet = &bulletObject->AddComponent<Game::Bullet>();
  }

  /// A kill by bullet `index` whose kill count is `hits` when the record is read.
  std::string Kill(int index, int hits, bool headshot = false) {
    bullet->Index = index;
    bullet->HitCount = hits;
    ShotInfo info;
    info.bullet = Engine::Ref<Game::Bullet>(bullet);
    info.coinOrMultiplier = headshot ? 300 : 100;
    info.isHeadShot = headshot;
    return Shown([&] { controller->ShowHitInfo({540, 960, 0}, HitKind::Enemy, info); });
  }

  // The text shown by `act` ("" when none; at most one is shown, taken from the ring), and the
  // last sound it played.
  template <class F>
  std::string Shown(F act) {
    const size_t next = controller->pool.Index();
    const size_t sounds = this->sounds->played.size();
    act();
    lastSound = this->sounds->played.size() > sounds ? this->sounds->played.back() : "";
    return controller->pool.Index() == next ? "" : controller->pool.items[next]->GetText();
  }

  Game::KillScoreController* controller;
  Engine::GameObject* bulletObject;
  Game::Bullet* bullet;
  std::string lastSound;
};

TEST_F(KillScoreControllerTest, OneBulletThroughThreeEnemies) {
  // The first record reads a kill count of 1 (a new run after a gap: no text without a headshot).
  EXPECT_EQ(Kill(5, 1), "");
  EXPECT_EQ(controller->KillCount(), 1);
  EXPECT_EQ(Kill(5, 2), "DOUBLE KILL");
  EXPECT_EQ(lastSound, Game::Sound::FilePath(Game::Sound::Se::Skewer_DoubleKill));
  EXPECT_EQ(Kill(5, 3), "TRIPLE KILL");
  EXPECT_EQ(controller->KillCount(), 3);
}

TEST_F(KillScoreControllerTest, MultiKillTextsByTheBulletsKillCount) {
  const struct {
    int hits;
    const char* text;
  } cases[] = {{2, "DOUBLE KILL"}, {3, "TRIPLE KILL"}, {4, "QUAD KILL"},
               {5, "PENTA KILL"},  {6, "ULTRA KILL"},  {9, "ULTRA KILL"}};
  for (const auto& c : cases) EXPECT_EQ(Kill(20, c.hits), c.text) << c.hits;
}

TEST_F(KillScoreControllerTest, CombosRunWhileConsecutiveBulletsKill) {
  EXPECT_EQ(Kill(4, 1), "");
  EXPECT_EQ(Kill(5, 1), "DOUBLE COMBO");
  EXPECT_EQ(Kill(6, 1), "TRIPLE COMBO");
  // A missed shot in between (index 8 after 6) ends the run; a headshot starts the new one.
  EXPECT_EQ(Kill(8, 1, true), "HEADSHOT");
  EXPECT_EQ(lastSound, Game::Sound::FilePath(Game::Sound::Se::Headshot));
  EXPECT_EQ(controller->KillCount(), 1);
}

TEST_F(KillScoreControllerTest, AfterAResetAFirstKillByBulletZeroOrOneShowsNothingNotEvenAHeadshot) {
  for (int index : {0, 1}) {
    controller->Reset();
    EXPECT_EQ(Kill(index, 1, true), "") << index;
    EXPECT_EQ(controller->KillCount(), 1);
  }
}

TEST_F(KillScoreControllerTest, ElevenKillsInARowEndOnLegendary) {
  const std::vector<std::string> expected = {"",          "DOUBLE COMBO", "TRIPLE COMBO", "KILLING SPREE",
                                             "RAMPAGE",   "UNSTOPPABLE",  "DOMINATING",   "GODLIKE",
                                             "LEGENDARY", "LEGENDARY",    "LEGENDARY"};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Kill(10 + static_cast<int>(i), 1), expected[i]) << i;
}

TEST_F(KillScoreControllerTest, AGoalBoxShowsItsMultiplierAndLeavesTheCounters) {
  Kill(3, 1);
  Kill(4, 1);
  ShotInfo box;
  box.coinOrMultiplier = 10;
  const size_t sounds = this->sounds->played.size();
  EXPECT_EQ(Shown([&] { controller->ShowHitInfo({540, 960, 0}, HitKind::GoalBox, box); }), "X10");
  EXPECT_EQ(this->sounds->played.size(), sounds) << "the box's own break sound is elsewhere";
  EXPECT_EQ(controller->KillCount(), 2);
  EXPECT_EQ(controller->LastBulletIndex(), 4);
}

TEST_F(KillScoreControllerTest, TextsStayOnScreenFloatUpAndHide) {
  ShotInfo box;
  box.coinOrMultiplier = 5;
  controller->ShowHitInfo({-500, 5000, 0}, HitKind::GoalBox, box);
  Engine::Text* text = controller->pool.items[0];
  const Engine::Vector3 start = text->transform().Position();
  EXPECT_GT(start.x, 0.0f);
  EXPECT_LT(start.y, 1920.0f);
  world.Step(50);  // 1 s
  EXPECT_NEAR(text->transform().Position().y - start.y, 200.0f, 1.0f);
  world.Step(10);
  EXPECT_FALSE(text->gameObject().ActiveSelf());
}

TEST_F(KillScoreControllerTest, MoreTextsThanThePoolTakesOverTheOldest) {
  ShotInfo box;
  for (int m : {1, 2, 3, 4}) {
    box.coinOrMultiplier = m;
    controller->ShowHitInfo({540, 960, 0}, HitKind::GoalBox, box);
  }
  EXPECT_EQ(controller->pool.items[0]->GetText(), "X4");
  EXPECT_EQ(controller->pool.items[1]->GetText(), "X2");
}

}  // namespace

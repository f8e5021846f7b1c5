#pragma once
// One generated level played by the bot from its first tap to the goal box (or a fall, or a
// time limit), on the hand-wired level of tests/support/LevelPlay.h. Used by the bot's tests and
// by the program that measures its clear rate.
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "game/bot/Bot.h"
#include "game/level/GoalBoxesController.h"
#include "tests/support/LevelPlay.h"

namespace Test {

struct BotRunResult {
  bool completed = false;  // a goal box was hit
  bool failed = false;     // the player fell into the sea or died
  int frames = 0;
  int taps = 0;
  int enemyHits = 0;
  float progress = 0;  // the level's progress at the end
  int exceptions = 0;
};

/// Plays level `levelNumber` (zero-based) of `bundleName` generated from `seed` for at most
/// `maxSeconds` of game time. With `tapLateFrames`, each of the bot's taps reaches the gun that
/// many frames after the bot made it, as taps through the screen do in the game.
inline BotRunResult PlayLevelWithBot(const std::string& bundleName, int levelNumber, std::uint64_t seed,
                                     float maxSeconds = 120, int tapLateFrames = 0) {
  BotRunResult result;
  LevelFixture f(seed);
  LevelPlay play(f, std::make_shared<MemoryUserDataProvider>());
  auto& bot = f.world->CreateGameObject("Bot").AddComponent<Game::Bot>();
  Engine::Subject<Engine::Vector2> late;
  std::deque<std::pair<int, Engine::Vector2>> pending;  // (frame due, tap)
  if (tapLateFrames > 0)
    bot.TapStream().Subscribe([&](Engine::Vector2 at) { pending.emplace_back(result.frames + tapLateFrames, at); });
  if (!play.AddPlayer(tapLateFrames > 0 ? late.AsObservable() : bot.TapStream())) return result;
  Game::Level* level = play.AddLevel(bundleName, levelNumber, seed);
  if (!level) return result;
  level->OnHitStream().Subscribe([&](const Game::HitReport& r) {
    if (r.kind == Game::HitKind::Enemy) ++result.enemyHits;
  });
  bot.Drive(*play.player, level->goalBoxesController->transform().Position());

  const int maxFrames = static_cast<int>(maxSeconds * 60);
  for (; result.frames < maxFrames && !play.Completed() && !play.Failed(); ++result.frames) {
    while (!pending.empty() && pending.front().first <= result.frames) {
      late.OnNext(pending.front().second);
      pending.pop_front();
    }
    play.Step();
  }
  result.completed = play.Completed();
  result.failed = play.Failed();
  result.taps = bot.TapCount();
  result.progress = level->CompletePercentage();
  result.exceptions = f.log.Count(Engine::LogType::Exception);
  return result;
}

}  // namespace Test

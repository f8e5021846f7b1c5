#pragma once
// AutoPlayer: plays the whole game with a finger, level after level, the way a person would.
// It lives beside the game scene (gameManager set before its Start) and
//   - drives a Bot on every new player of the game manager (a new level or a new gun); the
//     bot's taps become taps of a BotFinger through Engine::Input, at the bot's point when no
//     interface element is there, else at the nearest free point of a few around the middle
//     of the screen (a tap on the interface never reaches the gun, so none is wasted there);
//   - lets a gun that flew past the goal tower (PAST_TOWER_DISTANCE beyond it) fall: no more of
//     the bot's taps reach it, so it drops into the sea and the level is tried again, as a
//     person does who missed the tower;
//   - taps the gun itself when it has come no farther along the course (STALL_DISTANCE) for
//     STALL_SECONDS of game time, as a person would whose gun is caught somewhere;
//   - presses the buttons of the screens a person passes between levels: the consent window's
//     accept button and the full-screen buttons of the coin and gun unlock overlays, each once
//     it has been on screen, interactable and topmost at its centre for LOOK_SECONDS of real
//     time (looked for between levels and while the start-up holds the clock); advertisements
//     and the store-review request close by themselves;
//   - logs one line per level played when the next one loads ("Bot: level 3 cleared in 21.40 s,
//     17 taps, 450 coins banked", "Bot: level 4 failed in 9.80 s, 6 taps"), and an error for a
//     level that neither ends nor fails within STUCK_SECONDS of game time, or that the game
//     manager's progress watch failed (both count as stuck);
//   - with levelLimit set, quits the run with exit code 0 once that many levels were played
//     and the next level has loaded (the last level's coins are banked and saved by then).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/bot/BotFinger.h"

namespace Engine {
class Button;
}

namespace Game {

class Bot;
class GameManager;
class Player;

class AutoPlayer final : public Engine::Component {
 public:
  /// Real seconds a button is looked at before it is pressed.
  static constexpr float LOOK_SECONDS = 0.4f;
  /// A gun that came no farther than STALL_DISTANCE beyond its farthest point in STALL_SECONDS
  /// is tapped.
  static constexpr float STALL_SECONDS = 4.0f;
  static constexpr float STALL_DISTANCE = 1.0f;
  /// How far beyond the goal tower (along the course) a gun is let fall.
  static constexpr float PAST_TOWER_DISTANCE = 40.0f;
  /// Game seconds after which a level that neither ended nor failed is stuck.
  static constexpr float STUCK_SECONDS = 180.0f;

  struct Counts {
    int played = 0;
    int cleared = 0;
    int failed = 0;
    int stuck = 0;
    /// Taps that went to the gun, and presses of screen buttons.
    int gunTaps = 0;
    int buttonPresses = 0;
    /// Of those: the consent window's, the coin overlay's, the gun unlock overlay's.
    int consentPresses = 0;
    int coinPresses = 0;
    int unlockPresses = 0;
    /// Taps of a gun that had stopped moving on (among gunTaps).
    int stallTaps = 0;
    /// Levels in which the gun flew past the tower and was let fall.
    int pastTower = 0;
  };

  // Scene data.
  Engine::Ref<GameManager> gameManager;
  /// 0 plays on; otherwise the run quits (exit code 0) after this many levels.
  int levelLimit = 0;

  const Counts& GetCounts() const { return counts; }
  /// A level is being played now (loaded, not yet ended or failed).
  bool InLevel() const { return inLevel; }
  /// Game seconds since the level being played loaded.
  float LevelSeconds() const;
  /// The level being played has passed STUCK_SECONDS.
  bool LevelStuck() const { return stuckReported; }
  BotFinger& Finger() { return finger; }

  void Start() override;
  void Update() override;

 private:
  void OnLevelLoaded();
  void OnLevelOver(bool cleared);
  void LogLevelOver();
  static int RecordCoins();
  /// True when the finger tapped.
  bool TapGun(Engine::Vector2 wanted);
  void UnstickGun();
  /// The button a person would press now, or nullptr; `counter` gets the count it adds to.
  Engine::Button* ScreenButton(int*& counter);
  void PressWhenLooked(Engine::Button* button, int* counter);

  BotFinger finger;
  Engine::Ref<Bot> bot;
  Engine::Ref<Player> driven;
  Engine::Ref<Engine::Button> looking;
  float lookingSince = 0;
  double stallSince = 0;
  float stallZ = 0;
  float towerZ = 0;
  bool lettingFall = false;
  Counts counts;
  double levelStart = 0;
  int levelNumber = 0;
  int levelGunTaps = 0;
  std::string pendingLine;
  bool pendingCleared = false;
  int coinsAtEnd = 0;
  bool inLevel = false;
  bool stuckReported = false;
  /// The game manager's count of attempts failed by its progress watch when the level loaded.
  int timedOutAtStart = 0;
};

}  // namespace Game

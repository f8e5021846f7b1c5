/*
 * Runs the game unattended by reacting to the game manager's level events and by polling once a
 * frame. OnLevelLoaded resets the state of one attempt, OnLevelOver closes it and prepares its log
 * line, and the next load completes that line. Taps for the gun, from the bot or from UnstickGun,
 * all pass through TapGun, while Update sends screen buttons through PressWhenLooked. Both routes
 * share one finger, and inLevel decides which of them is open, except that buttons are also looked
 * for while the clock is stopped.
 */
#include "game/bot/AutoPlayer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/Bot.h"
#include "game/data/IUserDataProvider.h"
#include "game/flow/GameManager.h"
#include "game/level/GoalBoxesController.h"
#include "game/level/Level.h"
#include "game/player/Player.h"
#include "game/ui/UnlockGunOverlay.h"
#include "game/ui/WinCoinOverlay.h"
#include "services/ServiceLocator.h"
#include "services/consent/GdprWindow.h"

namespace Game {

namespace {

// The midpoint of two opposite corners, which holds for a rotated button too: (100, 50) and (300,
// 110) give (200, 80).
Engine::Vector2 CentreOf(const Engine::Button& button) {
  const auto corners = Engine::RectTransform::Of(button.gameObject()).WorldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// The button is what a press at its centre would reach: interactable, and nothing above it.
bool Pressable(Engine::Button* button) {
  if (!button || !button->IsInteractable() || !button->gameObject().ActiveInHierarchy()) return false;
  const auto hits = Engine::EventSystem::Current().RaycastAll(CentreOf(*button));
  if (hits.empty() || !hits.front().gameObject) return false;
  // The front hit may be a label or picture inside the button, so its parents are searched.
  // Comparing with this very button refuses another button that covers it.
  return hits.front().gameObject->GetComponentInParent<Engine::Button>() == button;
}

}  // namespace

float AutoPlayer::LevelSeconds() const {
  // Subtracted as doubles and narrowed afterwards, so a short level keeps its precision late in a
  // long run.
  return inLevel ? static_cast<float>(Engine::Time::GameTimeDouble() - levelStart) : 0.0f;
}

void AutoPlayer::Start() {
  bot = Engine::Ref<Bot>(&gameObject().AddComponent<Bot>());
  bot->TapStream().Subscribe([this](Engine::Vector2 at) { TapGun(at); }).AddTo(*this);
  if (!gameManager) {
    Engine::Log::Error("AutoPlayer: no game manager; the bot only passes the start-up screens");
    return;
  }
  // The subscriptions are tied to this component with AddTo because their callbacks use `this`.
  gameManager->LoadLevelStream().Subscribe([this](Level*) { OnLevelLoaded(); }).AddTo(*this);
  gameManager->LevelEndStream().Subscribe([this](Level*) { OnLevelOver(true); }).AddTo(*this);
  gameManager->LevelFailedStream().Subscribe([this](Level*) { OnLevelOver(false); }).AddTo(*this);
  // The scene may have loaded its first level before this start (a stored test group).
  if (gameManager->CurrentLevel()) OnLevelLoaded();
}

int AutoPlayer::RecordCoins() {
  const auto user = ServiceLocator::Resolve<Data::IUserDataProvider>();
  return user ? user->UserData().coin : 0;
}

void AutoPlayer::LogLevelOver() {
  if (pendingLine.empty()) return;
  std::string line = std::move(pendingLine);
  pendingLine.clear();
  // With 1200 coins when the level ended and 1650 now, the line reports 450 banked.
  if (pendingCleared) line += ", " + std::to_string(RecordCoins() - coinsAtEnd) + " coins banked";
  Engine::Log::Info(line);
}

void AutoPlayer::OnLevelLoaded() {
  // Comes before the limit check, so the last level's line is in the log before the run quits.
  LogLevelOver();
  if (levelLimit > 0 && counts.played >= levelLimit) {
    Engine::Log::Info("Bot: " + std::to_string(counts.played) + " levels played (" + std::to_string(counts.cleared) +
                      " cleared, " + std::to_string(counts.failed) + " failed); the run ends");
    Engine::Application::Quit(0);
  }
  inLevel = true;
  stuckReported = false;
  levelStart = Engine::Time::GameTimeDouble();
  levelNumber = gameManager->CurrentLevelNumber();
  timedOutAtStart = gameManager->TimedOutAttempts();
  levelGunTaps = 0;
  stallSince = levelStart;
  // The lowest float makes the first position UnstickGun sees count as progress, wherever the gun
  // starts.
  stallZ = -std::numeric_limits<float>::max();
  lettingFall = false;
}

void AutoPlayer::OnLevelOver(bool cleared) {
  // An attempt is counted once: a second end or failure event before the next load changes
  // nothing.
  if (!inLevel) return;
  inLevel = false;
  ++counts.played;
  ++(cleared ? counts.cleared : counts.failed);
  // Failed by the game's progress watch: the bot's stuck level, ended sooner.
  if (!cleared && !stuckReported && gameManager && gameManager->TimedOutAttempts() > timedOutAtStart) {
    // Update tests the same flag, so an attempt already reported for its length is not counted as
    // stuck again here.
    stuckReported = true;
    ++counts.stuck;
    Engine::Log::Error("Bot: level " + std::to_string(Engine::Saturating::Add(levelNumber, 1)) +
                       " stuck: no progress along the course for a minute, failed by the game");
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", Engine::Time::GameTimeDouble() - levelStart);
  // Logged when the next level loads, with the coins the screens after this one banked.
  pendingLine = "Bot: level " + std::to_string(Engine::Saturating::Add(levelNumber, 1)) +
                (cleared ? " cleared" : " failed") + " in " + seconds + " s, " + std::to_string(levelGunTaps) + " taps";
  pendingCleared = cleared;
  coinsAtEnd = RecordCoins();
}

bool AutoPlayer::TapGun(Engine::Vector2 wanted) {
  if (!inLevel || lettingFall) return false;
  // With the tower at z = 200, a gun beyond 240 is let fall. The flag holds until the next level
  // loads, so the early return above keeps pastTower to one count per attempt. The check runs when
  // a tap is wanted, not every frame.
  if (Player* player = driven.Get(); player && player->transform().Position().z > towerZ + PAST_TOWER_DISTANCE) {
    lettingFall = true;
    ++counts.pastTower;
    return false;
  }
  auto& events = Engine::EventSystem::Current();
  Engine::Vector2 at = wanted;
  if (events.IsPointerOver(at)) {
    // A few points around the middle of the screen, nearest first.
    const float w = static_cast<float>(Engine::Screen::Width()), h = static_cast<float>(Engine::Screen::Height());
    const std::array<Engine::Vector2, 6> others{
        {{0.5f, 0.4f}, {0.5f, 0.6f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f}, {0.5f, 0.7f}}};
    bool found = false;
    for (const Engine::Vector2& share : others) {
      // The shares scale with the screen: on 1080 x 1920 the first one gives (540, 768).
      at = {share.x * w, share.y * h};
      if (!events.IsPointerOver(at)) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  // The finger can turn a tap down; the counters rise only for taps it took, and UnstickGun relies
  // on the result.
  if (!finger.Tap(at)) return false;
  ++counts.gunTaps;
  ++levelGunTaps;
  return true;
}

void AutoPlayer::UnstickGun() {
  Player* player = driven.Get();
  const double now = Engine::Time::GameTimeDouble();
  if (!inLevel || !player || player->GameFinished() || Engine::Time::TimeScale() < 1) {
    // Time spent between levels, after the finish or in slow motion must not add up to a stall, so
    // the wait starts afresh.
    stallSince = now;
    return;
  }
  // Progress is the farthest point reached: a gun bouncing on the spot (on a box, a step, the
  // tower) makes none.
  const float z = player->transform().Position().z;
  // With stallZ at 50, reaching 50.9 is no progress and 51 is. Small gains still add up, because
  // stallZ stays at 50 until the full distance is made.
  if (z >= stallZ + STALL_DISTANCE) {
    stallZ = z;
    stallSince = now;
    return;
  }
  if (now - stallSince < STALL_SECONDS) return;
  // The wait restarts only when the tap was made. A refused one is tried again on the next frame,
  // and a gun still caught is tapped again after another STALL_SECONDS.
  if (TapGun({Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f})) {
    ++counts.stallTaps;
    stallSince = now;
  }
}

// Checks the consent window first, then the coin overlay, then the gun unlock overlay. Without a
// matching accept button the search goes on to the overlays. The counter points into `counts` and
// is null when no screen is showing.
Engine::Button* AutoPlayer::ScreenButton(int*& counter) {
  counter = nullptr;
  const Engine::World& w = world();
  if (GdprWindow* window = w.FindObjectOfType<GdprWindow>()) {
    for (Engine::Button* b : window->GetComponentsInChildren<Engine::Button>())
      if (b->gameObject().Name() == GdprWindow::ACCEPT_BUTTON_NAME) {
        counter = &counts.consentPresses;
        return b;
      }
  }
  if (WinCoinOverlay* coins = w.FindObjectOfType<WinCoinOverlay>(); coins && coins->IsShowing()) {
    counter = &counts.coinPresses;
    return coins->backgroundButton.Get();
  }
  if (UnlockGunOverlay* unlock = w.FindObjectOfType<UnlockGunOverlay>(); unlock && unlock->IsShowing()) {
    counter = &counts.unlockPresses;
    return unlock->backgroundButton.Get();
  }
  return nullptr;
}

void AutoPlayer::PressWhenLooked(Engine::Button* button, int* counter) {
  if (!Pressable(button)) {
    // A button that is covered or disabled for even one frame loses the time it has been looked
    // at, so the wait must be unbroken.
    looking = Engine::Ref<Engine::Button>();
    return;
  }
  const float now = Engine::Time::RealtimeSinceStartup();
  // Another button starts its own wait: first seen at 10.0 s, it is pressed at about 10.4 s, or
  // later if the finger is still down.
  if (looking.Get() != button) {
    looking = Engine::Ref<Engine::Button>(button);
    lookingSince = now;
    return;
  }
  if (now - lookingSince < LOOK_SECONDS || finger.IsDown()) return;
  if (finger.Tap(CentreOf(*button))) {
    ++counts.buttonPresses;
    if (counter) ++*counter;
    // Forgetting the button makes one that stays on screen wait the full time again instead of
    // being pressed every frame.
    looking = Engine::Ref<Engine::Button>();
  }
}

void AutoPlayer::Update() {
  // Runs before anything else and without conditions, so the finger is updated between levels and
  // with no game manager too.
  finger.Update();
  if (gameManager) {
    Player* player = gameManager->CurrentPlayer();
    Level* level = gameManager->CurrentLevel();
    // A player is handed to the bot once, when it differs from the one driven. Until the level has
    // its goal boxes there is no tower position to give, so the test simply repeats next frame.
    if (player && level && level->goalBoxesController && player != driven.Get()) {
      driven = Engine::Ref<Player>(player);
      const Engine::Vector3 tower = level->goalBoxesController->transform().Position();
      towerZ = tower.z;
      bot->Drive(*player, tower);
    }
  }
  // The gate: taps reach the gun only once it is on screen, and not in a goal box's slow motion.
  if (bot) bot->SetEnabled(gameManager && gameManager->isInputEnabled);
  // Works apart from the bot's gate above: a disabled bot does not stop these taps, only the
  // conditions in UnstickGun and TapGun do.
  UnstickGun();
  // The screens come between levels and behind the loading screen (the clock stopped): no
  // search while a level is played.
  if (!inLevel || Engine::Time::TimeScale() == 0) {
    int* counter = nullptr;
    Engine::Button* button = ScreenButton(counter);
    PressWhenLooked(button, counter);
  }
  if (inLevel && !stuckReported && LevelSeconds() > STUCK_SECONDS) {
    // Reports the level once and leaves it running; it is still counted as cleared or failed if it
    // ends later.
    stuckReported = true;
    ++counts.stuck;
    Engine::Log::Error("Bot: level " + std::to_string(Engine::Saturating::Add(levelNumber, 1)) +
                       " stuck: neither cleared nor failed after " + std::to_string(static_cast<int>(STUCK_SECONDS)) +
                       " s of game time");
  }
}

}  // namespace Game

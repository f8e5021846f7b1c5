/*
 * Gathers the registration of the game's object templates into one pass, so that a single call at
 * start-up is enough. RegisterAll calls the static Register of one template class after another
 * and hands the guns to a helper that picks the player template for each. Nothing is kept here:
 * the results live with the engine.
 */
#include "content/ContentTemplates.h"

#include "content/templates/BulletTemplate.h"
#include "content/templates/CoinGetEffectTemplate.h"
#include "content/templates/CoreServiceRunnerTemplate.h"
#include "content/templates/ElevationTemplate.h"
#include "content/templates/EnemyTemplate.h"
#include "content/templates/ExplosiveBulletTemplate.h"
#include "content/templates/FallColliderTemplate.h"
#include "content/templates/GameUITemplate.h"
#include "content/templates/GdprWindowTemplate.h"
#include "content/templates/GoalBoxTemplate.h"
#include "content/templates/GunBreakTemplate.h"
#include "content/templates/LevelTemplate.h"
#include "content/templates/MuzzleFlashTemplate.h"
#include "content/templates/MuzzleSprayTemplate.h"
#include "content/templates/OverlayRewardSampleItemTemplate.h"
#include "content/templates/OverlayRewardTemplate.h"
#include "content/templates/PlayerLauncherTemplate.h"
#include "content/templates/PlayerMachinegunTemplate.h"
#include "content/templates/PlayerPistolTemplate.h"
#include "content/templates/PlayerShotgunTemplate.h"
#include "content/templates/RoadTemplate.h"
#include "content/templates/SoundManagerTemplate.h"
#include "content/templates/StairTemplate.h"
#include "game/data/GunType.h"

namespace Content {

namespace {

// The player template of each gun; the compiler names a gun without its case.
void RegisterPlayerTemplate(Game::Data::GunType gun) {
  // There is no default case, since one would silence the compiler's warning about a missing gun.
  // A value outside the enumerators matches nothing and registers nothing.
  switch (gun) {
    case Game::Data::GunType::Pistol: PlayerPistolTemplate::Register(); return;
    case Game::Data::GunType::Shotgun: PlayerShotgunTemplate::Register(); return;
    case Game::Data::GunType::Machinegun: PlayerMachinegunTemplate::Register(); return;
    case Game::Data::GunType::Launcher: PlayerLauncherTemplate::Register(); return;
  }
}

}  // namespace

void ContentTemplates::RegisterAll() {
  SoundManagerTemplate::Register();
  CoreServiceRunnerTemplate::Register();
  GdprWindowTemplate::Register();
  // A new gun needs an entry in GUN_TYPES as well as a case in the switch; with the case alone its
  // template is not registered.
  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES) RegisterPlayerTemplate(gun);
  MuzzleFlashTemplate::Register();
  MuzzleSprayTemplate::Register();
  GunBreakTemplate::Register();
  BulletTemplate::Register();
  ExplosiveBulletTemplate::Register();
  EnemyTemplate::Register();
  RoadTemplate::Register();
  ElevationTemplate::Register();
  StairTemplate::Register();
  FallColliderTemplate::Register();
  GoalBoxTemplate::Register();
  CoinGetEffectTemplate::Register();
  LevelTemplate::Register();
  OverlayRewardTemplate::Register();
#if !VELMORANT_RELEASE
  // Release builds do not register this one, so code that creates it needs the same guard. An
  // undefined VELMORANT_RELEASE counts as 0 in the #if, which makes the build a development one.
  OverlayRewardSampleItemTemplate::Register();
#endif
  GameUITemplate::Register();
}

}  // namespace Content

/*
 * Calls the static Register of each template whose header it includes, one after another, so that
 * objects can later be instantiated by path. It keeps no state of its own. The scene builders and
 * other templates refer to these objects by path, so RegisterAll has to run before a scene is
 * built. A new template needs both its include and its call here, since nothing finds templates
 * automatically.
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

namespace Content {

// Registering makes no game object; that happens when a path is instantiated later.
void ContentTemplates::RegisterAll() {
  SoundManagerTemplate::Register();
  CoreServiceRunnerTemplate::Register();
  GdprWindowTemplate::Register();
  PlayerPistolTemplate::Register();
  PlayerShotgunTemplate::Register();
  PlayerMachinegunTemplate::Register();
  PlayerLauncherTemplate::Register();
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
  // Just the call is conditional: the header is included in release builds as well, where this
  // path stays unregistered. Release code must therefore not instantiate the sample item.
  OverlayRewardSampleItemTemplate::Register();
#endif
  GameUITemplate::Register();
}

}  // namespace Content

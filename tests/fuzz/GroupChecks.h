#pragma once
// What every applied test group must give the game, whatever its strings: each number inside
// the range the game uses it in (so a level can end and the gun comes on screen).
#include <cmath>

#include "game/data/ABTestExtension.h"
#include "game/data/ABTestGroup.h"

namespace Fuzz {

inline void TrapUnlessUsable(const Game::Data::ABTestGroup& group) {
  using Game::Data::ABTestExtension;
  using Game::Data::ABTestGroup;
  auto inside = [](const ABTestGroup::Range& range, auto value) {
    return std::isfinite(value) && range.Contains(value);
  };
  if (!inside(ABTestGroup::GUN_BACK_MOVE_POWER_RANGE, group.GunBackMovePower()) ||
      !inside(ABTestGroup::BOUNCE_RANGE, group.Bounce()) ||
      !inside(ABTestGroup::CAMERA_SMOOTH_TIME_RANGE, group.CameraSmoothTime()) ||
      !inside(ABTestGroup::CAMERA_ZOOM_SPEED_RANGE, group.CameraZoomSpeed()))
    __builtin_trap();
  const auto levels = ABTestExtension::GetUnlockLevels(group);
  for (int level : levels)
    if (!inside(ABTestExtension::UNLOCK_LEVEL_RANGE, static_cast<double>(level))) __builtin_trap();
  const auto zoom = ABTestExtension::GetZoomRange(group);
  if (!inside(ABTestExtension::ZOOM_RANGE_RANGE, zoom.x) || !inside(ABTestExtension::ZOOM_RANGE_RANGE, zoom.y))
    __builtin_trap();
}

}  // namespace Fuzz

#pragma once
// Shooter: fires a fan of small interface icons (coins flying to a counter, say) from one
// screen point to another. Icons come from a pool of rects under a screen-space canvas, where
// world positions are screen pixels.
#include <optional>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "kit/PoolingContainer.h"

namespace Tavrel::HyperCasual {

class Shooter final : public Engine::Component {
 public:
  class Pool : public PoolingContainer<Engine::RectTransform> {};

  /// The plane in which screen points are placed, and the icon pool (scene settings).
  Engine::Ref<Engine::RectTransform> _root;
  Pool _pool;

  /// Returns every icon to the pool.
  void Format();
  /// A screen-space interface: world points are screen points.
  Engine::Vector3 WorldToScreenPoint(const Engine::Vector3& worldPoint) const { return worldPoint; }
  /// After `delay` seconds, `amount` icons pop out around `fromScreenPoint` (within `spread`
  /// pixels), wait, and fly together to `toScreenPoint`, each deactivated (freed) on arrival.
  /// Nothing (and a logged error) when a point cannot be placed on the root's plane.
  std::optional<Engine::Sequence> SpreadFire(int amount, Engine::Vector2 fromScreenPoint, Engine::Vector2 toScreenPoint,
                                             Engine::Vector2 spread, float delay);
  /// The screen point on the root's plane, seen straight along +z; nothing when the plane is
  /// edge-on or behind.
  std::optional<Engine::Vector3> ScreenPointToPlane(Engine::Vector2 screenPoint) const;

 private:
  Engine::Sequence SpreadAndMove(Engine::RectTransform& icon, const Engine::Vector3& from, const Engine::Vector3& to,
                                 Engine::Vector2 spread);
};

}  // namespace Tavrel::HyperCasual

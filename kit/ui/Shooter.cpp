/*
 * Flies pooled icons from one screen point to another and hands the caller a single sequence for
 * the whole volley. Both points are first projected onto the root's plane, then each icon gets a
 * flight of its own, and the flights are joined to run side by side. A flight ends by deactivating
 * its icon.
 */
#include "kit/ui/Shooter.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"

namespace Tavrel::HyperCasual {

void Shooter::Format() { _pool.CollectAll(); }

std::optional<Engine::Vector3> Shooter::ScreenPointToPlane(Engine::Vector2 screenPoint) const {
  const auto* root = _root.Get();
  if (!root) return std::nullopt;
  const Engine::Transform& t = root->transform();
  const Engine::Vector3 normal = t.Forward();
  const Engine::Vector3 direction(0, 0, 1);
  // Start well in front of the interface so a plane at z 0 is hit ahead of the ray.
  const Engine::Vector3 origin(screenPoint.x, screenPoint.y, t.Position().z - 1000.0f);
  const float facing = glm::dot(normal, direction);
  // Near zero the ray runs along the plane, and the division below would give a huge or infinite
  // distance.
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  // For a plane at z 0 facing +z the ray starts at z -1000, so this is 1000 / 1 and the hit lands
  // at z 0.
  const float distance = glm::dot(t.Position() - origin, normal) / facing;
  if (distance <= 0) return std::nullopt;
  return origin + direction * distance;
}

std::optional<Engine::Sequence> Shooter::SpreadFire(int amount, Engine::Vector2 fromScreenPoint,
                                                    Engine::Vector2 toScreenPoint, Engine::Vector2 spread,
                                                    float delay) {
  const auto from = ScreenPointToPlane(fromScreenPoint);
  const auto to = ScreenPointToPlane(toScreenPoint);
  if (!from || !to) {
    Engine::Log::Error("何か失敗してますよ");
    return std::nullopt;
  }
  Engine::Sequence sequence = Engine::Tweens::NewSequence();
  sequence.AppendInterval(delay);
  bool first = true;
  for (int i = 0; i < amount; ++i) {
    Engine::RectTransform* icon = _pool.Get();
    // When the pool gives no icon the volley is just smaller; the icons already taken still fly.
    if (!icon) break;
    Engine::Sequence flight = SpreadAndMove(*icon, *from, *to, spread);
    if (first) {
      // Append puts the first flight after the delay, and Join then starts the others together
      // with it. Joining the first one too would tie it to the delay itself.
      sequence.Append(flight);
      first = false;
    } else {
      sequence.Join(flight);
    }
  }
  return sequence;
}

Engine::Sequence Shooter::SpreadAndMove(Engine::RectTransform& icon, const Engine::Vector3& from,
                                        const Engine::Vector3& to, Engine::Vector2 spread) {
  // The spread is a full width centred on the start: 100 gives offsets from -50 to 50.
  const Engine::Vector3 offset(Engine::Random::Range(-spread.x / 2, spread.x / 2),
                               Engine::Random::Range(-spread.y / 2, spread.y / 2), 0);
  const bool flip = Engine::Random::Range(0, 2) == 1;
  Engine::Transform& t = icon.transform();
  t.SetPosition(from);
  // The icon is placed right away, before the volley's delay has passed, so scale 0 keeps it
  // unseen until its flight starts.
  t.SetLocalScale(Engine::Vector3(0));
  Engine::Sequence s = Engine::Tweens::NewSequence();
  // The pop takes 0.35 s (the longer of the two joined tweens), the wait 0.5 s and the flight 0.25
  // s, 1.1 s in all. Opposite easing on x and y bends the path, and the flip picks the side.
  s.Append(Engine::Tweens::Scale(t, 1.0f, 0.35f).SetEase(Engine::Ease::OutBack))
      .Join(Engine::Tweens::Move(t, from + offset, 0.25f))
      .AppendInterval(0.5f)
      .Append(Engine::Tweens::MoveX(t, to.x, 0.25f).SetEase(flip ? Engine::Ease::OutQuad : Engine::Ease::InQuad))
      .Join(Engine::Tweens::MoveY(t, to.y, 0.25f).SetEase(flip ? Engine::Ease::InQuad : Engine::Ease::OutQuad))
      .AppendCallback([ref = Engine::Ref<Engine::RectTransform>(&icon)] {
        if (ref) ref->gameObject().SetActive(false);
      });
  return s;
}

}  // namespace Tavrel::HyperCasual

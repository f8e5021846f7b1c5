/*
 * Steps the world's tweens once per frame and ends or finds them on request. Ending a tween just
 * clears `active`; the entry stays in the list until the erase at the end of Tweens(), so
 * callbacks can end or add tweens while a loop is running. Entries marked inSequence are passed
 * over and then dropped.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) { tweens.push_back(std::move(tween)); }

void TweenSystem::Tweens() {
  const TimeState& time = world.GetTime();
  const double scaled = time.deltaTime;
  const double real = time.unscaledDeltaTime;
  const size_t n = tweens.size();
  for (size_t i = 0; i < n; ++i) {
    // Points at the tween itself, not into the list, so it holds even if a callback adds a tween
    // and the list reallocates.
    detail::TweenCore* t = tweens[i].get();
    if (!t->active || t->inSequence || t->paused) continue;
    if (!t->TargetsAlive()) {
      t->active = false;
      continue;
    }
    t->elapsed += t->realTime ? real : scaled;
    // `active` is tested again because OnUpdate may have killed the tween. It is cleared before
    // FireComplete, so a Kill(true) inside OnComplete finds it ended and can't run the callback
    // twice.
    if (t->Goto(t->elapsed) && t->active) {
      t->active = false;
      t->FireComplete();
    }
  }
  std::erase_if(tweens, [](const auto& t) { return !t->active || t->inSequence; });
}

void TweenSystem::End(detail::TweenCore& tween, bool complete) {
  if (!tween.active) return;
  if (complete && tween.TargetsAlive()) {
    tween.GotoEnd();
    if (!tween.active) return;  // killed by its own OnUpdate
    tween.active = false;
    tween.FireComplete();
    return;
  }
  tween.active = false;
}

int TweenSystem::Kill(const Object& target, bool complete) {
  int count = 0;
  // Index loop over a size fixed now: an OnComplete may start new tweens on the same target.
  const size_t n = tweens.size();
  for (size_t i = 0; i < n; ++i) {
    auto t = tweens[i];
    // The expired() test rules out a new object that happens to sit at a destroyed target's
    // address.
    if (!t->active || t->inSequence || t->targetRaw != &target || t->target.expired()) continue;
    End(*t, complete);
    ++count;
  }
  return count;
}

bool TweenSystem::IsTweening(const Object& target) const {
  return std::any_of(tweens.begin(), tweens.end(), [&target](const auto& t) {
    return t->active && !t->inSequence && t->targetRaw == &target && !t->target.expired();
  });
}

int TweenSystem::KillAll(bool complete) {
  int count = 0;
  const size_t n = tweens.size();
  for (size_t i = 0; i < n; ++i) {
    auto t = tweens[i];
    if (!t->active || t->inSequence) continue;
    End(*t, complete);
    ++count;
  }
  return count;
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(
      std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->active && !t->inSequence; }));
}

// Starting from a nonzero state these steps can't reach 0, so a shake gets a usable seed.
std::uint32_t TweenSystem::NextSeed() {
  seedState ^= seedState << 13;
  seedState ^= seedState >> 17;
  seedState ^= seedState << 5;
  return seedState;
}

}  // namespace Engine

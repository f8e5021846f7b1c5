/*
 * Draws random values from ranges and evaluates keyed gradients and curves. Both key types share
 * two templates: InsertKey keeps the keys sorted by time, and EvaluateKeys depends on that order
 * for its binary search.
 */
#include "engine/render/EffectRanges.h"

#include <algorithm>

#include "engine/platform/Random.h"

namespace Engine {

// Equal ends return without a draw, so a constant does not advance the random sequence.
float FloatRange::Sample() const { return min == max ? min : Random::Range(min, max); }

Color ColorRange::Sample() const { return min == max ? min : glm::mix(min, max, Random::Value()); }

namespace {
template <class Key, class Value>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value fallback, Value Key::*member) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().*member;
  if (t >= keys.back().time) return keys.back().*member;
  // Finds the first key later than t. With t strictly between the end keys, it has a predecessor.
  // Keys 2 at time 0 and 6 at time 1 give 3 at t = 0.25.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  const float span = b.time - a.time;
  const float f = span > 0 ? (t - a.time) / span : 0;
  return a.*member + (b.*member - a.*member) * f;
}
template <class Key>
void InsertKey(std::vector<Key>& keys, const Key& key) {
  // A key with an equal time goes after the existing ones, which makes a step in the curve.
  auto it = std::upper_bound(keys.begin(), keys.end(), key.time, [](float v, const Key& k) { return v < k.time; });
  keys.insert(it, key);
}
}  // namespace

Gradient::Gradient(std::initializer_list<Key> list) {
  for (const Key& k : list) AddKey(k.time, k.color);
}
void Gradient::AddKey(float time, const Color& color) { InsertKey(keys, Key{time, color}); }
Color Gradient::Evaluate(float t) const { return EvaluateKeys(keys, t, Colors::White, &Key::color); }

Curve::Curve(std::initializer_list<Key> list) {
  for (const Key& k : list) AddKey(k.time, k.value);
}
void Curve::AddKey(float time, float value) { InsertKey(keys, Key{time, value}); }
// An empty curve gives 1, an empty gradient white.
float Curve::Evaluate(float t) const { return EvaluateKeys(keys, t, 1.0f, &Key::value); }

}  // namespace Engine

#pragma once
// Value types of the effects: a float drawn from a range, a colour drawn between two colours,
// a colour gradient and a float curve over a 0..1 parameter (a particle's life). Draws use
// the engine's Random, so a seeded run repeats.
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// A value drawn uniformly from [min, max] (both equal: a constant).
struct FloatRange {
  FloatRange(float value = 0) : min(value), max(value) {}  // NOLINT: a constant converts
  FloatRange(float min, float max) : min(min), max(max) {}
  float Sample() const;
  float min;
  float max;
};

/// A colour drawn between two colours (one random blend factor for all channels).
struct ColorRange {
  ColorRange(const Color& value = Colors::White) : min(value), max(value) {}  // NOLINT
  ColorRange(const Color& min, const Color& max) : min(min), max(max) {}
  Color Sample() const;
  Color min;
  Color max;
};

/// Colour keys over 0..1, linearly interpolated; held before the first and after the last.
class Gradient {
 public:
  struct Key {
    float time;
    Color color;
  };
  Gradient() = default;
  Gradient(std::initializer_list<Key> list);
  /// From `from` to `to` over 0..1.
  static Gradient Between(const Color& from, const Color& to) { return Gradient{{0, from}, {1, to}}; }
  void AddKey(float time, const Color& color);
  Color Evaluate(float t) const;
  bool Empty() const { return keys.empty(); }

 private:
  std::vector<Key> keys;
};

/// Float keys over 0..1, linearly interpolated; held before the first and after the last.
class Curve {
 public:
  struct Key {
    float time;
    float value;
  };
  Curve() = default;
  Curve(std::initializer_list<Key> list);
  static Curve Linear(float from, float to) { return Curve{{0, from}, {1, to}}; }
  void AddKey(float time, float value);
  float Evaluate(float t) const;
  bool Empty() const { return keys.empty(); }

 private:
  std::vector<Key> keys;
};

}  // namespace Engine

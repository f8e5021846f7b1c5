#pragma once
// Decibel conversions of the sound kit: levels are decibels, sources take linear gain.
#include <cmath>
#include <limits>

#include "engine/core/Elementary.h"

namespace Tavrel {

/// 10^(d / 20).
inline float FromDecibel(float decibel) { return Engine::Mathf::Pow(10.0f, decibel / 20.0f); }
/// 20 log10(v) for v > 0, else the lowest finite float.
inline float ToDecibel(float volume) {
  return volume > 0 ? 20.0f * Engine::Mathf::Log10(volume) : std::numeric_limits<float>::lowest();
}

}  // namespace Tavrel

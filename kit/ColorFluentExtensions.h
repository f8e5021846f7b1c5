#pragma once
// Copies of a colour with channels replaced.
#include "engine/core/Math.h"

namespace Tavrel::HyperCasual {

class ColorFluentExtensions {
 public:
  static Engine::Color WithR(Engine::Color c, float r) { return {r, c.g, c.b, c.a}; }
  static Engine::Color WithG(Engine::Color c, float g) { return {c.r, g, c.b, c.a}; }
  static Engine::Color WithB(Engine::Color c, float b) { return {c.r, c.g, b, c.a}; }
  /// Replaces red, green and blue; keeps alpha.
  static Engine::Color WithRGB(Engine::Color c, float r, float g, float b) { return {r, g, b, c.a}; }
  static Engine::Color WithAlpha(Engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
};

}  // namespace Tavrel::HyperCasual

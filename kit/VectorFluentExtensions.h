/*
 * Takes vectors by value and returns new ones, so the caller's vector stays as it was and calls
 * can be nested.
 */
#pragma once
// Copies of a vector with one component replaced or offset.
#include "engine/core/Math.h"

namespace Tavrel::HyperCasual {

// For v = (1, 2), WithX(v, 5) gives (5, 2) and WithOffsetX(v, 5) gives (6, 2). The Vector3 offsets
// are spelled WitOffsetX, WitOffsetY and WitOffsetZ, and callers must use those names.
class VectorFluentExtensions {
 public:
  static Engine::Vector2 WithX(Engine::Vector2 v, float x) { return {x, v.y}; }
  static Engine::Vector2 WithY(Engine::Vector2 v, float y) { return {v.x, y}; }
  static Engine::Vector2 WithOffsetX(Engine::Vector2 v, float x) { return {v.x + x, v.y}; }
  static Engine::Vector2 WithOffsetY(Engine::Vector2 v, float y) { return {v.x, v.y + y}; }

  static Engine::Vector3 WithX(Engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static Engine::Vector3 WithY(Engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static Engine::Vector3 WithZ(Engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  static Engine::Vector3 WitOffsetX(Engine::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
  static Engine::Vector3 WitOffsetY(Engine::Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
  static Engine::Vector3 WitOffsetZ(Engine::Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
};

}  // namespace Tavrel::HyperCasual

/*
 * Blends one surface value of two touching materials under the stronger of their two rules.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace Engine {

// Values 0.2 under Average and 0.6 under Maximum give 0.6; with both under Average they give 0.4.
float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine ruleA, float b, PhysicsMaterialCombine ruleB) {
  // The enumeration is in order of strength.
  switch (std::max(ruleA, ruleB)) {
    case PhysicsMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicsMaterialCombine::Minimum: return std::min(a, b);
    case PhysicsMaterialCombine::Multiply: return a * b;
    case PhysicsMaterialCombine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

}  // namespace Engine

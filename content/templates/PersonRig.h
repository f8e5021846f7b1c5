#pragma once
// PersonRig: the low-poly person of the enemy template, about one unit tall in its own space
// (feet at 0, top of the head at 1), facing +z, arms hanging at rest. One skeleton of named
// bones (Hips, Chest, Head, UpperArm.R/L, LowerArm.R/L, Hand.R/L, UpperLeg.R/L, LowerLeg.R/L)
// is built twice with the same child order: once as the living model (mesh parts only, posed
// by the animator) and once as the ragdoll (each part a rigid body with its collider, jointed
// to its parent), so that a pose copies across child by child. The parts' vertex colours give
// shirt, trousers, shoes and eyes; the material colour (or a renderer's override) tints them.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Material;
class Renderer;
class Transform;
}  // namespace Engine

namespace Content {

class PersonRig {
 public:
  struct Built {
    /// The root bone (Hips).
    Engine::Transform* root = nullptr;
    std::map<std::string, Engine::Transform*> bones;
    std::vector<Engine::Renderer*> renderers;
  };

  /// The living model's bones under `parent`.
  static Built BuildModel(Engine::GameObject& parent, const std::shared_ptr<Engine::Material>& material);
  /// The ragdoll's bones under `parent`, each with a body, a collider and (but the hips) a
  /// joint to its parent bone, on `layer`.
  static Built BuildRagdoll(Engine::GameObject& parent, const std::shared_ptr<Engine::Material>& material, int layer);

  /// Height of the head point above the feet (local units).
  static constexpr float HEIGHT = 1.0f;
  /// Local position of the head's centre relative to the Head bone.
  static constexpr float HEAD_CENTER_Y = 0.1f;
  static constexpr float HEAD_RADIUS = 0.105f;
};

}  // namespace Content

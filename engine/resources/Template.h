#pragma once
// Template: an object prefab registered by code under a resource path. Its builder fills an
// inactive root object: adds components, children (and nested templates), sets fields.
//
// Instantiate(parent):
//   1. creates the root, inactive, under `parent` (at the root of the world when nullptr),
//      named after the last segment of the path ("Prefabs/SoundManager" -> "SoundManager");
//   2. runs the builder on it: no hook of the tree runs yet, so every Awake sees the whole
//      tree, its fields already set;
//   3. activates the root (unless the template keeps it inactive): Awake, then OnEnable, run
//      for the whole tree, parents before children, as far as the parent is active. Start runs
//      on the next frame.
// Instantiate(parent, position, rotation) does the same and, between steps 2 and 3, places the
// root at that world position and rotation (whatever the builder gave it), so every Awake and
// OnEnable already sees the final pose and a body made there starts where it belongs.
// An exception thrown by the builder is logged as an exception; the half-built root is
// destroyed at once and nullptr is returned.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;
class Transform;

class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Template(std::string path, Builder builder, bool rootActive);

  const std::string& Path() const { return path; }
  /// The root's name: the last segment of the path.
  const std::string& Name() const { return name; }
  /// False when instances keep their root inactive (the builder's tree waits for activation).
  bool RootActive() const { return rootActive; }

  /// See above. Needs a world: the parent's, else the current one (none: logged error, nullptr).
  GameObject* Instantiate(Transform* parent = nullptr) const;
  /// See above: the root placed at a world pose before its hooks run.
  GameObject* Instantiate(Transform* parent, const Vector3& position, const Quaternion& rotation) const;

 private:
  std::string path;
  std::string name;
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  GameObject* Build(Transform* parent, const std::optional<Pose>& pose) const;
  Builder builder;
  bool rootActive;
};

}  // namespace Engine

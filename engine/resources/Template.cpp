/*
 * Builds an instance of a template in a fixed order: create an inactive root, run the builder,
 * apply the pose, activate. Both Instantiate overloads end in Build, which returns nullptr when
 * any stage leaves no living root.
 */
#include "engine/resources/Template.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

Template::Template(std::string path, Builder builder, bool rootActive)
    : path(std::move(path)), builder(std::move(builder)), rootActive(rootActive) {
  // this-> is needed: the plain name is the parameter, which has already been moved from.
  const size_t slash = this->path.find_last_of('/');
  name = slash == std::string::npos ? this->path : this->path.substr(slash + 1);
}

GameObject* Template::Instantiate(Transform* parent) const { return Build(parent, std::nullopt); }

GameObject* Template::Instantiate(Transform* parent, const Vector3& position, const Quaternion& rotation) const {
  return Build(parent, Pose{position, rotation});
}

GameObject* Template::Build(Transform* parent, const std::optional<Pose>& pose) const {
  if (parent && !parent->IsAlive()) {
    Log::Error("Template.Instantiate: the parent of \"" + path + "\" is destroyed");
    return nullptr;
  }
  if (!parent && !World::HasCurrent()) {
    Log::Error("Template.Instantiate: no world to create \"" + path + "\" in");
    return nullptr;
  }
  // The parent's world wins over the current one, so parent and child share a world.
  World& world = parent ? parent->gameObject().world() : World::Current();
  GameObject& root = world.CreateInactiveGameObject(name, parent);
  const std::string where = "Template \"" + path + "\"";
  const bool built = World::Guard(where.c_str(), nullptr, [&] {
    // Calling an empty std::function would throw, so a template without a builder yields a bare
    // root.
    if (builder) builder(root);
  });
  if (!built) {
    if (root.IsAlive()) world.DestroyImmediate(root);
    return nullptr;
  }
  // A builder can finish normally and still have destroyed its own root.
  if (!root.IsAlive()) return nullptr;
  if (pose) {
    root.transform().SetPositionAndRotation(pose->position, pose->rotation);
  }
  if (rootActive) root.SetActive(true);
  // Hooks run by the activation may destroy the root, hence one more check.
  return root.IsAlive() ? &root : nullptr;
}

}  // namespace Engine

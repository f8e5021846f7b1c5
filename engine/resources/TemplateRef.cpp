/*
 * Checks for an empty path, then leaves the lookup and the building to Templates at each use, so
 * no template pointer is held between calls.
 */
#include "engine/resources/TemplateRef.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

namespace Engine {

bool TemplateRef::IsRegistered() const { return !path.empty() && Templates::Contains(path); }

GameObject* TemplateRef::Instantiate(Transform* parent) const {
  if (path.empty()) {
    Log::Error("TemplateRef.Instantiate: the template reference is empty");
    return nullptr;
  }
  return Templates::Instantiate(path, parent);
}

GameObject* TemplateRef::Instantiate(Transform* parent, const Vector3& position, const Quaternion& rotation) const {
  if (path.empty()) {
    Log::Error("TemplateRef.Instantiate: the template reference is empty");
    return nullptr;
  }
  return Templates::Instantiate(path, parent, position, rotation);
}

// RootComponent calls this once the instance is fully built, so an active root may already have
// run its Awake. The type appears by its loader's name if it has one, else demangled.
void TemplateRef::RejectInstance(GameObject& root, const std::type_info& type) const {
  Log::Error("TemplateRef.Instantiate: the root of \"" + path + "\" has no " +
             Resources::TypeName(std::type_index(type)));
  root.world().DestroyImmediate(root);
}

}  // namespace Engine

#pragma once
// Templates: the registry of templates (object prefabs) by resource path. content/ registers
// every template at start-up; game code instantiates them by path or through a TemplateRef.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Template.h"
#include "engine/resources/TemplateRef.h"

namespace Engine {

class Templates {
 public:
  /// Registers (or replaces) the template at `path` (a valid resource path; asserts
  /// otherwise) and returns its handle. `rootActive` false keeps each instance's root inactive.
  static TemplateRef Register(const std::string& path, Template::Builder builder, bool rootActive = true);
  /// The template at `path`, or nullptr.
  static std::shared_ptr<const Template> Find(const std::string& path);
  static bool Contains(const std::string& path);
  /// Instantiates the template at `path` under `parent`; unknown path: a logged error and
  /// nullptr.
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
  /// The same with the root at a world pose before its Awake (see Template).
  static GameObject* Instantiate(const std::string& path, Transform* parent, const Vector3& position,
                                 const Quaternion& rotation);
  /// Every registered path, sorted.
  static std::vector<std::string> Paths();
  static void Unregister(const std::string& path);
  /// Removes every template (tests).
  static void Clear();
};

}  // namespace Engine

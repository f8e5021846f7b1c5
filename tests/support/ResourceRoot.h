#pragma once
// Points the resource root at a folder for the lifetime of the object (a test's own assets),
// then back at the build's assets.
#include <string>

#include "engine/resources/Resources.h"

namespace Test {

class ResourceRoot {
 public:
  explicit ResourceRoot(const std::string& folder) { Engine::Resources::SetRoot(folder); }
  ~ResourceRoot() { Engine::Resources::SetRoot(Engine::Resources::DefaultRoot()); }
  ResourceRoot(const ResourceRoot&) = delete;
  ResourceRoot& operator=(const ResourceRoot&) = delete;
};

}  // namespace Test

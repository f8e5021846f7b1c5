/*
 * Stores a load's outcome in its request and marks it done last.
 */
#include "engine/resources/ResourceRequest.h"

namespace Engine {

void ResourceRequest::Complete(std::shared_ptr<void> loaded, std::type_index loadedType, std::string loadedTypeName,
                               std::string failure) {
  asset = std::move(loaded);
  type = loadedType;
  // Tests the asset just stored, so a failed load keeps no type name.
  typeName = asset ? std::move(loadedTypeName) : std::string();
  error = std::move(failure);
  done = true;
}

}  // namespace Engine

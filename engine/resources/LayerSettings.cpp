/*
 * Passes the layer-name resource on to Layers, testing for existence first so that a missing one
 * never reaches the loader.
 */
#include "engine/resources/LayerSettings.h"

#include "engine/platform/Layers.h"
#include "engine/resources/Resources.h"

namespace Engine {

bool LayerSettings::Load() {
  if (!Resources::Exists(RESOURCE)) return false;
  const auto settings = Resources::LoadJson(RESOURCE);
  return settings && Layers::Load(*settings);
}

}  // namespace Engine

/*
 * Forwards to the template's own instantiation and passes a null result on unchanged.
 */
#include "game/common/VelmorantUtils.h"

#include "engine/core/GameObject.h"

namespace Game {

Engine::GameObject* VelmorantUtils::InstantiatePrefab(const Engine::TemplateRef& prefab, Engine::Transform* parent) {
  return prefab.Instantiate(parent);
}

}  // namespace Game

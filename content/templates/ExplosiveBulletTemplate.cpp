/*
 * Registers the prefab by passing its root to the builder in BulletTemplate with the explosive
 * type.
 */
#include "content/templates/ExplosiveBulletTemplate.h"

#include "content/templates/BulletTemplate.h"
#include "engine/resources/Templates.h"

namespace Content {

void ExplosiveBulletTemplate::Register() {
  Engine::Templates::Register(
      PATH, [](Engine::GameObject& root) { BulletTemplate::Build(root, Game::Data::BulletType::Explosive); });
}

}  // namespace Content

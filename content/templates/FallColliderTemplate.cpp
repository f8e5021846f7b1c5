/*
 * Registers a trigger box that reaches 20 units to each side, from y -10 to 10 and from z 0 to 10,
 * so falling bodies pass through it and are still noticed.
 */
#include "content/templates/FallColliderTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Layers.h"
#include "engine/resources/Templates.h"

namespace Content {

void FallColliderTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    root.SetTag("Sea");
    root.SetLayer(Engine::Layers::IGNORE_RAYCAST_LAYER);
    auto& collider = root.AddComponent<Engine::BoxCollider>();
    collider.SetIsTrigger(true);
    collider.SetCenter({0, 0, 5});
    collider.SetSize({40, 20, 10});
  });
}

}  // namespace Content

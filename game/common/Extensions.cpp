/*
 * Clears a node's direct children through the world the node belongs to, either deferred or at
 * once.
 */
#include "game/common/Extensions.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Game {

void Extensions::DestroyChildren(Engine::Transform& node) {
  const std::vector<Engine::Transform*> children =
      node.Children();  // NOLINT(performance-unnecessary-copy-initialization): destroying changes the list
  // Children A, B, C go in the order C, B, A; a node without children is left as it is.
  for (auto it = children.rbegin(); it != children.rend(); ++it) node.world().Destroy((*it)->gameObject());
}

void Extensions::DestroyChildrenImmediate(Engine::Transform& node) {
  const std::vector<Engine::Transform*> children =
      node.Children();  // NOLINT(performance-unnecessary-copy-initialization): destroying changes the list
  for (auto it = children.rbegin(); it != children.rend(); ++it) node.world().DestroyImmediate((*it)->gameObject());
}

}  // namespace Game

/*
 * Keeps an object's component list and its active state, and answers hierarchy questions through
 * its Transform. SetActive changes the object's own flag and RecomputeActive combines it with the
 * parent's state; the world then carries out a real transition over the subtree.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : worldPtr(&world), name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int value) {
  assert(value >= 0 && value < 32 && "layers are 0..31");
  if (layer == value) return;
  layer = value;
  worldPtr->NextSceneVersion();
}

void GameObject::SetActive(bool value) {
  if (activeSelf == value || !IsAlive()) return;
  activeSelf = value;
  GameObject* p = Parent();
  // A root has no parent to hold it back, so it counts as having an active one.
  RecomputeActive(p ? p->activeInHierarchy : true);
}

void GameObject::RecomputeActive(bool parentActive) {
  // Under an inactive parent, setting activeSelf to true still gives false here, so nothing is
  // activated.
  const bool now = parentActive && activeSelf && IsAlive();
  if (now == activeInHierarchy) return;
  if (now) {
    worldPtr->ActivateTree(*this);
  } else {
    worldPtr->DeactivateTree(*this);
  }
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  assert(IsAlive() && "adding a component to a destroyed object");
  Component& c = *component;
  c.owner = this;
  components.push_back(std::move(component));
  // Runs last because Awake may use the owner or look this component up in the list. The reference
  // stays valid, as the list now shares ownership.
  if (activeInHierarchy) worldPtr->AwakeAndEnable(c);
}

std::vector<Component*> GameObject::Components() const {
  std::vector<Component*> out;
  out.reserve(components.size());
  for (auto& c : components)
    if (c->IsAlive()) out.push_back(c.get());
  return out;
}

// Before the Transform is set, the object reads as a root.
GameObject* GameObject::Parent() const {
  Transform* p = transformPtr ? transformPtr->Parent() : nullptr;
  return p ? &p->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  if (!transformPtr) return out;
  out.reserve(transformPtr->Children().size());
  for (Transform* t : transformPtr->Children()) out.push_back(&t->gameObject());
  return out;
}

bool GameObject::IsDontDestroyOnLoad() const {
  // The mark is inherited downwards only: a marked child does not keep its parent.
  for (const GameObject* o = this; o; o = o->Parent())
    if (o->dontDestroyOnLoad) return true;
  return false;
}

}  // namespace Engine

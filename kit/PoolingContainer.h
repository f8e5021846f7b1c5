#pragma once
// PoolingContainer<T>: a pool of scene objects that are activated and deactivated instead of
// being made and destroyed. T is the component on the root of the template the members are
// made from. A member is in use exactly when its own active flag is set; the pool keeps no
// other state, so a member its user deactivates (at the end of its animation, say) is free
// again without telling the pool. Members are never removed: the list only grows, by one each
// time Get finds none free. Main thread only.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/TemplateRef.h"

namespace Tavrel::HyperCasual {

template <class T>
class PoolingContainer {
 public:
  virtual ~PoolingContainer() = default;

  /// The template members are made from and the parent they live under.
  void Setup(const Engine::TemplateRef& prefab, Engine::Transform* container) {
    _prefab = prefab;
    _container = container;
  }
  /// Generates members until the list holds at least `amount`.
  void Prepare(int amount) {
    while (static_cast<int>(_list.size()) < amount)
      if (!Generate()) return;
  }
  /// Every member, in list order, back under the container and inactive.
  virtual void CollectAll() {
    for (const Engine::Ref<T>& member : _list) {
      if (!member) continue;
      member->transform().SetParent(_container.Get());
      member->gameObject().SetActive(false);
    }
  }
  /// The first inactive member in list order, or a new one; activated before it is returned.
  /// nullptr when a new one cannot be made (the template is missing; logged).
  virtual T* Get() {
    T* found = nullptr;
    for (const Engine::Ref<T>& member : _list)
      if (member && !IsUsed(*member)) {
        found = member.Get();
        break;
      }
    if (!found) found = Generate();
    if (found) found->gameObject().SetActive(true);
    return found;
  }
  /// The active members, in list order.
  std::vector<T*> GetActives() const {
    std::vector<T*> actives;
    for (const Engine::Ref<T>& member : _list)
      if (member && IsUsed(*member)) actives.push_back(member.Get());
    return actives;
  }
  /// Makes a member under the container, inactive, named "<template name>_<members before
  /// it>" (the first of a template named Coin is Coin_0), at local position zero with the
  /// template's own scale, and appends it. nullptr (logged) when the template is missing or
  /// its root has no T.
  virtual T* Generate() {
    T* member = _prefab.template Instantiate<T>(_container.Get());
    if (!member) return nullptr;
    Engine::GameObject& object = member->gameObject();
    object.SetActive(false);
    object.SetName(object.Name() + "_" + std::to_string(_list.size()));
    // The instance was built by the template, so its local scale already is the template's.
    member->transform().SetLocalPosition(Engine::Vector3(0, 0, 0));
    _list.emplace_back(member);
    return member;
  }
  /// The member's own active flag.
  static bool IsUsed(const T& obj) { return obj.gameObject().ActiveSelf(); }
  /// Every member ever made, in creation order (a destroyed one reads as empty).
  std::vector<Engine::Ref<T>>& list() { return _list; }

 protected:
  Engine::TemplateRef _prefab;
  Engine::Ref<Engine::Transform> _container;
  std::vector<Engine::Ref<T>> _list;
};

}  // namespace Tavrel::HyperCasual

#pragma once
// VelmorantUtils: two small helpers of the game: instantiating a template under a parent, and
// shuffling a list in place with the game's random generator.
#include <utility>

#include "engine/platform/Random.h"
#include "engine/resources/TemplateRef.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {

class VelmorantUtils {
 public:
  /// The new instance of `prefab` under `parent`, or nullptr (logged) for an unknown template.
  static Engine::GameObject* InstantiatePrefab(const Engine::TemplateRef& prefab, Engine::Transform* parent);

  /// In place: n = count; while n > 0, k = a random integer in [0, n), n -= 1, swap elements n
  /// and k.
  template <class List>
  static void Shuffle(List& list) {
    int n = static_cast<int>(list.size());
    while (n > 0) {
      const int k = Engine::Random::Range(0, n);
      --n;
      using std::swap;
      swap(list[static_cast<size_t>(n)], list[static_cast<size_t>(k)]);
    }
  }
};

}  // namespace Game

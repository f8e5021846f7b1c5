#pragma once
// PostGameObjectPool: a small fixed ring of objects made in advance (scene data). GetItem hands
// out the next one, wrapping round, whether or not the previous use of it has finished: the
// oldest use is taken over.
#include <cstddef>
#include <vector>

namespace Game {

template <class T>
class PostGameObjectPool {
 public:
  std::vector<T*> items;

  /// The next item (nullptr when the ring is empty).
  T* GetItem() {
    if (items.empty()) return nullptr;
    if (index >= items.size()) index = 0;
    T* item = items[index];
    index = (index + 1) % items.size();
    return item;
  }
  std::size_t Index() const { return index; }

 private:
  std::size_t index = 0;
};

}  // namespace Game

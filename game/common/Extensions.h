#pragma once
// Extensions: helpers on scene nodes.
namespace Engine {
class Transform;
}

namespace Game {

class Extensions {
 public:
  /// Destroys every child object of `node`, last child first, at the end of the frame.
  static void DestroyChildren(Engine::Transform& node);
  /// The same, at once.
  static void DestroyChildrenImmediate(Engine::Transform& node);
};

}  // namespace Game

#pragma once
// The coin counter below the progress, at the right: a dark rounded box with a coin and the
// balance (up to ten digits on one line). `coinIcon` is set to the coin, where the coin
// overlay's coins fly to.
namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Game {
class CoinUI;
}

namespace Content {

class CoinCounterBuilder {
 public:
  static Game::CoinUI& Build(Engine::GameObject& canvas, Engine::RectTransform*& coinIcon);
};

}  // namespace Content

#pragma once
// LevelProgressBar: the current and the next level's numbers (one-based) and a slider of the
// level's completion, from each loaded level.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subscription.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Game {

class Level;

class LevelProgressBar final : public Engine::Component {
 public:
  // Scene data.
  std::array<Engine::Ref<Engine::Text>, 2> levelTexts;
  Engine::Ref<Engine::Slider> bar;

  void InitializeStream(const Engine::Observable<Level*>& levelLoadStream);

 private:
  void OnLevelLoaded(Level& level);
  Engine::Subscription progress;
};

}  // namespace Game

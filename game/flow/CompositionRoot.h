#pragma once
// CompositionRoot: wires the game scene when it is created, in this order: the interface takes
// the manager's level loads, ends, failures and first shots; the manager takes the interface's
// end-of-sequence streams and gun selections; the coin manager takes level loads and failures;
// the analytics relay takes game starts, ends and failures; the level palette (when the scene has
// one) takes level loads. Every reference is set before the
// component is created, and the interface must already exist (its gun selection stream is read
// here). The first level loads only at scene start, after this wiring.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class GameAnalytics;
class GameManager;
class GameUI;
class LevelCoinManager;
class LevelPalette;

class CompositionRoot final : public Engine::Component {
 public:
  // Scene data.
  Engine::Ref<GameUI> gameUI;
  Engine::Ref<GameManager> gameManager;
  Engine::Ref<LevelCoinManager> levelCoinManager;
  Engine::Ref<GameAnalytics> gameAnalytics;
  /// Optional: the sky's colours along the levels.
  Engine::Ref<LevelPalette> levelPalette;

  void Awake() override;
};

}  // namespace Game

#pragma once
// LevelPalette: paints the scene in the palette of each level as it loads (PaletteTable, a new
// palette every ten levels): the camera's sky gradient, the fog, the sea under the course (a
// tint of its colours, so the first palette leaves it as built) and the clouds (their tint and
// the sky behind them). Only colours change: nothing the course or its play reads.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"
#include "game/level/PaletteTable.h"

namespace Engine {
class Camera;
}

namespace Tavrel::Clouds {
class CloudField;
}

namespace Game {

class Level;

class LevelPalette final : public Engine::Component {
 public:
  // Scene data.
  Engine::Ref<Engine::Camera> camera;
  Engine::Ref<Tavrel::Clouds::CloudField> clouds;

  /// The table to paint from (the scene loads it with the game's own look as the fallback).
  void SetTable(const PaletteTable& value) { table = value; }
  /// Called once by the scene wiring with the game manager's level-loaded stream.
  void InitializeStream(const Engine::Observable<Level*>& levelLoadStream);
  /// Paints the palette of this level (and its sea, when given).
  void Paint(int levelIndex, Level* level);
  const Palette& Current() const { return current; }

 private:
  PaletteTable table{Palette{}};
  Palette current;
};

}  // namespace Game

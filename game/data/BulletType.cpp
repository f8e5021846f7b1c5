/*
 * Maps each bullet type to fixed text, with a fallback reached past the switch.
 */
#include "game/data/BulletType.h"

namespace Game::Data {

const char* BulletTypeName(BulletType value) {
  switch (value) {
    case BulletType::Normal: return "Normal";
    case BulletType::Explosive: return "Explosive";
  }
  return "BulletType";
}

}  // namespace Game::Data

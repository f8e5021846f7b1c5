/*
 * Maps each gun to fixed display text, with a fallback for ids that match no case.
 */
#include "game/data/GunType.h"

namespace Game::Data {

const char* GunTypeName(GunType value) {
  switch (value) {
    case GunType::Pistol: return "Pistol";
    case GunType::Shotgun: return "Shotgun";
    case GunType::Machinegun: return "Machinegun";
    case GunType::Launcher: return "Launcher";
  }
  return "GunType";
}

}  // namespace Game::Data

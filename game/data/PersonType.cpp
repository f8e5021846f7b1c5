/*
 * Maps each enemy kind, Random included, to fixed text, with a fallback for numbers that match no
 * case.
 */
#include "game/data/PersonType.h"

namespace Game::Data {

const char* PersonTypeName(PersonType value) {
  switch (value) {
    case PersonType::Random: return "Random";
    case PersonType::Gun: return "Gun";
    case PersonType::Sword: return "Sword";
    case PersonType::Shield: return "Shield";
    case PersonType::Dance: return "Dance";
  }
  return "PersonType";
}

}  // namespace Game::Data

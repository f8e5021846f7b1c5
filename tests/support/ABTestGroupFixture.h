#pragma once
// A test group whose slot `index` (1 to 8) holds `value` and every other slot is empty, with
// its values applied, as remote configuration would hand it over.
#include <cstddef>
#include <string>

#include "game/data/ABTestGroup.h"

namespace Test {

inline Game::Data::ABTestGroup GroupWith(int index, const std::string& value) {
  Game::Data::ABTestGroup group;
  group.AssignTestGroupValuesEmpty();
  group.testGroupValues[static_cast<std::size_t>(index - 1)] = value;
  group.InitializeValues();
  return group;
}

}  // namespace Test

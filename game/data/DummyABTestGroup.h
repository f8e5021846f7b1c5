#pragma once
// A test group for builds and tools without remote configuration: the defaults, and a table of
// the remote identifiers (one per test group) with the attributed properties and their indices.
#include <string>
#include <utility>
#include <vector>

#include "game/data/ABTestGroup.h"

namespace Game::Data {

class DummyABTestGroup : public ABTestGroup {
 public:
  /// Logs "Dummy AB TEST Group Initialized".
  DummyABTestGroup();

  /// "VM_TG_1" to "VM_TG_8" (one per test group): entry i - 1 is the identifier of test group i.
  static const std::vector<std::string>& TestGroupIds();
  /// The attributed properties by name with their indices, in declaration order.
  static const std::vector<std::pair<std::string, int>>& PropertyIndices();
};

}  // namespace Game::Data

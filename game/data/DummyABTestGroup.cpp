/*
 * Builds two lookup tables, the identifiers from TestGroupCount() and the name and index pairs
 * from abTestProperties(), each in a function-local static filled on first call.
 */
#include "game/data/DummyABTestGroup.h"

#include "engine/core/Log.h"

namespace Game::Data {

DummyABTestGroup::DummyABTestGroup() { Engine::Log::Info("Dummy AB TEST Group Initialized"); }

const std::vector<std::string>& DummyABTestGroup::TestGroupIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    // Runs from 1 with an inclusive bound because test groups are one-based; index 1 gives
    // "VM_TG_1" in entry 0.
    for (int index = 1; index <= TestGroupCount(); ++index) out.push_back("VM_TG_" + std::to_string(index));
    return out;
  }();
  return ids;
}

const std::vector<std::pair<std::string, int>>& DummyABTestGroup::PropertyIndices() {
  static const std::vector<std::pair<std::string, int>> indices = [] {
    std::vector<std::pair<std::string, int>> out;
    for (const Property& p : abTestProperties()) out.emplace_back(p.name, p.attribute.Index());
    return out;
  }();
  return indices;
}

}  // namespace Game::Data

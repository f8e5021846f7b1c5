/*
 * Supplies the group's start-up log line and two static lookup tables, each built once at its
 * first use and then shared by every caller.
 */
#include "game/data/DummyABTestGroup.h"

#include "engine/core/Log.h"

namespace Game::Data {

DummyABTestGroup::DummyABTestGroup() { Engine::Log::Info("Dummy AB TEST Group Initialized"); }

const std::array<std::string, 8>& DummyABTestGroup::TestGroupIds() {
  static const std::array<std::string, 8> ids{"VM_TG_1", "VM_TG_2", "VM_TG_3", "VM_TG_4",
                                              "VM_TG_5", "VM_TG_6", "VM_TG_7", "VM_TG_8"};
  return ids;
}

const std::vector<std::pair<std::string, int>>& DummyABTestGroup::PropertyIndices() {
  static const std::vector<std::pair<std::string, int>> indices = [] {
    std::vector<std::pair<std::string, int>> out;
    // Derived from abTestProperties(), so a property added there shows up here without a second
    // list.
    for (const Property& p : abTestProperties()) out.emplace_back(p.name, p.attribute.Index());
    return out;
  }();
  return indices;
}

}  // namespace Game::Data

#pragma once
// DummyABTestDataProvider: an A/B test provider for builds and tools without remote
// configuration. Its group is a DummyABTestGroup (the defaults); it counts as initialised from
// the start, and Save and Load do nothing.
#include "game/data/DummyABTestGroup.h"
#include "game/data/IABTestDataProvider.h"

namespace Game::Data {

class DummyABTestDataProvider final : public IABTestDataProvider {
 public:
  Game::Data::ABTestGroup& ABTestGroup() override { return group; }
  void Save() override {}
  void Load() override {}
  bool IsDataInitialized() override { return true; }

 private:
  DummyABTestGroup group;
};

}  // namespace Game::Data

#pragma once
// The service that holds the player's A/B test group; registered in the ServiceLocator.
#include "game/data/ABTestGroup.h"

namespace Game::Data {

class IABTestDataProvider {
 public:
  virtual ~IABTestDataProvider() = default;
  /// The group, the same object for the whole run.
  virtual Game::Data::ABTestGroup& ABTestGroup() = 0;
  virtual void Save() = 0;
  virtual void Load() = 0;
  /// A group is stored for this application version.
  virtual bool IsDataInitialized() = 0;
};

}  // namespace Game::Data

#pragma once
// ABTestDataProvider: loads and saves the player's A/B test group in the save file
// "velmorant-abtest" ({"version":"0.1.0","testGroupValues":[...]}, through SaveData, replaced
// atomically). Main thread.
//
// Load: a missing file is logged and gives a default group. A file that is torn, not JSON or
// of the wrong form, or that holds more values than there are test groups, is moved aside
// (kept as "velmorant-abtest.corrupt") with a logged error and gives a default group too. A
// group stored by another application version loses its values, so every new version is
// assigned a group afresh. A save that fails is kept and written again (Tavrel::SaveData).
#include <string>

#include "game/data/IABTestDataProvider.h"

namespace Game::Data {

class ABTestDataProvider final : public IABTestDataProvider {
 public:
  /// The save file's path in the persistent data folder.
  static std::string abTestPath();

  Game::Data::ABTestGroup& ABTestGroup() override { return abTestGroup; }
  /// Stamps the group with the application's version and writes it.
  void Save() override;
  void Load() override;
  /// The group is assigned, and its save file exists or it was saved in this run: a data folder
  /// that cannot be written keeps the group in memory (and writes it once it can), and the
  /// game plays on with it.
  bool IsDataInitialized() override;

 private:
  Game::Data::ABTestGroup abTestGroup;
  bool saved = false;
};

}  // namespace Game::Data

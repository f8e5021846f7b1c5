#pragma once
// RemoteConfig: assigns the player's A/B test group from the remote configuration at start-up
// and applies it.
//
// The constructor applies the group it is given (Load): every tunable property takes the
// option of its test group string, and an assigned group is reported as the user properties
// "test_group_1" to "test_group_8" (IAnalyticService::UserInfo, which also releases the
// analytics events held until then). Initialize, called once after start-up's bounded wait,
// assigns a group when none is stored:
//   - remote configuration ready: logs "Assign TestGroup" and takes the strings of the keys
//     "TestGroup1" to "TestGroup8" ("" for an absent key);
//   - not ready (offline, failed fetch): logs "Assign Empty TestGroup" and takes eight empty
//     strings, so the defaults hold until the next application version;
// then applies it (Load) and saves it (IABTestDataProvider::Save). The analytics service and
// the provider are found through the ServiceLocator. Main thread.
#include <memory>

#include "game/data/ABTestGroup.h"
#include "kit/analytics/FirebaseWrapper.h"

namespace Game {

class RemoteConfig {
 public:
  /// The group stays owned by its provider, which outlives this object.
  RemoteConfig(std::shared_ptr<Tavrel::FirebaseWrapper> firebase, Data::ABTestGroup* abTest);

  /// The wrapper is still obtaining the remote configuration.
  bool FirebaseRemoteConfigInitializing() const;

  void Load();
  void Initialize();

  /// Not read by anything.
  float interstitialInterval = 1;

 private:
  std::shared_ptr<Tavrel::FirebaseWrapper> firebase;
  Data::ABTestGroup* abTest;
};

}  // namespace Game

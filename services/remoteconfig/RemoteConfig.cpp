/*
 * Turns configuration strings into an A/B test group, applies it and reports it. Construction
 * handles a group that is already assigned; Initialize handles one that is not, and goes through
 * Load again. A null group makes both do nothing.
 */
#include "services/remoteconfig/RemoteConfig.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/IABTestDataProvider.h"
#include "services/ServiceLocator.h"
#include "services/analytics/IAnalyticService.h"

namespace Game {

RemoteConfig::RemoteConfig(std::shared_ptr<Tavrel::FirebaseWrapper> firebase, Data::ABTestGroup* abTest)
    : firebase(std::move(firebase)), abTest(abTest) {
  // Register the analytics service before construction: Initialize returns early for an assigned
  // group, so it would not repeat a report missed here.
  Load();
}

bool RemoteConfig::FirebaseRemoteConfigInitializing() const { return firebase->RemoteConfigInitializing(); }

void RemoteConfig::Load() {
  if (!abTest) return;
  abTest->InitializeValues();
  if (!abTest->TestGroupAssigned()) return;
  const auto analytics = ServiceLocator::Resolve<IAnalyticService>();
  if (!analytics) {
    Engine::Log::Warning("RemoteConfig.Load: no analytics service; the test group is not reported");
    return;
  }
  IAnalyticService::TestGroups groups;
  for (int index = 1; index <= Data::ABTestGroup::TestGroupCount(); ++index)
    groups[index] = abTest->GetTestGroupValue(index).value_or("");
  analytics->UserInfo(groups);
}

void RemoteConfig::Initialize() {
  if (!abTest || abTest->TestGroupAssigned()) return;
  if (firebase->RemoteConfigReady()) {
    Engine::Log::Info("Assign TestGroup");
    std::vector<std::string> values(static_cast<std::size_t>(Data::ABTestGroup::TestGroupCount()));
    // Keys count from 1 while the vector counts from 0: i = 0 reads "TestGroup1".
    for (std::size_t i = 0; i < values.size(); ++i) firebase->GetConfig("TestGroup" + std::to_string(i + 1), values[i]);
    abTest->AssignTestGroupValues(std::move(values));
  }
  // Tests the group again instead of using an else, so it also covers an assignment that left the
  // group unassigned.
  if (!abTest->TestGroupAssigned()) {
    Engine::Log::Info("Assign Empty TestGroup");
    abTest->AssignTestGroupValuesEmpty();
  }
  // A missing analytics service ends only Load; the save below still runs.
  Load();
  if (const auto provider = ServiceLocator::Resolve<Data::IABTestDataProvider>())
    provider->Save();
  else
    Engine::Log::Warning("RemoteConfig.Initialize: no A/B test provider; the test group is not saved");
}

}  // namespace Game

#pragma once
// IAnalyticService: the game's analytics events, found through the ServiceLocator. The one
// implementation, AnalyticsService, turns each call into an event or user properties of the
// kit's analytics wrapper, which queues and sends them.
//
// levelIndex is the level's zero-based index; completionTime is in seconds; value is ad
// revenue in currency units.
#include <map>
#include <string>

namespace Game {

class IAnalyticService {
 public:
  /// Test group index (from 1) -> the test group string of that index.
  using TestGroups = std::map<int, std::string>;

  virtual ~IAnalyticService() = default;

  virtual void SendLevelStartEvent(int levelIndex) = 0;
  virtual void SendLevelFailedEvent(int levelIndex) = 0;
  virtual void SendLevelCompleteData(int levelIndex, float completionTime, float fps) = 0;
  virtual void OnAdRevenue(const std::string& placement, double value) = 0;
  virtual void OnAdShow(const std::string& placement) = 0;
  virtual void OnAdComplete(const std::string& placement) = 0;
  /// Sets the user property "test_group_{i}" of each test group i to its string, in index order,
  /// in one go; this also releases the events that the wrapper holds until user properties
  /// exist.
  virtual void UserInfo(const TestGroups& testGroups) = 0;
  virtual void PurchaseGun(int gunId) = 0;
};

}  // namespace Game

#pragma once
// IAnalyticService: the game's analytics events, found through the ServiceLocator. The one
// implementation, AnalyticsService, turns each call into an event or user properties of the
// kit's analytics wrapper, which queues and sends them.
//
// levelIndex is the level's zero-based index; completionTime is in seconds; value is ad
// revenue in currency units.
#include <string>

namespace Game {

class IAnalyticService {
 public:
  virtual ~IAnalyticService() = default;

  virtual void SendLevelStartEvent(int levelIndex) = 0;
  virtual void SendLevelFailedEvent(int levelIndex) = 0;
  virtual void SendLevelCompleteData(int levelIndex, float completionTime, float fps) = 0;
  virtual void OnAdRevenue(const std::string& placement, double value) = 0;
  virtual void OnAdShow(const std::string& placement) = 0;
  virtual void OnAdComplete(const std::string& placement) = 0;
  /// Sets the user properties "test_group_1" to "test_group_8" in one go; this also releases
  /// the events that the wrapper holds until user properties exist.
  virtual void UserInfo(const std::string& testGroup1, const std::string& testGroup2, const std::string& testGroup3,
                        const std::string& testGroup4, const std::string& testGroup5, const std::string& testGroup6,
                        const std::string& testGroup7, const std::string& testGroup8) = 0;
  virtual void PurchaseGun(int gunId) = 0;
};

}  // namespace Game

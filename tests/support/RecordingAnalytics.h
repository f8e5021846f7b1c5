#pragma once
// The game's analytics service for tests: every call is written down as a line, in call order,
// under the name of the event the real service sends for it ("level_start 3",
// "tr_ad_revenue Reward 0.500000", "purchase_gun 2"; user properties as "user_info" and the
// eight values).
#include <string>
#include <vector>

#include "services/analytics/IAnalyticService.h"

namespace Test {

class RecordingAnalytics final : public Game::IAnalyticService {
 public:
  std::vector<std::string> events;
  /// The completion time and frame rate of the last "level_end" (-1 before one).
  float completionTime = -1;
  float fps = -1;

  /// The lines of the event `name`, in order.
  std::vector<std::string> Named(const std::string& name) const {
    std::vector<std::string> lines;
    for (const std::string& line : events) {
      if (line.compare(0, name.size(), name) == 0 && (line.size() == name.size() || line[name.size()] == ' ')) {
        lines.push_back(line);
      }
    }
    return lines;
  }

  void SendLevelStartEvent(int levelIndex) override { events.push_back("level_start " + std::to_string(levelIndex)); }
  void SendLevelFailedEvent(int levelIndex) override { events.push_back("level_failed " + std::to_string(levelIndex)); }
  void SendLevelCompleteData(int levelIndex, float time, float framesPerSecond) override {
    events.push_back("level_end " + std::to_string(levelIndex));
    completionTime = time;
    fps = framesPerSecond;
  }
  void OnAdRevenue(const std::string& placement, double value) override {
    events.push_back("tr_ad_revenue " + placement + " " + std::to_string(value));
  }
  void OnAdShow(const std::string& placement) override { events.push_back("ad_start " + placement); }
  void OnAdComplete(const std::string& placement) override { events.push_back("ad_complete " + placement); }
  void UserInfo(const TestGroups& testGroups) override {
    std::string line = "user_info";
    for (const auto& [index, value] : testGroups) line += " " + value;
    events.push_back(line);
  }
  void PurchaseGun(int gunId) override { events.push_back("purchase_gun " + std::to_string(gunId)); }
};

}  // namespace Test

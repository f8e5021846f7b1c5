#pragma once
// AnalyticsService: the game's vocabulary of analytics events over the kit's wrapper, which
// queues, sends or drops them. Registered as IAnalyticService by the start-up; it also receives
// every exception written to the engine's log (OnException).
//
// - SendLevelStartEvent(i): logs "Firebase LevelStart index:{i}"; the level-start event with
//   the index parameter i.
// - SendLevelFailedEvent(i): logs "Firebase LevelFailed  index:{i}" (two spaces); "level_failed"
//   with the index i.
// - SendLevelCompleteData(i, t, f): logs "Firebase LevelEnd index:{i} time:{t} fps:{f}"; the
//   level-end event with the index i, "complete_time" t x 1000 truncated and "avg_fps" f
//   rounded (halves to even).
// - PurchaseGun(id): "purchase_gun" with "gun_id".
// - OnAdShow(p), OnAdComplete(p): "ad_start", "ad_complete" with "placement".
// - OnAdRevenue(p, v): "tr_ad_revenue" with "placement" and "value", v x 1,000,000 rounded
//   with halves to even.
// - OnError(m): "tr_error" with "arg".
// - OnException(m, trace): an error log (below); "tr_exception" with "message" and "trace1" to
//   "trace4".
// - UserInfo(groups): the user property "test_group_{i}" of each test group i, in index order,
//   in one set ("test_group_1" to "test_group_8" for the eight groups).
//
// Numbers that do not fit an int (or are not numbers) saturate at the int's limits (NaN: 0).
#include <memory>
#include <string>

#include "kit/analytics/FirebaseWrapper.h"
#include "services/analytics/IAnalyticService.h"

namespace Game {

class AnalyticsService final : public IAnalyticService {
 public:
  explicit AnalyticsService(std::shared_ptr<Tavrel::FirebaseWrapper> firebase);

  void SendLevelStartEvent(int levelIndex) override;
  void SendLevelFailedEvent(int levelIndex) override;
  void SendLevelCompleteData(int levelIndex, float completionTime, float fps) override;
  void OnAdRevenue(const std::string& placement, double value) override;
  void OnAdShow(const std::string& placement) override;
  void OnAdComplete(const std::string& placement) override;
  void UserInfo(const TestGroups& testGroups) override;
  void PurchaseGun(int gunId) override;

  /// The wrapper's error event.
  void OnError(const std::string& message);
  /// "tr_exception" with the message and the first four lines of the trace; also writes the
  /// error log "Send Exception to Firebase: message: {m}, traceLines: {every line, joined by
  /// "\n-------\n"}" (an error, not an exception, so it is not forwarded again).
  void OnException(const std::string& message, const std::string& trace);

  /// Revenue in currency units to integer micros (see above).
  static int RevenueToMicros(double value);
  /// `value` rounded to the nearest integer, halves to even, saturated.
  static int RoundToInt(double value);
  /// `value` truncated toward zero, saturated.
  static int TruncateToInt(double value);

 private:
  std::shared_ptr<Tavrel::FirebaseWrapper> firebase;
};

}  // namespace Game

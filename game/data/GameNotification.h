#pragma once
// The hint that a newly unlocked gun waits in the gun menu, kept in the stored preferences
// (integers; true is 1, an absent key reads as 0). Every setter flushes the preferences at
// once, so a value survives an immediate end of the application. Main thread.
#include <string>

namespace Game::Data {

class GameNotification {
 public:
  static inline const std::string NewGunUnlockedKey = "Velmorant.Notification.NewGunUnlocked";
  static inline const std::string NewGunPriceKey = "Velmorant.Notification.NewGunPriceKey";

  /// A gun became buyable at the end of the last level and the gun menu has not shown the hint.
  static bool NewGunUnlocked();
  static void SetNewGunUnlocked(bool value);
  /// Price of that gun; the hint shows only while the balance exceeds it.
  static int NewGunPrice();
  static void SetNewGunPrice(int value);
};

}  // namespace Game::Data

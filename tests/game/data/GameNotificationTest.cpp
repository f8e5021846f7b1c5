/*
 * Writes the new-gun flag and price through their static setters and reloads the preferences from
 * the file before reading, so a value held only in memory would be lost.
 */
#include "game/data/GameNotification.h"

#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Data::GameNotification;

TEST(GameNotificationTest, FlagsAreStoredAtOnceAndReadBackAfterARestart) {
  ::Test::TempFolder folder;
  Engine::Prefs::SetFilePath(folder.File("prefs.json"));
  EXPECT_FALSE(GameNotification::NewGunUnlocked());
  EXPECT_EQ(GameNotification::NewGunPrice(), 0);

  GameNotification::SetNewGunUnlocked(true);
  GameNotification::SetNewGunPrice(50000);
  Engine::Prefs::Reload();  // what the next run sees
  EXPECT_TRUE(GameNotification::NewGunUnlocked());
  EXPECT_EQ(GameNotification::NewGunPrice(), 50000);
  // The raw keys are checked because existing files depend on them; the flag is stored as 1 or 0.
  EXPECT_EQ(Engine::Prefs::GetInt("Velmorant.Notification.NewGunUnlocked"), 1);
  EXPECT_EQ(Engine::Prefs::GetInt("Velmorant.Notification.NewGunPriceKey"), 50000);

  GameNotification::SetNewGunUnlocked(false);
  Engine::Prefs::Reload();
  EXPECT_FALSE(GameNotification::NewGunUnlocked());
  // The fallback 7 tells a stored 0 from a missing key.
  EXPECT_EQ(Engine::Prefs::GetInt("Velmorant.Notification.NewGunUnlocked", 7), 0);
}

}  // namespace

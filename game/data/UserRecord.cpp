/*
 * Changes the player's record by fetching it from the provider, altering it in place and, except
 * in SetCompletedLevels, saving it through the same provider. Values that belong together are set
 * before a single save.
 */
#include "game/data/UserRecord.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "game/data/UserDataExtensions.h"

namespace Game::Data {

UserRecord::UserRecord(IUserDataProvider& provider) : provider(provider) {}

UserRecord::UserRecord(IUserDataProvider& provider, const GameParameter& parameter)
    : provider(provider), parameter(&parameter) {}

int UserRecord::BankedCoins(int levelCoins, int multiplier) {
  return Engine::Saturating::Multiply(levelCoins, multiplier);
}

// Winning level index 4 with 30 coins and multiplier 3 banks 90 and sets the count to 5. A
// negative level number banks the coins and leaves the count alone.
int UserRecord::BankWin(int levelNumber, int levelCoins, int multiplier) {
  UserData& data = provider.UserData();
  const int banked = BankedCoins(levelCoins, multiplier);
  data.coin = Engine::Saturating::Add(data.coin, banked);
  if (levelNumber >= 0) data.levelCompleteCount = Engine::Saturating::Add(levelNumber, 1);
  provider.Save();
  return banked;
}

void UserRecord::CompleteLevels(int completedLevels) {
  UserData& data = provider.UserData();
  // After BankWin has stored count 5, CompleteLevels(5) stops here and causes no second save or
  // announcement.
  if (data.levelCompleteCount == completedLevels) return;
  data.levelCompleteCount = completedLevels;
  provider.Save();
}

bool UserRecord::SelectGun(int gunId) {
  UserData& data = provider.UserData();
  if (!UserDataExtensions::HasGun(data, gunId)) return false;
  data.currentGunId = gunId;
  provider.Save();
  return true;
}

// The price is checked here because UserDataExtensions::BuyGun lets the balance go negative. The
// id is tested before it is used as an index.
bool UserRecord::BuyGun(int gunId) {
  UserData& data = provider.UserData();
  const GameParameter& p = parameter ? *parameter : GameParameter::Instance();
  // The buy button is disabled below the price; a buy asked for anyway must not go into debt.
  if (gunId < 0 || static_cast<size_t>(gunId) >= p.gunPrices.size() ||
      data.coin < p.gunPrices[static_cast<size_t>(gunId)])
    return false;
  if (!UserDataExtensions::BuyGun(data, gunId, p)) return false;
  provider.Save();
  return true;
}

void UserRecord::AddCoins(int coins) {
  int& coin = provider.UserData().coin;
  // With 50 coins, adding -80 gives -30, which is raised to 0.
  coin = std::max(0, Engine::Saturating::Add(coin, coins));
  provider.Save();
}

void UserRecord::UnlockAllGuns() {
  UserDataExtensions::DebugUnlockAllGun(provider.UserData());
  provider.Save();
}

void UserRecord::SetCompletedLevels(int completedLevels) { provider.UserData().levelCompleteCount = completedLevels; }

}  // namespace Game::Data

#pragma once
// UserRecord: the rules that change the player's record, each kept here once: banking a won
// level's coins, completing a level, choosing and buying a gun, and the developer commands'
// changes. The game manager, the screens and the developer commands change the record only
// through it. Each change saves the record at most once, and a win is saved once: its coins and
// its level together when the level-end overlay banks them, or its level alone when the game
// manager moves on after a win that banked nothing. The gun rules themselves (unlocked, owned,
// price) are UserDataExtensions'. Main thread only; holds the provider for its own lifetime.
#include "game/data/GameParameter.h"
#include "game/data/IUserDataProvider.h"

namespace Game::Data {

class UserRecord {
 public:
  /// The record of `provider`, against the tuning record's prices and unlock levels
  /// (GameParameter::Instance() unless one is given).
  explicit UserRecord(IUserDataProvider& provider);
  UserRecord(IUserDataProvider& provider, const GameParameter& parameter);

  /// The coins a won level banks: its coins times the goal box's multiplier, kept within the
  /// 32-bit range.
  static int BankedCoins(int levelCoins, int multiplier);

  /// A won level: BankedCoins(levelCoins, multiplier) added to the balance (kept within the
  /// 32-bit range) and, for a `levelNumber` (zero-based) of 0 or more, the level completed
  /// (levelCompleteCount = levelNumber + 1), in one save. Returns the coins banked.
  int BankWin(int levelNumber, int levelCoins, int multiplier);
  /// levelCompleteCount = completedLevels, saved; nothing when the record holds that count
  /// already (the win was saved with its coins).
  void CompleteLevels(int completedLevels);
  /// The gun flown from now on: currentGunId = gunId, saved, when the gun is owned; false,
  /// changing nothing, otherwise.
  bool SelectGun(int gunId);
  /// A gun bought: when it is unlocked, not owned, and the balance covers its price, the price
  /// comes off the balance, the gun is owned and the record is saved. False, changing nothing,
  /// otherwise.
  bool BuyGun(int gunId);

  /// Developer commands. Coins added to the balance, which stays within [0, the top of the
  /// 32-bit range] as a save file's does, saved.
  void AddCoins(int coins);
  /// Every gun owned, saved.
  void UnlockAllGuns();
  /// levelCompleteCount = completedLevels, not saved (the next save takes it along).
  void SetCompletedLevels(int completedLevels);

 private:
  IUserDataProvider& provider;
  const GameParameter* parameter = nullptr;
};

}  // namespace Game::Data

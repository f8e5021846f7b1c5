/*
 * Checks the rules by which UserRecord changes the player's record: banking wins, moving on,
 * buying and selecting guns, and adding coins. Each case gets a fresh provider in memory whose
 * `data` is the record and whose `saves` counts the saves, so it shows both what changed and how
 * often it was stored. A refused action changes nothing and saves nothing, an accepted one saves
 * once. Balances stay between 0 and INT_MAX.
 */
#include "game/data/UserRecord.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/MemoryUserDataProvider.h"

namespace {

using Game::Data::GameParameter;
using Game::Data::UserRecord;

TEST(UserRecordTest, AWinIsSavedOnceWithItsCoinsAndItsLevel) {
  struct Case {
    const char* name;
    int coinsBefore, levelNumber, levelCoins, multiplier;
    int coinsAfter, completedAfter;
  };
  // Level numbers start at 0, so winning number 2 completes 3 levels; 70 coins at x5 add 350 to
  // 100. In the third case the product fits an int and only the sum runs over; in the fourth the
  // product itself does. INT_MAX as a level number cannot be raised by one and stays.
  const Case cases[] = {
      {"level 3 won at x5", 100, 2, 70, 5, 450, 3},
      {"no coins in the level", 100, 0, 0, 20, 100, 1},
      {"the balance stops at the top", INT_MAX - 5, 4, 1 << 20, 50, INT_MAX, 5},
      {"a product past the top banks the top", 0, 1, INT_MAX / 2, 3, INT_MAX, 2},
      {"the last level number stays the last", 0, INT_MAX, 10, 2, 20, INT_MAX},
      {"no level known: the coins alone", 0, -1, 10, 2, 20, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::MemoryUserDataProvider provider;
    provider.data.coin = c.coinsBefore;
    // Higher than most results, which shows that the win sets the count, here even from 7 down to
    // 3; only a level number of -1 leaves it.
    provider.data.levelCompleteCount = 7;
    UserRecord record(provider);
    // The returned amount depends on the win alone, even when the balance has room for only part
    // of it.
    EXPECT_EQ(record.BankWin(c.levelNumber, c.levelCoins, c.multiplier),
              UserRecord::BankedCoins(c.levelCoins, c.multiplier));
    EXPECT_EQ(provider.data.coin, c.coinsAfter);
    EXPECT_EQ(provider.data.levelCompleteCount, c.completedAfter);
    EXPECT_EQ(provider.saves, 1);
    // The game manager moves on to the next level afterwards: the win is saved already.
    record.CompleteLevels(c.completedAfter);
    // The count already has this value, so no second save follows.
    EXPECT_EQ(provider.saves, 1);
  }
}

TEST(UserRecordTest, MovingOnAfterAWinThatBankedNothingSavesTheLevel) {
  ::Test::MemoryUserDataProvider provider;
  provider.data.levelCompleteCount = 2;
  UserRecord(provider).CompleteLevels(3);
  EXPECT_EQ(provider.data.levelCompleteCount, 3);
  EXPECT_EQ(provider.saves, 1);
}

TEST(UserRecordTest, BuyingAGunTakesItsPriceOnlyWhenItIsUnlockedNotOwnedAndAffordable) {
  GameParameter parameter;
  parameter.gunPrices = {0, 1000, 5000};
  // A gun is open once the next level reaches its number: with 2 levels completed the next is 3,
  // enough for gun 1, while 4 completed make 5, short of gun 2's 6.
  parameter.gunUnlockLevels = {1, 3, 6};
  struct Case {
    const char* name;
    int gunId, coins, completed;
    bool bought;
    int coinsAfter;
  };
  const Case cases[] = {
      {"unlocked and affordable", 1, 1500, 2, true, 500}, {"exactly the price", 1, 1000, 2, true, 0},
      {"one coin short", 1, 999, 2, false, 999},          {"not unlocked yet", 2, 9000, 4, false, 9000},
      {"owned already", 0, 100, 0, false, 100},           {"no such gun", 3, 9000, 9, false, 9000},
      {"a negative id", -1, 9000, 9, false, 9000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::MemoryUserDataProvider provider;
    provider.data.coin = c.coins;
    provider.data.levelCompleteCount = c.completed;
    const std::vector<int> ownedBefore = provider.data.purchasedGuns;
    EXPECT_EQ(UserRecord(provider, parameter).BuyGun(c.gunId), c.bought);
    EXPECT_EQ(provider.data.coin, c.coinsAfter);
    EXPECT_EQ(provider.saves, c.bought ? 1 : 0);
    std::vector<int> owned = ownedBefore;
    // A bought gun goes to the end of the list; a refusal leaves the list as it was.
    if (c.bought) owned.push_back(c.gunId);
    EXPECT_EQ(provider.data.purchasedGuns, owned);
  }
}

TEST(UserRecordTest, OnlyAnOwnedGunIsSelected) {
  ::Test::MemoryUserDataProvider provider;
  provider.data.purchasedGuns = {0, 2};
  UserRecord record(provider);
  EXPECT_FALSE(record.SelectGun(1));
  EXPECT_EQ(provider.data.currentGunId, 0);
  // A refused selection must not cost a save.
  EXPECT_EQ(provider.saves, 0);
  EXPECT_TRUE(record.SelectGun(2));
  EXPECT_EQ(provider.data.currentGunId, 2);
  EXPECT_EQ(provider.saves, 1);
}

TEST(UserRecordTest, DeveloperCoinsKeepTheBalanceWithinTheSavedRange) {
  struct Case {
    int before, added, after;
  };
  // 100 - 500 stops at 0 and INT_MAX - 1 + 10 stops at INT_MAX. A sum that was cut short is saved
  // like any other.
  for (const Case& c : {Case{100, 50, 150}, Case{100, -500, 0}, Case{INT_MAX - 1, 10, INT_MAX}}) {
    SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.added));
    ::Test::MemoryUserDataProvider provider;
    provider.data.coin = c.before;
    UserRecord(provider).AddCoins(c.added);
    EXPECT_EQ(provider.data.coin, c.after);
    EXPECT_EQ(provider.saves, 1);
  }
}

}  // namespace

/*
 * Follows the player's record between its JSON file and memory. Load reads the file, writes one
 * for a new player when there is none, and brings unusable values into range; Save writes the
 * record back, and subscribers of the stream are handed it after either step. The fixture points
 * the persistent data path at a temporary folder before each test, and the provider derives its
 * file from that path. Several tests compare addresses, because the record object has to stay the
 * same one across saves and repeated loads.
 */
#include "game/data/UserDataProvider.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Application.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Data::UserData;
using Game::Data::UserDataProvider;

// Compared with the file byte for byte, so key order and the lack of spaces count. A new player
// already owns gun 0.
constexpr const char* NEW_PLAYER = R"({"levelCompleteCount":0,"coin":0,"currentGunId":0,"purchasedGuns":[0]})";

class UserDataProviderTest : public ::testing::Test {
 protected:
  // Has to come before a provider loads, since the save path is built from this folder.
  void SetUp() override { Engine::Application::SetPersistentDataPath(folder.Path()); }
  std::string SavePath() const { return folder.File("velmorant-user"); }

  ::Test::TempFolder folder;
  ::Test::LogCapture log;
};

TEST_F(UserDataProviderTest, FirstRunWritesTheNewPlayersFile) {
  UserDataProvider provider;
  std::vector<std::shared_ptr<UserData>> seen;
  auto subscription =
      provider.OnDataUpdatedStream().Subscribe([&](const std::shared_ptr<UserData>& d) { seen.push_back(d); });
  // The stream replays its current value on subscription, so one entry arrives before Load is
  // called.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], nullptr);  // nothing loaded yet

  provider.Load();
  EXPECT_EQ(UserDataProvider::userPath(), SavePath());
  EXPECT_TRUE(log.Contains(SavePath() + "が存在しません"));
  EXPECT_EQ(::Test::TempFolder::Read(SavePath()), NEW_PLAYER);
  ASSERT_EQ(seen.size(), 2u);
  // Subscribers get the provider's own record, not a copy of it.
  EXPECT_EQ(seen[1].get(), &provider.UserData());

  // A later subscriber gets the current record at once.
  std::shared_ptr<UserData> late;
  auto lateSubscription =
      provider.OnDataUpdatedStream().Subscribe([&](const std::shared_ptr<UserData>& d) { late = d; });
  EXPECT_EQ(late.get(), &provider.UserData());
  // The callbacks hold references to locals of this test, so both subscriptions end before those
  // locals go.
  subscription.Dispose();
  lateSubscription.Dispose();
}

TEST_F(UserDataProviderTest, AStoredRecordIsLoadedAndSavesAreAnnounced) {
  folder.Write("velmorant-user", R"({"levelCompleteCount":4,"coin":1200,"currentGunId":1,"purchasedGuns":[0,1]})");
  UserDataProvider provider;
  provider.Load();
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
  UserData& data = provider.UserData();
  EXPECT_EQ(data.levelCompleteCount, 4);
  EXPECT_EQ(data.coin, 1200);
  EXPECT_EQ(data.purchasedGuns, (std::vector<int>{0, 1}));

  int announced = 0;
  // Skip(1) drops the value replayed on subscription, leaving only later announcements to count.
  auto subscription = provider.OnDataUpdatedStream().Skip(1).Subscribe([&] { ++announced; });
  data.levelCompleteCount = 5;
  provider.Save();
  // One announcement for the edit and the save together: changing a field is silent, saving is
  // not.
  EXPECT_EQ(announced, 1);
  // A reference taken before a save still names the live record afterwards.
  EXPECT_EQ(&provider.UserData(), &data);
  EXPECT_EQ(::Test::TempFolder::Read(SavePath()),
            R"({"levelCompleteCount":5,"coin":1200,"currentGunId":1,"purchasedGuns":[0,1]})");
  subscription.Dispose();
}

TEST_F(UserDataProviderTest, KeysMissingFromTheFileTakeTheDefaults) {
  folder.Write("velmorant-user", R"({"coin":30})");
  UserDataProvider provider;
  provider.Load();
  EXPECT_EQ(provider.UserData().coin, 30);
  EXPECT_EQ(provider.UserData().purchasedGuns, std::vector<int>{0});
  EXPECT_EQ(::Test::TempFolder::Read(SavePath()), R"({"coin":30})");  // loading writes nothing
}

// Values a save file can hold but the game cannot use are brought into range at load, each with
// a line; values at the top of the 32-bit range are kept as they are (the game's sums stop
// there).
TEST_F(UserDataProviderTest, ValuesOutsideTheirRangeAreClampedAtLoadWithALineEach) {
  // The lines are fragments of the expected warnings; their number must match the warnings logged
  // as well.
  struct Case {
    const char* file;
    UserData expected;
    std::vector<std::string> lines;
  };
  auto record = [](int level, int coin, int gun, std::vector<int> guns) {
    UserData data;
    data.levelCompleteCount = level;
    data.coin = coin;
    data.currentGunId = gun;
    data.purchasedGuns = std::move(guns);
    return data;
  };
  // In the last case 7 is no gun, so gun 0 becomes the current one. Of the guns [2,-1,9], -1 and 9
  // are dropped and the missing pistol, id 0, is put in front, giving {0, 2}. That makes four
  // changes and four lines.
  const Case cases[] = {
      {R"({"levelCompleteCount":2147483647,"coin":2147483647,"currentGunId":3,"purchasedGuns":[0,3]})",
       record(2147483647, 2147483647, 3, {0, 3}),
       {}},
      {R"({"levelCompleteCount":-5,"coin":-2147483648})",
       record(0, 0, 0, {0}),
       {"\"levelCompleteCount\" -5 is below 0; 0 is used", "\"coin\" -2147483648 is below 0; 0 is used"}},
      {R"({"currentGunId":7,"purchasedGuns":[2,-1,9]})",
       record(0, 0, 0, {0, 2}),
       {"\"currentGunId\" 7 is no gun", "entry -1 is no gun", "entry 9 is no gun", "lacks the pistol"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The log belongs to the fixture and is shared by the cases; without this the warnings of
    // earlier cases would be counted too.
    log.Clear();
    folder.Write("velmorant-user", c.file);
    UserDataProvider provider;
    provider.Load();
    const UserData& data = provider.UserData();
    EXPECT_EQ(data.levelCompleteCount, c.expected.levelCompleteCount);
    EXPECT_EQ(data.coin, c.expected.coin);
    EXPECT_EQ(data.currentGunId, c.expected.currentGunId);
    EXPECT_EQ(data.purchasedGuns, c.expected.purchasedGuns);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), static_cast<int>(c.lines.size()));
    for (const std::string& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
  }
}

TEST_F(UserDataProviderTest, ACorruptSaveIsKeptAsideAndReplacedByDefaults) {
  // A file cut off in the middle, a coin count of 2^32 that does not fit an int, a string in place
  // of a number, and an empty file. Unlike the values of the test above, these are not clamped:
  // the whole file is given up.
  const char* corrupt[] = {R"({"levelCompleteCount":12,"coin":)", R"({"levelCompleteCount":12,"coin":4294967296})",
                           R"({"levelCompleteCount":"12"})", ""};
  for (const char* bytes : corrupt) {
    SCOPED_TRACE(bytes);
    // Removes the copy set aside by the previous case, so the check below reads one made by this
    // load. On the first round there is nothing to remove, which is no error.
    std::filesystem::remove(folder.File("velmorant-user.corrupt"));
    folder.Write("velmorant-user", bytes);
    log.Clear();
    UserDataProvider provider;
    provider.Load();
    // The level 12 is still readable in three of these files; 0 shows that nothing is salvaged
    // from them.
    EXPECT_EQ(provider.UserData().levelCompleteCount, 0);
    EXPECT_EQ(::Test::TempFolder::Read(SavePath()), NEW_PLAYER);
    EXPECT_EQ(::Test::TempFolder::Read(folder.File("velmorant-user.corrupt")), bytes);
    EXPECT_TRUE(log.Contains("velmorant-user.corrupt"));
  }
}

TEST_F(UserDataProviderTest, AFailedSaveKeepsTheRecordAndIsLogged) {
  UserDataProvider provider;
  provider.Load();
  // A folder in the file's place makes every write fail.
  std::filesystem::remove(SavePath());
  std::filesystem::create_directory(SavePath());
  // Makes the folder non-empty, so a plain remove cannot clear it out of the way.
  std::filesystem::create_directory(SavePath() + "/keep");
  // Forgets what the first load logged, so the count below covers the save alone.
  log.Clear();
  int announced = 0;
  auto subscription = provider.OnDataUpdatedStream().Skip(1).Subscribe([&] { ++announced; });
  provider.UserData().coin = 5;
  provider.Save();
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains("IOException "));
  // Subscribers are told even though the write failed; the record in memory has changed all the
  // same.
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(provider.UserData().coin, 5);
  subscription.Dispose();
}

}  // namespace

namespace {

TEST(UserDataProviderReloadTest, ASecondLoadRefillsTheSameRecord) {
  ::Test::TempFolder folder;
  ::Test::LogCapture log;
  Engine::Application::SetPersistentDataPath(folder.Path());
  UserDataProvider provider;
  provider.Load();
  UserData& record = provider.UserData();
  int changes = 0;
  record.PropertyChanged.push_back([&](const UserData&, const std::string&) { ++changes; });
  folder.Write("velmorant-user", R"({"levelCompleteCount":3})");
  provider.Load();
  // The second load fills the existing object, so references and handlers attached to it stay
  // good.
  EXPECT_EQ(&provider.UserData(), &record);
  EXPECT_EQ(record.levelCompleteCount, 3);
  record.OnPropertyChanged("levelCompleteCount");
  // Exactly one call, from the line above: the handler survived the reload, and the reload itself
  // did not trigger it.
  EXPECT_EQ(changes, 1);
}

}  // namespace

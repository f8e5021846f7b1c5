// Kills a saving process with SIGKILL, over and over, and checks what it leaves behind.
//
// Each round starts a child that does what the game does when it starts and plays: it loads the
// player's record and the stored preferences, then saves the record (Tavrel::SaveData, the
// game's UserData) and flushes the preferences (Engine::Prefs::Save) in turn as fast as it can,
// each save with a new generation number. The parent kills the child at a random moment (0 to
// 10 ms, so kills land before, inside and after the writes), and then, as the next start would,
// loads both files and checks that
//   - each file parses, is never moved aside as unreadable, and holds exactly the bytes of one
//     generation (the old or the new content, never a mix);
//   - generations never go back (a save that returned is never undone);
//   - no temporary file is left once both files have been loaded.
// Prints the counts and exits 1 on any fault.
//
//   kill_loop [rounds=1000] [folder=a new folder under the system's temporary folder]
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Prefs.h"
#include "game/data/UserData.h"
#include "kit/SaveData.h"

namespace {

namespace fs = std::filesystem;

// The record of generation `g`: the coins and a list whose length changes, so that a torn file
// cannot look like a whole one.
Game::Data::UserData RecordOf(int g) {
  Game::Data::UserData d;
  d.coin = g;
  d.levelCompleteCount = g;
  d.currentGunId = g % 4;
  d.purchasedGuns.assign(static_cast<std::size_t>(1 + g % 4), 0);
  return d;
}

[[noreturn]] void Child(const std::string& record, const std::string& prefs, int from) {
  Engine::Prefs::SetFilePath(prefs);
  Game::Data::UserData loaded;
  Tavrel::SaveData::LoadOrCreateFromJson(record, loaded);
  (void)Engine::Prefs::GetInt("generation");
  for (int g = from;; ++g) {
    Tavrel::SaveData::SaveToJson(record, RecordOf(g));
    Engine::Prefs::SetInt("generation", g);
    Engine::Prefs::SetString("text", std::string(static_cast<std::size_t>(g % 97), 'x'));
    Engine::Prefs::Save();
  }
}

// Temporary files in `folder` (of the file named `of`, when given).
int Temporaries(const std::string& folder, const std::string& of = "") {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.find(".tmp-") != std::string::npos && (of.empty() || name.rfind("." + of + ".tmp-", 0) == 0)) ++n;
  }
  return n;
}

bool CorruptCopies(const std::string& folder) {
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".corrupt") != std::string::npos) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::string folder = argc > 2 ? argv[2] : "";
  if (folder.empty()) {
    folder = (fs::temp_directory_path() / ("velmorant-kill-loop-" + std::to_string(::getpid()))).string();
    fs::remove_all(folder);
  }
  fs::create_directories(folder);
  const std::string record = Engine::FileSystem::Join(folder, "velmorant-user");
  const std::string prefs = Engine::FileSystem::Join(folder, "prefs.json");
  Engine::Prefs::SetFilePath(prefs);

  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> waitMicros(0, 10000);
  int lastRecord = 0, lastPrefs = 0;
  int kills = 0, killedInTime = 0, faults = 0, temporariesSeen = 0, killedInRecord = 0, killedInPrefs = 0,
      recordSaves = 0, prefsSaves = 0;
  for (int round = 0; round < rounds; ++round) {
    const int from = std::max(lastRecord, lastPrefs) + 1;
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child < 0) {
      std::perror("fork");
      return 2;
    }
    if (child == 0) Child(record, prefs, from);
    std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ++kills;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killedInTime;

    // What a killed save may leave, before the next start clears it.
    const int left = Temporaries(folder);
    temporariesSeen += left;
    killedInRecord += Temporaries(folder, "velmorant-user") > 0;
    killedInPrefs += Temporaries(folder, "prefs.json") > 0;

    // The next start: both files are loaded whether or not they exist yet (loading clears the
    // temporaries that killed saves left).
    int recordGeneration = lastRecord, prefsGeneration = lastPrefs;
    const bool recordExists = Engine::FileSystem::FileExists(record);
    auto loaded = Tavrel::SaveData::LoadFromJson<Game::Data::UserData>(record);
    if (recordExists) {
      auto text = Engine::FileSystem::ReadTextFile(record);
      if (!text || !loaded) {
        std::printf("round %d: the player's record is unreadable\n", round);
        ++faults;
      } else {
        recordGeneration = loaded->coin;
        if (*text != Tavrel::SaveData::ToText(RecordOf(recordGeneration).ToJson())) {
          std::printf("round %d: the player's record is not whole generation %d\n", round, recordGeneration);
          ++faults;
        }
      }
    }
    const bool prefsExist = Engine::FileSystem::FileExists(prefs);
    Engine::Prefs::Reload();
    const int storedPrefs = Engine::Prefs::GetInt("generation", -1);
    if (prefsExist) {
      prefsGeneration = storedPrefs;
      const std::string text = Engine::Prefs::GetString("text", "?");
      if (prefsGeneration < 0 || text != std::string(static_cast<std::size_t>(prefsGeneration % 97), 'x')) {
        std::printf("round %d: the preferences are unreadable or not whole (generation %d)\n", round, prefsGeneration);
        ++faults;
      }
    }
    if (recordGeneration < lastRecord || prefsGeneration < lastPrefs) {
      std::printf("round %d: a saved generation went back\n", round);
      ++faults;
    }
    recordSaves += recordGeneration >= from ? recordGeneration - from + 1 : 0;
    prefsSaves += prefsGeneration >= from ? prefsGeneration - from + 1 : 0;
    lastRecord = recordGeneration;
    lastPrefs = prefsGeneration;
    if (Temporaries(folder) != 0) {
      std::printf("round %d: %d temporary files are left after the next start\n", round, Temporaries(folder));
      ++faults;
    }
    if (CorruptCopies(folder)) {
      std::printf("round %d: a file was moved aside as unreadable\n", round);
      ++faults;
      break;
    }
  }
  std::printf(
      "kill loop: %d kills (%d by SIGKILL while running; %d inside a save of the record, %d inside a flush of the "
      "preferences), %d record saves and %d preference flushes completed, %d temporary files left by killed saves "
      "and cleared by the next start, %d faults\n",
      kills, killedInTime, killedInRecord, killedInPrefs, recordSaves, prefsSaves, temporariesSeen, faults);
  if (argc <= 2) fs::remove_all(folder);
  return faults == 0 ? 0 : 1;
}

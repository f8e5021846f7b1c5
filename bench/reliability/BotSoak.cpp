// The soak: the bot plays the whole game headless (the services, the loading screen, the consent
// window, the game scene and its screens; tests/support/BotGame.h), level after level, and the
// process's memory is sampled at level 100 and every `every` levels to the end: the resident
// set (/proc/self/statm) and the heap in use (the sanitizer's allocator in the sanitizer build,
// malloc's statistics otherwise). Prints a line per sample and the totals; exits 1 when an
// exception or assertion was logged, a level neither ended nor failed within the bot's game-time
// limit (or the screens after it did not lead to the next level: such a level is counted, shown
// with the gun's pose and motion, what lies near it and the course around it, and loaded again,
// and the run goes on; the same build and seed come back to it), or the memory grew by more
// than 5 % from level 100 to the end: the heap in use, and (outside the sanitizer build) the
// resident set. The address sanitizer's allocator keeps what is freed (its quarantine, 256 MiB,
// and its free lists) and never gives it back, so its resident set measures the sanitizer: that
// build prints it with the allocator's mapped heap, for information. A sanitizer report ends the
// process with its own exit code (the sanitizer build stops at the first).
//
// With `--gun NAME` (pistol, shotgun, machinegun or launcher) the bot plays with that gun,
// bought and selected in the record before the first level; without it, with the pistol of a new
// player. The gun is named in the first and the last lines. An unknown flag or gun name prints the
// usage and exits 2.
//
//   bot_soak [levels=10000] [every=500] [seed=1] [--gun NAME]
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/bot/AutoPlayer.h"
#include "game/data/GunType.h"
#include "game/level/CourseDump.h"
#include "game/level/Level.h"
#include "game/player/Player.h"
#include "tests/support/BotGame.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORANT_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELMORANT_SOAK_ASAN 1
#endif
#ifdef VELMORANT_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace {

constexpr double GROWTH_LIMIT = 0.05;
constexpr int FIRST_SAMPLE = 100;

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double HeapMiB() {
#ifdef VELMORANT_SOAK_ASAN
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
  return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
#endif
}

// The sanitizer's allocator: all it has mapped (in use, quarantined or free); 0 elsewhere.
double MappedHeapMiB() {
#ifdef VELMORANT_SOAK_ASAN
  return static_cast<double>(__sanitizer_get_heap_size()) / (1024.0 * 1024.0);
#else
  return 0;
#endif
}

#ifdef VELMORANT_SOAK_ASAN
constexpr bool RESIDENT_COUNTS = false;
#else
constexpr bool RESIDENT_COUNTS = true;
#endif

double Growth(double from, double to) { return from > 0 ? (to - from) / from : 0; }

// The name the flag takes for a gun: its row's name in lower case ("machinegun").
std::string GunName(Game::Data::GunType gun) {
  std::string name = Game::Data::GunTypeName(gun);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

std::optional<Game::Data::GunType> GunNamed(std::string_view name) {
  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES)
    if (GunName(gun) == name) return gun;
  return std::nullopt;
}

// "pistol, shotgun, machinegun or launcher".
std::string GunNames() {
  std::string names;
  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES) {
    if (!names.empty()) names += static_cast<int>(gun) + 1 == Game::Data::GUN_TYPE_COUNT ? " or " : ", ";
    names += GunName(gun);
  }
  return names;
}

int Usage(const std::string& problem) {
  std::fprintf(stderr,
               "bot_soak: %s\nusage: bot_soak [levels=10000] [every=500] [seed=1] [--gun NAME]\n"
               "  NAME: %s\n",
               problem.c_str(), GunNames().c_str());
  return 2;
}

struct Options {
  int levels = 10000;
  int every = 500;
  std::uint64_t seed = 1;
  std::optional<Game::Data::GunType> gun;
};

// The options, or a message saying what is wrong with them.
std::optional<Options> Parse(int argc, char** argv, std::string& problem) {
  Options options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--gun") {
      if (i + 1 >= argc) {
        problem = "--gun needs a gun's name";
        return std::nullopt;
      }
      options.gun = GunNamed(argv[++i]);
      if (!options.gun) {
        problem = std::string("no gun is called \"") + argv[i] + "\"";
        return std::nullopt;
      }
    } else if (arg.starts_with("-")) {
      problem = "unknown flag " + arg;
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() > 3) {
    problem = "at most three numbers (levels, every, seed)";
    return std::nullopt;
  }
  if (positional.size() > 0) options.levels = std::atoi(positional[0].c_str());
  if (positional.size() > 1) options.every = std::max(1, std::atoi(positional[1].c_str()));
  if (positional.size() > 2) options.seed = std::strtoull(positional[2].c_str(), nullptr, 10);
  return options;
}

// What a stuck level's gun is doing and what it lies on: its pose and motion, the colliders
// within 3 units of it, and the course's segments around it. The run is the same for the same
// build and seed, so the same command comes back to the same level.
void ShowStuckGun(Test::BotGame& game, Game::Player& p, int taps) {
  const Engine::Vector3 at = p.transform().Position();
  const Engine::Vector3 pose = p.transform().EulerAngles();
  const Game::Level* level = game.manager->CurrentLevel();
  const Engine::Rigidbody* body = p.GetComponent<Engine::Rigidbody>();
  const Engine::Vector3 v = body ? body->Velocity() : Engine::Vector3(0, 0, 0);
  const Engine::Vector3 w = body ? body->AngularVelocity() : Engine::Vector3(0, 0, 0);
  std::printf(
      "  the gun at (%.2f, %.2f, %.2f) turned (%.1f, %.1f, %.1f) degrees, moving (%.2f, %.2f, %.2f), spinning "
      "%.2f rad/s, %d taps so far, progress %.0f %%, finished %d, input %s, time scale %.2f\n",
      at.x, at.y, at.z, pose.x, pose.y, pose.z, v.x, v.y, v.z, w.x, taps, level ? level->CompletePercentage() * 100 : 0,
      p.GameFinished() ? 1 : 0, game.manager->isInputEnabled ? "open" : "closed", Engine::Time::TimeScale());
  auto& physics = game.world->GetSystem<Engine::PhysicsWorld>();
  // An observer's query: the run goes on as it would without it.
  const Engine::PhysicsWorld::ObserverQueries observer(physics);
  for (Engine::Collider* collider : physics.OverlapSphere(at, 3, Engine::PhysicsWorld::ALL_LAYERS)) {
    const Engine::GameObject& o = collider->gameObject();
    if (o.GetComponentInParent<Game::Player>() == &p) continue;
    const Engine::Vector3 origin = o.transform().Position();
    std::printf("  near it: %s%s%s (tag %s%s) at (%.2f, %.2f, %.2f)\n", o.Parent() ? o.Parent()->Name().c_str() : "",
                o.Parent() ? "/" : "", o.Name().c_str(), o.Tag().c_str(), collider->IsTrigger() ? ", trigger" : "",
                origin.x, origin.y, origin.z);
  }
  if (!level) return;
  const nlohmann::ordered_json course = Game::CourseDump::Of(*level);
  const int segment = static_cast<int>(std::floor(at.z / Game::Level::LengthPerUnit));
  const int count = static_cast<int>(course["segments"].size());
  for (int i = std::max(0, segment - 2); i < std::min(count, segment + 3); ++i)
    std::printf("  segment %d: %s\n", i, course["segments"][static_cast<size_t>(i)].dump().c_str());
  if (course.contains("goal")) std::printf("  goal tower at %s\n", course["goal"].dump().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string problem;
  const std::optional<Options> options = Parse(argc, argv, problem);
  if (!options) return Usage(problem);
  const int levels = options->levels;
  const int every = options->every;
  const std::uint64_t seed = options->seed;
  if (levels < FIRST_SAMPLE) {
    std::fprintf(stderr, "bot_soak: play at least %d levels\n", FIRST_SAMPLE);
    return 2;
  }
  char folderTemplate[] = "/tmp/velmorant-soak-XXXXXX";
  const char* folder = mkdtemp(folderTemplate);
  if (!folder) {
    std::perror("bot_soak: mkdtemp");
    return 1;
  }

  int exceptions = 0, asserts = 0, stuckLevels = 0;
  Engine::Log::SetConsoleEnabled(false);
  const int listener =
      Engine::Log::Subscribe([&](const std::string& message, const std::string&, Engine::LogType type) {
        if (type == Engine::LogType::Exception) {
          if (++exceptions <= 5) std::fprintf(stderr, "exception: %s\n", message.c_str());
        } else if (type == Engine::LogType::Assert) {
          if (++asserts <= 5) std::fprintf(stderr, "assert: %s\n", message.c_str());
        }
      });

  int result = 0;
  double residentAt100 = 0, heapAt100 = 0, residentLast = 0, heapLast = 0, residentMax = 0;
  std::int64_t frames = 0;
  {
    Test::BotGame game(folder, seed, std::nullopt, options->gun);
    Game::AutoPlayer& bot = *game.player;
    const std::string gunName = GunName(game.Gun());
    const char* gun = gunName.c_str();
    std::printf("bot_soak: %d levels, seed %llu, the %s\n", levels, static_cast<unsigned long long>(seed), gun);
    // Frames allowed between two changes of the bot's state (a level loaded, ended or failed).
    const std::int64_t stuckFrames = static_cast<std::int64_t>((Game::AutoPlayer::STUCK_SECONDS + 60) * 60);
    std::int64_t sinceChange = 0;
    int stuckSeen = 0;
    int lastPlayed = -1;
    bool lastInLevel = false;
    std::printf("level  game hours  resident MiB  heap MiB  cleared  failed\n");
    while (bot.GetCounts().played < levels) {
      game.world.Step();
      ++frames;
      const Game::AutoPlayer::Counts& c = bot.GetCounts();
      if (c.played != lastPlayed || bot.InLevel() != lastInLevel) {
        sinceChange = 0;
        lastInLevel = bot.InLevel();
        if (c.played != lastPlayed &&
            (c.played == FIRST_SAMPLE || (c.played > FIRST_SAMPLE && c.played % every == 0) || c.played == levels)) {
          residentLast = ResidentMiB();
          heapLast = HeapMiB();
          if (c.played == FIRST_SAMPLE) {
            residentAt100 = residentLast;
            heapAt100 = heapLast;
          }
          residentMax = std::max(residentMax, residentLast);
          std::printf("%5d  %10.2f  %12.1f  %8.1f  %7d  %6d\n", c.played, Engine::Time::GameTimeDouble() / 3600.0,
                      residentLast, heapLast, c.cleared, c.failed);
          std::fflush(stdout);
        }
        lastPlayed = c.played;
      } else if (++sinceChange > stuckFrames || c.stuck > stuckSeen) {
        std::printf("stuck: level %d (%s) after %d levels played\n",
                    Engine::Saturating::Add(game.manager->CurrentLevelNumber(), 1),
                    bot.InLevel() ? "neither cleared nor failed" : "the screens after it never ended", c.played);
        if (Game::Player* p = game.manager->CurrentPlayer()) ShowStuckGun(game, *p, c.gunTaps);
        // Counted, and the level loaded again (as the console's level command does), so that the
        // run goes on to its end.
        ++stuckLevels;
        stuckSeen = c.stuck;
        sinceChange = 0;
        result = 1;
        game.manager->LoadLevel(game.manager->CurrentLevelNumber());
      }
      if (exceptions > 0 || asserts > 0) {
        result = 1;
        break;
      }
    }
    const Game::AutoPlayer::Counts& c = bot.GetCounts();
    const double residentGrowth = Growth(residentAt100, residentLast);
    const double heapGrowth = Growth(heapAt100, heapLast);
    std::printf(
        "the %s: %d levels played (%d cleared, %d failed; %d stuck, loaded again) in %lld frames, %.1f hours of game "
        "time; %d "
        "gun taps (%d "
        "of a "
        "stalled gun), %d levels whose gun flew past the tower, %d button presses (%d on consent, %d on the coin "
        "overlay, %d on the gun unlock "
        "overlay)\n",
        gun, c.played, c.cleared, c.failed, stuckLevels, static_cast<long long>(frames),
        Engine::Time::GameTimeDouble() / 3600.0, c.gunTaps, c.stallTaps, c.pastTower, c.buttonPresses, c.consentPresses,
        c.coinPresses, c.unlockPresses);
    std::printf("resident set %.1f MiB at level %d, %.1f MiB at the end (%+.2f %%), largest %.1f MiB\n", residentAt100,
                FIRST_SAMPLE, residentLast, residentGrowth * 100, residentMax);
    std::printf("heap in use %.1f MiB at level %d, %.1f MiB at the end (%+.2f %%)\n", heapAt100, FIRST_SAMPLE, heapLast,
                heapGrowth * 100);
    std::printf("%d exceptions, %d assertions logged\n", exceptions, asserts);
    if (!RESIDENT_COUNTS)
      std::printf("(the sanitizer's allocator has %.1f MiB mapped: the resident set is not judged)\n", MappedHeapMiB());
    if (c.played >= levels && ((RESIDENT_COUNTS && residentGrowth > GROWTH_LIMIT) || heapGrowth > GROWTH_LIMIT)) {
      std::printf("memory grew by more than %.0f %% from level %d to the end\n", GROWTH_LIMIT * 100, FIRST_SAMPLE);
      result = 1;
    }
  }
  Engine::Log::Unsubscribe(listener);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::printf("%s\n", result == 0 ? "soak passed" : "soak FAILED");
  return result;
}

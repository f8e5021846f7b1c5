// velmorant: the game's one program. The command line (engine/host/CommandLine.h) picks the
// host: the desktop window by default, --headless for tests and benchmarks; a web build always
// runs in the page. Without --scene it runs the game: the services, the loading screen (and the
// consent window where it applies) and the game scene from level of the saved progress;
// --scene NAME builds a check scene instead.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/EventLoggingAnalytics.h"
#include "app/LocalAnalytics.h"
#include "content/AdCheck.h"
#include "content/ContentTemplates.h"
#include "content/DevScenes.h"
#include "content/EnemiesScene.h"
#include "content/GameScene.h"
#include "content/GunsScene.h"
#include "content/LevelScene.h"
#include "content/ScreensScene.h"
#include "content/SoundTour.h"
#include "content/templates/HandCursorTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/CommandLine.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ReplaySession.h"
#include "engine/host/VideoHost.h"
#include "engine/host/WebHost.h"
#include "engine/physics/MathsVersion.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/render/ReferenceScene.h"
#include "engine/resources/LayerSettings.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ReferenceInterface.h"
#include "game/bot/AutoPlayer.h"
#include "game/dev/EventLog.h"
#include "game/flow/GameManager.h"
#include "services/ServiceLocator.h"
#include "services/bootstrap/CoreServices.h"

namespace {

#if VELMORANT_RELEASE
constexpr const char* BUILD_VARIANT = "release";
#else
constexpr const char* BUILD_VARIANT = "development";
#endif
// The page's program; the web build's program under Node (velmorant_node.js, VELMORANT_NODE_ASSETS)
// runs headless, as the desktop's does with --headless.
#if defined(__EMSCRIPTEN__) && !defined(VELMORANT_NODE_ASSETS)
#define VELMORANT_PAGE 1
#else
#define VELMORANT_PAGE 0
#endif
#ifdef __EMSCRIPTEN__
constexpr const char* PLATFORM = "web";
constexpr const char* HOST = "web";
#else
constexpr const char* PLATFORM = "desktop";
constexpr const char* HOST = "window";
#endif

// The hand cursor of promotional videos, made last so that it draws above every canvas.
void AddHandCursor(Engine::World& world, bool handCursor) {
  auto settings = Tavrel::Capture::HandCursorSettings::Load();
  if (handCursor) settings.handCursor = true;
  Content::HandCursorTemplate::Build(world, settings);
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

int main(int argc, char** argv) {
#if VELMORANT_PAGE
  Engine::WebHost::AttachConsole();
#endif
#ifdef VELMORANT_NODE_ASSETS
  // Under Node (velmorant_node.js) the program sees the machine's files: the repository's assets.
  // Node has no navigator to tell it is online: it is, as the desktop is.
  Engine::Resources::SetRoot(VELMORANT_NODE_ASSETS);
  Engine::Application::SetInternetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
#endif
  const Engine::CommandLineResult parsed = Engine::CommandLine::Parse(argc, argv);
  if (!parsed.Ok()) {
#if VELMORANT_PAGE
    // The page's arguments come from its address (web/shell.js).
    Engine::Log::Error("velmorant: " + parsed.error + "\n" + Engine::CommandLine::Usage());
#else
    std::fprintf(stderr, "velmorant: %s\n%s", parsed.error.c_str(), Engine::CommandLine::Usage().c_str());
#endif
    return Engine::CommandLine::USAGE_EXIT_CODE;
  }
  Engine::LaunchOptions options = parsed.options;
#ifdef VELMORANT_NODE_ASSETS
  options.headless = true;
#endif
  if (options.help) {
    std::fputs(Engine::CommandLine::Usage().c_str(), stdout);
    return 0;
  }

  // --replay sets the seed, scene, screen and frames; --record writes them down.
  if (!options.seed) options.seed = ClockSeed();
  // (A release build refuses both below.)
  std::string replayError;
  const auto replay = VELMORANT_RELEASE
                          ? nullptr
                          : Engine::ReplaySession::ForLaunch(
                                options, {VELMORANT_VERSION, BUILD_VARIANT, PLATFORM, Engine::MathsVersion()},
                                options.headless || !options.video.path.empty() ? "headless" : HOST, replayError);
  if (!replayError.empty()) {
    Engine::Log::Error("velmorant: " + replayError);
    return 1;
  }
  const std::uint64_t seed = *options.seed;
  Engine::Random::InitState(seed);
  Engine::LayerSettings::Load();
  Engine::Application::SetVersion(VELMORANT_VERSION);
  if (!options.identifier.empty()) Engine::Application::SetIdentifier(options.identifier);
  // The data folder is made now, so a bad --data-dir fails at start and not at the first save.
  if (!options.dataDir.empty() && !Engine::Application::SetPersistentDataPath(options.dataDir)) {
    Engine::Log::Error("velmorant: --data-dir " + options.dataDir + " cannot be used");
    return 1;
  }

  if (!options.headless && options.video.path.empty() &&
      options.host.frameSeconds != Engine::HostOptions().frameSeconds)
    Engine::Log::Warning("velmorant: --dt sets the step of headless runs only; this run keeps the real clock");

  Engine::HostOptions hostOptions = options.host;
  hostOptions.dataDir = Engine::Application::PersistentDataPath();
  hostOptions.replay = replay;
  Content::ContentTemplates::RegisterAll();
  std::string error;
#if VELMORANT_RELEASE
  // A release build carries no developer tools: their flags are refused.
  if (!options.scene.empty() || options.playSounds || !options.host.presses.empty() || !options.host.lines.empty() ||
      !options.record.empty() || !options.replay.empty() || options.bot || options.handCursor ||
      !options.video.path.empty())
    error =
        "--scene, --press, --type, --record, --replay, --video, --bot, --hand-cursor and --play-sounds are developer "
        "flags, not in release builds";
#else
  if (!options.scene.empty() && options.scene != "reference" && options.scene != "interface" &&
      options.scene != Content::GunsScene::NAME && options.scene != Content::EnemiesScene::NAME &&
      options.scene != Content::LevelScene::NAME && options.scene != Content::ScreensScene::NAME &&
      options.scene != "ads" && !Content::DevScenes::Has(options.scene))
    error = "unknown scene '" + options.scene + "'";
#endif
#if !VELMORANT_VIDEO
  if (error.empty() && !options.video.path.empty()) error = "--video: this build makes no videos (desktop only)";
#endif
  if (!error.empty()) {
#if VELMORANT_PAGE
    Engine::Log::Error("velmorant: " + error + "\n" + Engine::CommandLine::Usage());
#else
    std::fprintf(stderr, "velmorant: %s\n%s", error.c_str(), Engine::CommandLine::Usage().c_str());
#endif
    return Engine::CommandLine::USAGE_EXIT_CODE;
  }
  // The services live as long as the host keeps this function (the whole run, on the web too).
  struct RunServices {
    std::shared_ptr<Game::CoreServices> core;
    std::shared_ptr<Game::AnalyticsBootstrap> analytics;
    void Reset() {
      core.reset();
      analytics.reset();
    }
  };
  auto services = std::make_shared<RunServices>();
#if !VELMORANT_PAGE
  if (!options.logEvents.empty() && !Game::EventLog::Open(options.logEvents)) return 1;
#endif
  // A store video shows the replayed touches with the hand cursor.
  if (!options.video.path.empty()) options.handCursor = true;
  hostOptions.start = [scene = options.scene, playSounds = options.playSounds, remoteConfig = options.remoteConfig,
                       logEvents = options.logEvents, handCursor = options.handCursor, services](Engine::World& world) {
#if VELMORANT_PAGE
    // The page's data folder is only ready (loaded from IndexedDB) when the host starts.
    if (!logEvents.empty()) Game::EventLog::Open(logEvents);
#else
    (void)logEvents;
#endif
    if (scene.empty() && !playSounds) {
      // The game: every service and the start-up behind the loading screen (the game scene
      // comes after the first frame, below).
      Game::CoreServices::Settings settings;
      settings.analyticsPlatform =
          std::make_shared<Sdk::LocalAnalyticsPlatform>(App::LocalAnalytics::PlatformSettings(remoteConfig));
      if (Game::EventLog::IsOpen())
        settings.analyticsPlatform = std::make_shared<App::EventLoggingAnalytics>(settings.analyticsPlatform);
      services->core = Game::CoreServices::Initialize(world, std::move(settings));
      return;
    }
    // A check scene: the analytics services only, no loading screen.
    services->analytics = App::LocalAnalytics::Start(world, remoteConfig);
#if !VELMORANT_RELEASE
    if (scene == "reference") Engine::ReferenceScene::Build(world);
    if (scene == "interface") Engine::ReferenceInterface::Build(world);
    if (scene == Content::GunsScene::NAME) Content::GunsScene::Build(world);
    if (scene == Content::EnemiesScene::NAME) Content::EnemiesScene::Build(world);
    if (scene == Content::LevelScene::NAME) Content::LevelScene::Build(world);
    if (scene == Content::ScreensScene::NAME) Content::ScreensScene::Build(world);
    if (scene == "ads") world.CreateGameObject("AdCheck").AddComponent<Content::AdCheck>();
    Content::DevScenes::Build(world, scene);
    if (playSounds) world.CreateGameObject("SoundTour").AddComponent<Content::SoundTour>();
#else
    (void)scene;  // refused above: a release build has no check scenes
    (void)playSounds;
#endif
    AddHandCursor(world, handCursor);  // the game makes its own after its scene (below)
  };
  // The game scene behind the loading screen, once the first frame has shown that screen (in a
  // browser its start would otherwise hold back the first picture by some 100 ms).
  if (options.scene.empty() && !options.playSounds)
    hostOptions.afterFirstFrame = [bot = options.bot, levels = options.levels,
                                   handCursor = options.handCursor](Engine::World& world) {
      Game::GameManager& manager = Content::GameScene::Build(world);
      if (bot) {
        // The bot's finger: its taps go through the pointer like a person's.
        Engine::GameObject& object = world.CreateGameObject("AutoPlayer");
        Game::AutoPlayer& player = object.AddComponent<Game::AutoPlayer>();
        player.gameManager = &manager;
        player.levelLimit = static_cast<int>(levels);
      }
      AddHandCursor(world, handCursor);
    };

#if VELMORANT_PAGE
  Engine::WebHost host;
  // A recorded or replayed run moves its clock by the recorded frame times.
  auto world = replay ? std::make_shared<Engine::World>(std::make_unique<Engine::SimulatedClock>(0.0))
                      : std::make_shared<Engine::World>(std::make_unique<Engine::RealClock>());
#else
  Engine::Host::QuitOnSignals();
  std::unique_ptr<Engine::Host> host;
  std::shared_ptr<Engine::World> world;
  if (!options.video.path.empty()) {
    // The output is opened (under a temporary name) before the run, so a bad one fails at once.
    auto video = std::make_unique<Engine::VideoHost>(options.video);
    if (!video->Prepare(error)) {
      std::fprintf(stderr, "velmorant: --video %s: %s\n", options.video.path.c_str(), error.c_str());
      Game::EventLog::Close();
      return Engine::CommandLine::USAGE_EXIT_CODE;
    }
    host = std::move(video);
    world = std::make_shared<Engine::World>(std::make_unique<Engine::SimulatedClock>(0.0));
  } else if (options.headless) {
    host = std::make_unique<Engine::HeadlessHost>();
    world = std::make_shared<Engine::World>(std::make_unique<Engine::SimulatedClock>(hostOptions.frameSeconds));
  } else {
    host = std::make_unique<Engine::DesktopHost>();
    // A recorded or replayed run moves its clock by the recorded frame times.
    world = replay ? std::make_shared<Engine::World>(std::make_unique<Engine::SimulatedClock>(0.0))
                   : std::make_shared<Engine::World>(std::make_unique<Engine::RealClock>());
  }
#endif
  Engine::Log::Info("velmorant " VELMORANT_VERSION " " + Engine::Application::Identifier() + " seed " +
                    std::to_string(seed));
#if VELMORANT_PAGE
  return host.Run(std::move(world), hostOptions);
#else
  const int exitCode = host->Run(std::move(world), hostOptions);
  // Services go before the program's static objects do: their last file writes finish now.
  Game::ServiceLocator::Reset();
  services->Reset();
  Game::EventLog::Close();
  return exitCode;
#endif
}

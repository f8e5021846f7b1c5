/*
 * Builds the game's long-lived services in dependency order and registers them with the
 * ServiceLocator, then hands control to the CoreServiceRunner, whose routine finishes the start-up
 * over later frames. Objects made here are marked to survive scene changes. Analytics comes in two
 * halves: its services are created before advertising, which needs the wrapper, and it is started
 * after the user data has loaded, just before the runner takes its remote configuration. A missing
 * sound manager only silences the game, but a missing runner ends the sequence.
 */
#include "services/bootstrap/CoreServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "game/data/UserDataProvider.h"
#include "input/TouchInputStreamFactory.h"
#include "kit/SaveRetrier.h"
#include "kit/sound/SoundManager.h"
#include "services/ServiceLocator.h"
#include "services/ad/GameAdManager.h"
#include "services/bootstrap/CoreServiceRunner.h"
#include "services/sound/SoundService.h"

namespace Game {

namespace {
/// The object whose frames drive the touch service.
class InputServiceHost final : public Engine::Component {};
}  // namespace

std::shared_ptr<CoreServices> CoreServices::Initialize(Engine::World& world, Settings settings) {
  Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
  auto services = std::make_shared<CoreServices>();
  services->InitializeServices(world, std::move(settings));
  return services;
}

void CoreServices::InitializeServices(Engine::World& world, Settings settings) {
  Engine::Log::Info("CORE SERVICE INITIALIZE");

  Engine::GameObject& inputHost = world.CreateGameObject("Input Service");
  inputHost.MarkDontDestroyOnLoad();
  auto& updateSource = inputHost.AddComponent<InputServiceHost>();
  auto touch = HC::Reactive::Input::TouchInputStreamFactory::Create(updateSource);
  ServiceLocator::Register<HC::Reactive::Input::ITouchInputStreamService>(touch);
  touchInput = touch;

  // Saves that a read-only, full or forbidden data folder refused are written again from here.
  Engine::GameObject& saveHost = world.CreateGameObject("Save Service");
  saveHost.MarkDontDestroyOnLoad();
  saveHost.AddComponent<Tavrel::SaveRetrier>();

  // Must come before the ad service, which is given the wrapper created here.
  analytics.CreateServices(settings.analyticsPlatform);

  Engine::GameObject& adHost = world.CreateGameObject("Ad Service");
  adHost.MarkDontDestroyOnLoad();
  ads = &adHost.AddComponent<Tavrel::HcAd::GameAdManager>();
  // Settings and outside services have to be in place before Initialize, which builds the ad state
  // machine from them.
  if (settings.adConfig) ads->SetConfig(std::move(settings.adConfig));
  // Giving either service replaces both, so the one not given is passed as null.
  if (settings.mediation || settings.attribution) ads->SetOutsideServices(settings.mediation, settings.attribution);
  // The wrapper is passed as a plain pointer without ownership, so it has to outlive the ad
  // component.
  ads->Initialize(analytics.Firebase().get(), nullptr, true);
  // Aliasing an empty shared_ptr gives a pointer that owns nothing. The component belongs to its
  // game object, so the locator must not delete it when the registration is dropped. The cast
  // selects the interface part of the component.
  ServiceLocator::Register<Tavrel::HcAd::IAdService>(
      std::shared_ptr<Tavrel::HcAd::IAdService>(std::shared_ptr<void>(), static_cast<Tavrel::HcAd::IAdService*>(ads)));
  ServiceLocator::Register<Tavrel::HcAd::IMaxService>(std::shared_ptr<Tavrel::HcAd::IMaxService>(
      std::shared_ptr<void>(), static_cast<Tavrel::HcAd::IMaxService*>(ads)));

  Engine::GameObject* soundObject = Engine::Templates::Instantiate(SOUND_MANAGER_PATH);
  auto* soundManager = soundObject ? soundObject->GetComponent<Tavrel::SoundManager>() : nullptr;
  if (soundManager) {
    soundObject->MarkDontDestroyOnLoad();
    // The service is built on a reference to the manager, whose object is therefore kept across
    // scene changes.
    auto service = std::make_shared<SoundService>(*soundManager);
    ServiceLocator::Register<ISoundService>(service);
    sound = service;
  } else {
    Engine::Log::Error(std::string("CoreServices: no sound manager at ") + SOUND_MANAGER_PATH + "; the game is silent");
  }

  auto user = std::make_shared<Data::UserDataProvider>();
  // Loaded before it is registered, so whoever resolves the provider finds the stored data already
  // read.
  user->Load();
  ServiceLocator::Register<Data::IUserDataProvider>(user);
  userData = user;

  // Creates the RemoteConfig that the runner receives below; before this call the accessor returns
  // null.
  analytics.Start();

  Engine::GameObject* runnerObject = Engine::Templates::Instantiate(RUNNER_PATH);
  runner = runnerObject ? runnerObject->GetComponent<CoreServiceRunner>() : nullptr;
  if (!runner) {
    Engine::Log::Error(std::string("CoreServices: no CoreServiceRunner at ") + RUNNER_PATH);
    // The services registered so far stay available, but the start-up routine never runs, so
    // advertising is not started and no frame-rate service is registered.
    return;
  }
  runnerObject->MarkDontDestroyOnLoad();
  ServiceLocator::Register<IFPSCounterService>(
      std::shared_ptr<IFPSCounterService>(std::shared_ptr<void>(), static_cast<IFPSCounterService*>(runner)));
  // Comes last because the routine resolves the ad service and the test-group provider through the
  // locator.
  runner->Initialize(analytics.RemoteConfig());
}

}  // namespace Game

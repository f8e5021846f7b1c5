/*
 * Steps through the sound effects by number, then the looping music, in one coroutine that ends
 * the application. It first secures a sound manager and a registered sound service, because the
 * Play calls go through them.
 */
#include "content/SoundTour.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "kit/sound/SoundManager.h"
#include "services/ServiceLocator.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundService.h"

namespace Content {

void SoundTour::Start() { StartRoutine(TourCo()); }

Engine::Routine SoundTour::TourCo() {
  auto* manager = Tavrel::SoundManager::Instance();
  if (!manager) {
    // A manager already present is reused; otherwise the prefab is created, and failure of both
    // ends with exit code 1.
    auto* root = Engine::Resources::Instantiate("Prefabs/SoundManager");
    manager = root ? root->GetComponent<Tavrel::SoundManager>() : nullptr;
  }
  if (!manager) {
    Engine::Log::Error("SoundTour: no sound manager");
    Engine::Application::Quit(1);
    co_return;
  }
  if (!Game::ServiceLocator::Resolve<Game::ISoundService>())
    Game::ServiceLocator::Register<Game::ISoundService>(std::make_shared<Game::SoundService>(*manager));
  for (int i = 0; i < Game::Sound::SE_COUNT; ++i) {
    const auto se = static_cast<Game::Sound::Se>(i);
    const std::string path = Game::Sound::FilePath(se);
    Engine::Log::Info("SoundTour: " + path);
    Game::Sound::Play(se);
    // The clip's length is read after loading has finished, so the wait below can fit it.
    co_await Engine::WaitWhile{[manager, path] { return manager->IsClipLoading(path); }};
    const float length = manager->GetClipManager()->GetClipLength(path);
    // A 1 s clip waits 1.25 s; one of 0.05 s is raised to 0.2 and waits 0.45 s.
    co_await Engine::WaitRealSeconds{std::max(length, 0.2f) + 0.25f};
  }
  Engine::Log::Info("SoundTour: " + Game::Sound::FilePath(Game::Sound::Bgm::Default));
  Game::Sound::PlayLoop(Game::Sound::Bgm::Default);
  co_await Engine::WaitRealSeconds{musicSeconds};
  Engine::Log::Info("SoundTour: done");
  Engine::Application::Quit(0);
}

}  // namespace Content

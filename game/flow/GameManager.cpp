/*
 * Runs the play loop of the scene: it builds a level and a player, turns their stream events into
 * the start, win or failure of an attempt, and resolves shots and bullet contacts. Loading
 * subscribes to the new objects' streams; those callbacks change the shared flags and emit on the
 * manager's subjects, and the interface's answers lead back to LoadLevel. The gate isInputEnabled
 * and the flag isGameStarted link the callbacks, Update and the slow-motion routine.
 * InitializeStream has to run before the scene-start routine loads the first level, because
 * listeners learn of a level when it is emitted.
 */
#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/bullets/Bullet.h"
#include "game/camera/PlayerFollower.h"
#include "game/coins/LevelCoinManager.h"
#include "game/common/Extensions.h"
#include "game/data/ABTestExtension.h"
#include "game/data/GameNotification.h"
#include "game/data/GameParameter.h"
#include "game/data/IABTestDataProvider.h"
#include "game/data/IUserDataProvider.h"
#include "game/data/UserDataExtensions.h"
#include "game/data/UserRecord.h"
#include "game/enemies/Enemy.h"
#include "game/level/GoalBox.h"
#include "game/level/GoalBoxesController.h"
#include "game/level/Level.h"
#include "game/level/LevelBundleLoader.h"
#include "game/player/Player.h"
#include "input/ITouchInputStreamService.h"
#include "services/ServiceLocator.h"
#include "services/sound/Sound.h"

namespace Game {

using Engine::Vector3;

namespace {
std::shared_ptr<Data::IUserDataProvider> UserDataProvider() {
  return ServiceLocator::Resolve<Data::IUserDataProvider>();
}
}  // namespace

void GameManager::Awake() {
  const auto user = UserDataProvider();
  // The count of completed levels doubles as the zero-based number of the next one: with 7
  // completed, level number 7 is the eighth. Without a user data service, play starts at 0.
  if (currentLevelNumber == -1) currentLevelNumber = user ? user->UserData().levelCompleteCount : 0;
  const auto touch = ServiceLocator::Resolve<HC::Reactive::Input::ITouchInputStreamService>();
  if (!touch) {
    Engine::Log::Error("GameManager: no touch input service; the player gets no taps");
    return;
  }
  // The interface test runs only while the gate is open.
  inputTapStream = touch->TouchStartStream().Filter(
      [this](const Engine::Vector2& position) { return isInputEnabled && !IsPointerOverUIObject(position); });
}

bool GameManager::IsPointerOverUIObject(Engine::Vector2 position) {
  // The result list is a member reused between taps, so it is emptied first and the answer depends
  // on this tap alone.
  uiRaycasts.clear();
  Engine::PointerEventData data;
  data.position = position;
  data.pressPosition = position;
  world().GetSystem<Engine::EventSystem>().RaycastAll(data, uiRaycasts);
  return !uiRaycasts.empty();
}

void GameManager::InitializeStream(const Engine::Observable<Engine::Unit>& onGoToNewLevelStream,
                                   const Engine::Observable<Engine::Unit>& reloadLevelStream,
                                   const Engine::Observable<int>& onGunSelectStream) {
  // The callbacks capture this, so the subscriptions are bound to the manager's lifetime with
  // AddTo.
  onGoToNewLevelStream.Subscribe([this] { OnGoToNewLevel(); }).AddTo(*this);
  reloadLevelStream.Subscribe([this] { LoadLevel(currentLevelNumber); }).AddTo(*this);
  onGunSelectStream.Subscribe([this](int gunId) { OnGunSelect(gunId); }).AddTo(*this);
}

void GameManager::Start() { StartRoutine(CoSceneStart()); }

Engine::Routine GameManager::CoSceneStart() {
  const auto provider = ServiceLocator::Resolve<Data::IABTestDataProvider>();
  if (!provider) {
    Engine::Log::Error("GameManager: no A/B test data provider; the level never loads");
    co_return;
  }
  while (!provider->IsDataInitialized()) co_await Engine::WaitNextFrame{};
  // The group is read after the wait, once the provider reports its data ready. Tuning values and
  // camera settings are then in place before LoadLevel creates the player that uses them.
  const Data::ABTestGroup& group = provider->ABTestGroup();
  Data::GameParameter::Instance().LoadABTestData(group);
  if (follower)
    follower->ApplyTestGroup(Data::ABTestExtension::GetZoomRange(group), group.CameraSmoothTime(),
                             group.CameraZoomSpeed());
  ChooseBundle();
  // ChooseBundle has already logged the failure; going on would make LoadLevel try the choice
  // again and log it twice.
  if (!levelBundle) co_return;
  LoadLevel(currentLevelNumber);
}

// A bundle set in the scene wins on every call; otherwise an earlier choice is kept. LoadLevel
// also calls this when no bundle has been chosen yet.
void GameManager::ChooseBundle() {
  if (currentLevelBundle) levelBundle = currentLevelBundle;
  if (levelBundle) return;
  const auto provider = ServiceLocator::Resolve<Data::IABTestDataProvider>();
  const std::string requested = provider ? provider->ABTestGroup().LevelBundle() : std::string();
  // The loader trims the name, refuses unsafe ones and takes the two fallbacks.
  levelBundle = LevelBundleLoader::Choose(requested);
  if (!levelBundle) Engine::Log::Error("GameManager: no level bundle can be loaded; nothing to play");
}

void GameManager::LoadLevel(int number) {
  if (!levelBundle) ChooseBundle();
  if (!levelBundle || !levelRoot) {
    Engine::Log::Error("GameManager.LoadLevel: no bundle or no level root");
    return;
  }
  Extensions::DestroyChildren(*levelRoot);

  const auto user = UserDataProvider();
  const int gunId = user ? user->UserData().currentGunId : 0;
  // The player is built before the level because the level is connected to the player's streams
  // below, and the progress watch needs the gun's starting position.
  Player* player = LoadPlayer(gunId);
  currentPlayer = Engine::Ref<Player>(player);
  if (player) {
    if (follower) follower->SetPlayerTransform(*player);
    if (levelCoinManager) levelCoinManager->SetPlayerTransform(&player->transform());
  }

  const LevelBundle::Entry* entry = levelBundle->LevelFor(number);
  Level* level = entry ? entry->Instantiate(levelRoot.Get()) : nullptr;
  currentLevel = Engine::Ref<Level>(level);
  if (!level) {
    Engine::Log::Error("GameManager.LoadLevel: level " + std::to_string(number) + " could not be built");
    return;
  }
  level->SetIndex(number);
  // The flags are cleared for the new attempt once its level exists. If the level could not be
  // built, currentLevel is empty and Update stops there.
  attemptFailed = false;
  attemptOver = false;
  // Progress is measured along z, from where the new gun stands.
  progressWatch.Reset(player ? player->transform().Position().z : 0.0f);
  // Level numbers are zero-based in the code and one-based in the log: number 0 is logged as level
  // 1. The saturating addition keeps the largest int from overflowing.
  Engine::Log::Info("GameManager.LoadLevel: level " + std::to_string(Engine::Saturating::Add(number, 1)) + " from " +
                    entry->name + " of bundle " + levelBundle->name);
  if (level->IsRandom()) level->GenerateLevel();
  if (player) level->InitializeStream(player->FailStream(), player->PlayerPositionStream());

  level->OnHitStream()
      .Filter([](const HitReport& report) { return report.kind == HitKind::Enemy; })
      .Subscribe([this](const HitReport&) {
        if (follower) follower->Shake();
      })
      .AddTo(*this);
  // EndGame clears isGameStarted, so a second report of 1.0 finds the flag down and does not end
  // the attempt again.
  level->CompletePercentageStream()
      .Subscribe([this](float progress) {
        if (progress >= 1.0f && isGameStarted) EndGame();
      })
      .AddTo(*this);
  level->LevelFailStream().Subscribe([this] { FailedGame(); }).AddTo(*this);
  // Emitted last, so listeners receive a level that already has its index, is generated if random,
  // and is connected to the player.
  loadLevelSubject.OnNext(level);
}

// Gun ids index playerPrefabs directly, so an id from the saved data or the interface is checked
// before use and falls back to 0. Returns null when the template yields no player, which callers
// must handle.
Player* GameManager::LoadPlayer(int gunId) {
  if (gunId < 0 || gunId >= static_cast<int>(playerPrefabs.size())) {
    Engine::Log::Error("GameManager.LoadPlayer: gun id " + std::to_string(gunId) + " out of range; the pistol");
    gunId = 0;
  }
  Player* player = playerPrefabs[static_cast<size_t>(gunId)].Instantiate<Player>(levelRoot.Get());
  if (!player) return nullptr;
  player->InitializeStream(inputTapStream, LevelEndStream());
  // A shot may carry several rays; Flatten passes them on one by one, so each gets its own
  // slow-motion check.
  player->ShotDirectionStream()
      .Filter([this](const RayArray&) { return isInputEnabled; })
      .Flatten()
      .Subscribe([this](const Engine::Ray& ray) { CheckSlowMotion(ray); })
      .AddTo(*this);
  player->BulletShotStream()
      .Flatten()
      .Subscribe([this](const Engine::Ref<Bullet>& bullet) {
        // This comes before the test for an empty bullet, so a shot starts the attempt even if its
        // bullet is gone. With three bullets in one shot, the first sets the flag and the other
        // two skip the call.
        if (!isGameStarted) StartGame();
        if (!bullet) return;
        Engine::Ref<Bullet> held = bullet;
        // The callback keeps a Ref and tests it when a contact arrives, as the bullet may have
        // been destroyed by then.
        bullet->OnCollisionEnterStream()
            .Subscribe([this, held](const Engine::Collision& collision) {
              if (held) HandleBulletContact(*held, collision);
            })
            .AddTo(*this);
      })
      .AddTo(*this);
  // First makes this fire once per player. Later positions do not reopen the gate, so they cannot
  // undo its closing by a goal slow motion or by the end of the attempt.
  player->PlayerPositionStream()
      .First([this](const Vector3& position) { return CheckIfInsideScreen(position, 0); })
      .Subscribe([this](const Vector3&) { isInputEnabled = true; })
      .AddTo(*this);
  player->FailStream().First().Subscribe([this] { isInputEnabled = false; }).AddTo(*this);
  player->BulletShotStream().First().Subscribe([this](const BulletArray&) { firstShotSubject.OnNext(); }).AddTo(*this);
  // Bound to the player rather than the manager, so the forwarding ends with that player.
  // Listeners of playerShotSubject stay subscribed across gun changes and level loads.
  player->ShotDirectionStream()
      .Subscribe([this](const RayArray& rays) { playerShotSubject.OnNext(rays); })
      .AddTo(*player);
  return player;
}

// The flag is set before the stream emits, so listeners already see a started attempt.
void GameManager::StartGame() {
  isGameStarted = true;
  gameStartSubject.OnNext(currentLevel.Get());
}

void GameManager::Update() {
  Player* player = currentPlayer.Get();
  if (!currentLevel || !player || attemptOver) return;
  // Waiting on screen for the first tap is up to the player.
  if (!isGameStarted && isInputEnabled) {
    // Restarting the watch every frame keeps waiting time out of the count: after a minute of
    // waiting, the first shot still has the full limit ahead of it.
    progressWatch.Reset(player->transform().Position().z);
    return;
  }
  // The frame's game time is counted, so at a time scale of 0.05 one real second adds 0.05 s to
  // the watch.
  if (!progressWatch.Advance(player->transform().Position().z, Engine::Time::DeltaTime())) return;
  ++timedOutAttempts;
  Engine::Log::Warning("GameManager: level " + std::to_string(Engine::Saturating::Add(currentLevelNumber, 1)) +
                       " made no progress along the course for " +
                       std::to_string(static_cast<int>(ProgressWatch::LIMIT_SECONDS)) +
                       " s of game time; the attempt fails and the level is loaded again");
  // FailedGame sets attemptOver, so the next Update returns early and one timeout is counted once.
  FailedGame();
}

void GameManager::EndGame() {
  attemptOver = true;
  isGameStarted = false;
  isInputEnabled = false;
  slowMoCache.clear();
  const auto user = UserDataProvider();
  if (user) {
    // Adding 2 gives the one-based number of the next level: after winning number 3, the fourth
    // level, the query is for level 5.
    const int index =
        Data::UserDataExtensions::IsUnlockGun(user->UserData(), Engine::Saturating::Add(currentLevelNumber, 2));
    const auto& prices = Data::GameParameter::Instance().gunPrices;
    // The upper bound protects the price lookup below; an index of 0 or less raises no
    // notification.
    if (index > 0 && index < static_cast<int>(prices.size())) {
      Data::GameNotification::SetNewGunUnlocked(true);
      Data::GameNotification::SetNewGunPrice(prices[static_cast<size_t>(index)]);
    }
  }
  if (follower && currentLevel && currentLevel->goalBoxesController) {
    const GoalBoxesController& tower = *currentLevel->goalBoxesController;
    // For a tower 10 units high, the focus lies 5 above its position and 1 back along z.
    const Vector3 focus = tower.transform().Position() + Vector3(0, tower.Height() / 2, -FINISH_VIEW_LEAD);
    follower->HoldView(focus, FINISH_VIEW_DISTANCE);
  }
  levelEndSubject.OnNext(currentLevel.Get());
}

void GameManager::FailedGame() {
  // Several sources can report the same failure; later reports return here, so the failure stream
  // emits once per loaded level.
  if (attemptFailed) return;
  attemptFailed = true;
  attemptOver = true;
  isGameStarted = false;
  isInputEnabled = false;
  if (follower) follower->SetEnabled(false);
  levelFailedSubject.OnNext(currentLevel.Get());
}

// The number is raised before saving because the new value is also the count of completed levels:
// finishing number 4 gives 5, which is saved and then loaded.
void GameManager::OnGoToNewLevel() {
  // The last level number is played again and again rather than wrapping to a negative one.
  currentLevelNumber = Engine::Saturating::Add(currentLevelNumber, 1);
  // Saved with the coins when the coin overlay banked them; saved here after a win without.
  if (const auto user = UserDataProvider()) Data::UserRecord(*user).CompleteLevels(currentLevelNumber);
  LoadLevel(currentLevelNumber);
}

void GameManager::OnGunSelect(int gunId) {
  if (currentPlayer) world().Destroy(currentPlayer->gameObject());
  Player* player = LoadPlayer(gunId);
  currentPlayer = Engine::Ref<Player>(player);
  if (!player) return;
  if (follower) follower->SetPlayerTransform(*player);
  if (levelCoinManager) levelCoinManager->SetPlayerTransform(&player->transform());
  // Only the level's link to the player is renewed. The subscriptions LoadLevel made to the
  // level's own streams still hold; repeating them would, for example, shake the camera twice per
  // enemy hit.
  if (currentLevel) currentLevel->InitializeStream(player->FailStream(), player->PlayerPositionStream());
}

bool GameManager::CheckIfInsideScreen(const Vector3& point, float margin) const {
  // Left and bottom margins are bounds in themselves, while right and top are added to 1, hence
  // the opposite signs: a margin of 0.1 accepts -0.1 to 1.1 on both axes.
  return CheckIfInsideScreen(point, -margin, margin, margin, -margin);
}

bool GameManager::CheckIfInsideScreen(const Vector3& point, float leftMargin, float rightMargin, float topMargin,
                                      float bottomMargin) const {
  // Without a camera or a valid screen size every point counts as off screen, so the input gate
  // does not open and bullet contacts are ignored.
  if (!gameCamera) return false;
  const float width = static_cast<float>(Engine::Screen::Width());
  const float height = static_cast<float>(Engine::Screen::Height());
  if (width <= 0 || height <= 0) return false;
  const Vector3 screen = gameCamera->WorldToScreenPoint(point);
  // Dividing by the size makes margins independent of resolution: on a screen 1000 wide, x = 1050
  // becomes 1.05, outside with no margin but inside with 0.1.
  const float x = screen.x / width, y = screen.y / height;
  return leftMargin <= x && x <= 1 + rightMargin && bottomMargin <= y && y <= 1 + topMargin;
}

bool GameManager::InSlowMoCache(const Engine::GameObject* node) const {
  return std::any_of(slowMoCache.begin(), slowMoCache.end(),
                     [node](const Engine::Ref<Engine::GameObject>& cached) { return cached.Get() == node; });
}

void GameManager::RemoveFromSlowMoCache(const Engine::GameObject* node) {
  // Entries whose object no longer exists are dropped in the same pass, which keeps the list from
  // filling with empty references.
  std::erase_if(slowMoCache,
                [node](const Engine::Ref<Engine::GameObject>& cached) { return !cached || cached.Get() == node; });
}

void GameManager::CheckSlowMotion(const Engine::Ray& ray) {
  auto& physics = world().GetSystem<Engine::PhysicsWorld>();
  std::vector<Engine::RaycastHit> hits =
      physics.RaycastAll(ray, SHOT_RAY_LENGTH, Engine::PhysicsWorld::DEFAULT_RAYCAST_LAYERS);
  std::erase_if(hits, [this](const Engine::RaycastHit& hit) { return !CheckIfInsideScreen(hit.point, 0); });
  // Nearest first, measured from the ray's origin.
  std::stable_sort(hits.begin(), hits.end(), [&ray](const Engine::RaycastHit& a, const Engine::RaycastHit& b) {
    return glm::distance(a.point, ray.origin) < glm::distance(b.point, ray.origin);
  });
  std::vector<Engine::GameObject*> nodes;
  for (const Engine::RaycastHit& hit : hits) {
    if (!hit.gameObject) continue;
    nodes.push_back(hit.gameObject);
    // The road itself is kept and ends the list, so targets behind the ground cannot slow the
    // game.
    if (hit.gameObject->CompareTag("Road")) break;
  }
  for (Engine::GameObject* node : nodes) {
    if (node->CompareTag("PersonHead")) {
      Enemy* enemy = node->GetComponentInParent<Enemy>(true);
      if (!enemy || enemy->IsShielded()) continue;
      Engine::GameObject* root = &enemy->gameObject();
      // The ray has to cross the enemy's root object as well as its head. With head at 12, root at
      // 13 and road at 30, the enemy triggers; a ray that grazes the head alone does not.
      if (InSlowMoCache(root) || std::find(nodes.begin(), nodes.end(), root) == nodes.end()) continue;
      slowMoCache.emplace_back(root);
      StartRoutine(SlowMoCo(HEAD_SLOW_SECONDS, false));
    } else if (node->CompareTag("FinishBox")) {
      Engine::GameObject* group = node->Parent();
      if (!group || InSlowMoCache(group)) continue;
      // Remembered before the loop goes on, so a ray through three boxes of one group starts a
      // single routine.
      slowMoCache.emplace_back(group);
      StartRoutine(SlowMoCo(GOAL_SLOW_SECONDS, true));
    }
  }
}

Engine::Routine GameManager::SlowMoCo(float duration, bool checkInput) {
  if (checkInput) isInputEnabled = false;
  Engine::Time::SetTimeScale(SLOW_TIME_SCALE);
  // The physics step shrinks with the time scale, 0.05 * 0.02 = 0.001 s, so physics still runs
  // about 50 steps per real second and slowed motion stays smooth.
  Engine::Time::SetFixedDeltaTime(Engine::Time::TimeScale() * NORMAL_FIXED_DELTA_TIME);
  // Waits in real time; measured in game time at this scale, one second would last twenty.
  co_await Engine::WaitRealSeconds{duration};
  Engine::Time::SetTimeScale(1);
  Engine::Time::SetFixedDeltaTime(NORMAL_FIXED_DELTA_TIME);
  // The gate takes the attempt's current state rather than plain true: if the attempt ended during
  // the wait, isGameStarted is false and input stays shut.
  if (checkInput) isInputEnabled = isGameStarted;
}

void GameManager::HandleBulletContact(Bullet& bullet, const Engine::Collision& collision) {
  Engine::GameObject* touched = collision.gameObject.Get();
  // Done before the tests below, so even a contact that is then ignored lets the touched object
  // trigger slow motion again.
  RemoveFromSlowMoCache(touched);
  // The contact list must hold an entry before front() is called on it.
  if (!touched || collision.contacts.empty()) return;
  const Engine::ContactPoint& contact = collision.contacts.front();
  const float m = CONTACT_SCREEN_MARGIN;
  if (!CheckIfInsideScreen(contact.point, -m, m, m, -m)) return;
  const bool explosive = bullet.BulletType() == Data::BulletType::Explosive;
  if (touched->CompareTag("Person")) {
    if (explosive)
      Explode(bullet, bullet.transform().Position());
    else if (Enemy* enemy = touched->GetComponent<Enemy>())
      enemy->Hit(bullet, contact.point, contact.normal);
  } else if (touched->CompareTag("FinishBox")) {
    if (explosive)
      Explode(bullet, bullet.transform().Position());
    else if (GoalBox* box = touched->GetComponent<GoalBox>())
      box->Hit(contact.point);
  } else if (touched->CompareTag("Road")) {
    // A normal bullet that meets the road has no effect here.
    if (explosive) Explode(bullet, bullet.transform().Position());
  }
}

void GameManager::Explode(Bullet& bullet, const Vector3& center) {
  Sound::Play(Sound::Se::LauncherExplode);
  auto& physics = world().GetSystem<Engine::PhysicsWorld>();
  // The query covers all layers, including the one the slow-motion rays skip. The tag selects the
  // kind of target, and a tagged object without the matching component is passed over.
  for (Engine::Collider* collider : physics.OverlapSphere(center, EXPLOSION_RADIUS, Engine::PhysicsWorld::ALL_LAYERS)) {
    Engine::GameObject& object = collider->gameObject();
    if (object.CompareTag("Person")) {
      if (Enemy* enemy = object.GetComponent<Enemy>()) enemy->HitExplode(bullet, center, EXPLOSION_RADIUS);
    } else if (object.CompareTag("FinishBox")) {
      if (GoalBox* box = object.GetComponent<GoalBox>()) box->HitExplode(center, EXPLOSION_RADIUS);
    }
  }
}

}  // namespace Game

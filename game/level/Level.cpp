/*
 * Lays out a random course as one entry per segment in parallel vectors, then relays what happens
 * on it as progress, fail and hit streams. GenerateLevel works section by section and its passes
 * depend on each other: stairs need the roads and the neighbouring heights, and enemies need the
 * stairs they may stand on. Track pieces go through SpawnPiece, and a piece that cannot be made
 * leaves an empty entry that later steps test for. CoStart collects the hit streams of the enemies
 * it finds when it resumes, so the course has to be generated before then.
 */
#include "game/level/Level.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/streams/Streams.h"
#include "game/common/Extensions.h"
#include "game/common/VelmorantUtils.h"
#include "game/data/GameParameter.h"
#include "game/data/PersonType.h"
#include "game/enemies/Enemy.h"
#include "game/level/GoalBoxesController.h"
#include "game/level/LevelBorderHandler.h"
#include "game/level/MaterialAsset.h"

namespace Game {

using Engine::Vector3;

Engine::Quaternion Level::FacingTheStart() { return Engine::AngleAxis(180, Vector3(0, 1, 0)); }

Level::Level() = default;
Level::~Level() = default;

// Falls back to the shared record on first use and keeps the pointer, so a record set by the
// template wins.
Data::GameParameter& Level::Parameters() {
  if (!gameParameter) gameParameter = &Data::GameParameter::Instance();
  return *gameParameter;
}

void Level::Awake() {
  const std::string& path = Parameters().roadGrayMaterial;
  // With an empty path grayMaterial stays null, and the odd segments keep their template's
  // material.
  if (!path.empty()) grayMaterial = MaterialAsset::Load(path);
}

void Level::Start() { StartRoutine(CoStart()); }

Engine::Routine Level::CoStart() {
  co_await Engine::WaitEndOfFrame{};
  co_await Engine::WaitFixedStep{};
  if (levelBorderHandler) levelBorderHandler->InitializeBorder(*this);
  std::vector<Engine::Observable<HitReport>> streams;
  if (goalBoxesController) streams.push_back(goalBoxesController->OnHitStream());
  // Segments without an enemy hold an empty reference and add no stream.
  for (const Engine::Ref<Enemy>& enemy : enemies)
    if (enemy) streams.push_back(enemy->OnHitStream());
  Engine::Streams::Merge(std::move(streams))
      .Subscribe([this](const HitReport& report) {
        // 1 is past POSITION_PROGRESS_LIMIT, so later positions cannot lower the progress again.
        if (report.kind == HitKind::GoalBox) completePercentage.SetValue(1.0f);
        onHitSubject.OnNext(report);
      })
      .AddTo(*this);
}

void Level::InitializeStream(const Engine::Observable<Engine::Unit>& playerFailStream,
                             const Engine::Observable<Vector3>& playerPosition) {
  playerFailStream.Subscribe([this] { levelFailSubject.OnNext(); }).AddTo(*this);
  playerPosition
      .Subscribe([this](const Vector3& position) {
        // Length is 0 until a course is generated and after ResetLevel; this also keeps the
        // division below from dividing by zero.
        if (length <= 0) return;
        const float p = position.z / static_cast<float>(length);
        // The limit is tested against the stored value, not the new one, so progress also falls
        // when the player moves back. With length 200, z = 50 stores 0.25; z = 199 stores 0.995,
        // and no later position is stored.
        if (p > 0 && completePercentage.Value() < POSITION_PROGRESS_LIMIT) completePercentage.SetValue(p);
      })
      .AddTo(*this);
  // Enemies are looked up at the moment of the call, so those spawned afterwards get no positions
  // from it.
  for (Enemy* enemy : GetComponentsInChildren<Enemy>()) enemy->InitializeStream(playerPosition);
  if (levelBorderHandler) levelBorderHandler->InitializeStream(playerPosition);
}

// The per-segment vectors are not cleared, so SegmentCount keeps its old value until GenerateLevel
// assigns them again.
void Level::ResetLevel() {
  if (roadRoot) Extensions::DestroyChildren(*roadRoot);
  if (objectRoot) Extensions::DestroyChildren(*objectRoot);
  length = 0;
}

void Level::GenerateLevel() {
  std::vector<std::string> problems;
  // The draws below use this checked copy, whose ranges are never empty; the template's own values
  // stay as they are.
  const LevelRandomParameter param = randomParameter.Validated(problems);
  for (const std::string& problem : problems)
    Engine::Log::Error("Level.GenerateLevel: " + gameObject().Name() + ": " + problem);

  // 1-2. Clear the previous course; segment 0 is the front segment.
  ResetLevel();
  maxHeight = 0;
  float frontScale = static_cast<float>(LengthPerUnit);
  if (frontSegment) {
    Vector3 scale = frontSegment->LocalScale();
    scale.z = frontScale;
    frontSegment->SetLocalScale(scale);
  }
  // 10 / 10 = 1: generation starts right after the front segment, whose entries keep height 0 and
  // no road.
  int c = static_cast<int>(frontScale / LengthPerUnit);

  // 3-6.
  int flat = Engine::Random::Range(param.FlatLengthRange.x, param.FlatLengthRange.y);
  const int segments = Engine::Random::Range(param.LevelLengthRange.x, param.LevelLengthRange.y);
  length = segments * LengthPerUnit;
  heights.assign(static_cast<size_t>(segments), 0);
  elevations.assign(static_cast<size_t>(segments), nullptr);
  stairs.assign(static_cast<size_t>(segments), nullptr);
  fallColliders.assign(static_cast<size_t>(segments), nullptr);
  enemies.assign(static_cast<size_t>(segments), nullptr);
  roads.assign(static_cast<size_t>(segments), nullptr);
  const bool holes = param.HolesEnabled();
  bool road = true;
  if (holes && index >= 3) road = Engine::Random::Range(0, 2) == 0;
  int height = 0;

  // 7. Sections.
  while (c < segments) {
    int sectionLength = 0;
    if (road) {
      sectionLength =
          holes ? std::min(Engine::Random::Range(param.RoadLengthRange.x, param.RoadLengthRange.y), segments - c)
                : segments - c;
      if (sectionLength >= 1) {
        // Roads come first because SpawnStair skips a segment that has none.
        for (int i = 0; i < sectionLength; ++i) SpawnRoad(c + i);
        int i = 0;
        while (i < sectionLength) {
          if (flat < 0 && Engine::Random::Value() < param.ChangeHeightPercentage) {
            // Below 5 the run goes up whatever the draw says. The draw is still made first, so the
            // random sequence does not depend on the height.
            const bool up = Engine::Random::Value() < param.GoingUpPercentage || height < 5;
            const IntRange& steps = up ? param.GoingUpRange : param.GoingDownRange;
            // Cut to what is left of the section: 3 steps drawn with 2 segments left become 2.
            // Each step takes one segment, so 3 steps from height 0 give 10, 20, 30.
            const int m = std::min(Engine::Random::Range(steps.x, steps.y), sectionLength - i);
            for (int k = 0; k < m; ++k) {
              height += up ? LengthPerUnit : -LengthPerUnit;
              heights[static_cast<size_t>(c + i + k)] = height;
              maxHeight = std::max(maxHeight, static_cast<float>(height));
            }
            i += m;
            flat = Engine::Random::Range(param.FlatAfterHeightChangeLengthRange.x,
                                         param.FlatAfterHeightChangeLengthRange.y);
          } else {
            heights[static_cast<size_t>(c + i)] = height;
            --flat;
            ++i;
          }
        }
        // A second pass, since a stair compares its segment with both neighbours and the section's
        // heights must all be final.
        for (int j = 0; j < sectionLength; ++j) {
          SpawnElevation(c + j);
          SpawnStair(c + j);
        }
      }
      // The segment before a section that starts higher gets its stair now that the next
      // height is known.
      if (ValidSegment(c - 1) && ValidSegment(c) &&
          heights[static_cast<size_t>(c - 1)] < heights[static_cast<size_t>(c)]) {
        // The segment may already hold a stair towards a higher segment behind it. With heights
        // 20, 10 and now 20 ahead, that one is replaced by a stair climbing forwards.
        if (Engine::GameObject* stair = stairs[static_cast<size_t>(c - 1)].Get()) world().DestroyImmediate(*stair);
        stairs[static_cast<size_t>(c - 1)] = nullptr;
        SpawnStair(c - 1);
      }
    } else if (holes && segments - c > param.HoleLengthRange.x) {
      sectionLength = std::min(Engine::Random::Range(param.HoleLengthRange.x, param.HoleLengthRange.y), segments - c);
      for (int i = 0; i < sectionLength; ++i) {
        // The height carries over the gap, so the road goes on at the level where it stopped.
        heights[static_cast<size_t>(c + i)] = height;
        SpawnFallCollider(c + i);
      }
      // Hole segments use up the flat allowance too: 5 left before a hole of 3 becomes 2.
      flat -= sectionLength;
    }
    c += sectionLength;
    road = !road;
  }

  // 8. Enemies.
  int enemyCount = Engine::Random::Range(param.EnemyCountRange.x, param.EnemyCountRange.y + 1);
  // On the first three levels one enemy of the count is placed on the first road from segment 2
  // on, so the player meets one early.
  if (enemyCount >= 1 && index <= 2) {
    for (int i = 2; i < segments; ++i)
      if (roads[static_cast<size_t>(i)]) {
        SpawnEnemy(i);
        --enemyCount;
        break;
      }
  }
  const int lowest = static_cast<int>(frontScale * 3 / LengthPerUnit);
  const int highest = segments - 1;  // exclusive
  // With no segment in [lowest, highest) nothing can be placed (the generator would return
  // `lowest` for an empty range, which may lie past the course).
  if (lowest < highest) {
    for (int e = 0; e < enemyCount; ++e) {
      for (int attempt = 0; attempt < ENEMY_PLACEMENT_TRIES; ++attempt) {
        const int k = Engine::Random::Range(lowest, highest);
        // Holes and occupied segments use up a try.
        if (roads[static_cast<size_t>(k)] && !enemies[static_cast<size_t>(k)]) {
          SpawnEnemy(k);
          break;
        }
      }
    }
  }

  // 9-10. The pieces under the goal tower, and the tower's height.
  SpawnPiece(roadPrefab, Vector3(0, 0, static_cast<float>(length)));
  SpawnPiece(roadPrefab, Vector3(0, 0, static_cast<float>(length + LengthPerUnit)));
  SetGoalHeight(static_cast<float>(height));
}

// The position is local to roadRoot. Returns nullptr without a root or when the template gives no
// object.
Engine::GameObject* Level::SpawnPiece(const Engine::TemplateRef& prefab, const Vector3& position) {
  if (!roadRoot) return nullptr;
  Engine::GameObject* piece = VelmorantUtils::InstantiatePrefab(prefab, roadRoot.Get());
  if (piece) piece->transform().SetLocalPosition(position);
  return piece;
}

void Level::SpawnRoad(int i) {
  if (!ValidSegment(i)) return;
  Engine::GameObject* piece = SpawnPiece(roadPrefab, Vector3(0, 0, static_cast<float>(LengthPerUnit * i)));
  roads[static_cast<size_t>(i)] = piece;
  // Odd segments turn gray, which stripes the course; elevations and stairs follow the same rule
  // to match their road.
  if (piece && i % 2 == 1 && grayMaterial)
    if (auto* renderer = piece->GetComponentInChildren<Engine::MeshRenderer>(true))
      renderer->SetSharedMaterial(grayMaterial);
}

void Level::SpawnElevation(int i) {
  // Ground level needs no block. The height must be final here, as it becomes the block's vertical
  // scale.
  if (!ValidSegment(i) || heights[static_cast<size_t>(i)] == 0) return;
  Engine::GameObject* piece = SpawnPiece(elevationPrefab, Vector3(0, 0, static_cast<float>(LengthPerUnit * i)));
  elevations[static_cast<size_t>(i)] = piece;
  if (!piece) return;
  Vector3 scale = piece->transform().LocalScale();
  scale.y = static_cast<float>(heights[static_cast<size_t>(i)]);
  piece->transform().SetLocalScale(scale);
  if (i % 2 == 1 && grayMaterial)
    if (auto* renderer = piece->GetComponentInChildren<Engine::MeshRenderer>(true))
      renderer->SetSharedMaterial(grayMaterial);
}

void Level::SpawnStair(int i) {
  // Both neighbours are read below, so the first and last segments get no stair.
  if (i < 1 || i + 1 >= length / LengthPerUnit || !ValidSegment(i) || !roads[static_cast<size_t>(i)]) return;
  const int h = heights[static_cast<size_t>(i)];
  Engine::GameObject* stair = nullptr;
  // A climb to the next segment wins when both neighbours are higher.
  if (h < heights[static_cast<size_t>(i + 1)]) {
    stair = SpawnPiece(stairPrefab, Vector3(0, static_cast<float>(h), static_cast<float>(LengthPerUnit * i)));
  } else if (h < heights[static_cast<size_t>(i - 1)]) {
    // The half turn points the stair back towards the start, so it is placed at the segment's far
    // edge: segment 4 puts it at z = 50 instead of 40.
    stair = SpawnPiece(stairPrefab,
                       Vector3(0, static_cast<float>(h), static_cast<float>(LengthPerUnit * i + LengthPerUnit)));
    if (stair) stair->transform().SetLocalRotation(Engine::AngleAxis(180, Vector3(0, 1, 0)));
  }
  stairs[static_cast<size_t>(i)] = stair;
  if (stair && i % 2 == 1 && grayMaterial)
    for (auto* renderer : stair->GetComponentsInChildren<Engine::MeshRenderer>(true))
      renderer->SetSharedMaterial(grayMaterial);
}

void Level::SpawnFallCollider(int i) {
  if (!ValidSegment(i)) return;
  // Measured from the height carried over the hole, so the trigger stays equally far below the
  // road on high stretches.
  const float y = static_cast<float>(heights[static_cast<size_t>(i)]) - Parameters().SeaColliderDistance;
  fallColliders[static_cast<size_t>(i)] =
      SpawnPiece(fallColliderPrefab, Vector3(0, y, static_cast<float>(LengthPerUnit * i)));
}

void Level::SpawnEnemy(int i) {
  if (!ValidSegment(i) || !objectRoot) return;
  float y = static_cast<float>(heights[static_cast<size_t>(i)]);
  float z = static_cast<float>(LengthPerUnit * i) + 5;
  if (Engine::GameObject* stair = stairs[static_cast<size_t>(i)].Get()) {
    z = static_cast<float>(LengthPerUnit * i) + 7;
    // A half turn about y has a quaternion y of 1, an unturned stair 0, which tells the two
    // directions apart. On segment 4 at height 20 the enemy stands at z = 47, with y = 25 on a
    // turned stair and 30 on an unturned one, before the 0.5 added below.
    y += stair->transform().LocalRotation().y > 0 ? 5 : 10;
  }
  Engine::GameObject* person = VelmorantUtils::InstantiatePrefab(personPrefab, objectRoot.Get());
  if (!person) return;
  // Turned to face the start of the course, where the gun comes from (a person's template
  // faces +z): a shield then meets a shot from the player's side, and gunmen aim in front of
  // them.
  person->transform().SetLocalPosition(Vector3(0, y + 0.5f, z));
  person->transform().SetLocalRotation(FacingTheStart());
  Enemy* enemy = person->GetComponent<Enemy>();
  if (!enemy) {
    Engine::Log::Error("Level.SpawnEnemy: the person template \"" + personPrefab.Path() + "\" has no Enemy");
    // Removed at once so that no person stays on the course without an entry in enemies.
    world().DestroyImmediate(*person);
    return;
  }
  enemies[static_cast<size_t>(i)] = enemy;
  // AllowedKinds falls back to every kind, so there is something to draw from even when the
  // template allows none.
  const std::vector<Data::PersonType> kinds = randomParameter.AllowedKinds();
  enemy->personType = kinds[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(kinds.size())))];
  enemy->UpdateType();
}

// Reads length, so it has to run after the segment count is drawn. With length 200 the blocks
// stand at z = 200 and 210, and the tower on the second.
void Level::SetGoalHeight(float height) {
  const float z = static_cast<float>(length);
  lastCheckerElevation[0] = SpawnPiece(elevationPrefab, Vector3(0, 0, z));
  lastElevation = SpawnPiece(elevationPrefab, Vector3(0, 0, z + LengthPerUnit));
  for (Engine::GameObject* piece : {lastCheckerElevation[0].Get(), lastElevation.Get()}) {
    if (!piece) continue;
    Vector3 scale = piece->transform().LocalScale();
    scale.y = height;
    piece->transform().SetLocalScale(scale);
  }
  if (goalBoxesController) goalBoxesController->transform().SetLocalPosition(Vector3(0, height, z + LengthPerUnit));
}

}  // namespace Game

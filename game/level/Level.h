#pragma once
// Level: one playable course, a component on the root of a level template. The road runs
// along +z from the level's origin, cut into segments of LengthPerUnit (10) units: segment 0
// is the template's fixed front segment, the generated segments follow, and the goal tower
// stands on the two extra pieces after the last one. Each segment has a height (a multiple of
// 10), and is a road (with its elevation block, a stair where the next or previous segment is
// higher, and maybe an enemy) or a hole over a fall trigger tagged "Sea".
//
// GenerateLevel draws everything from the game's one random generator in a fixed order, so one
// seed gives one course:
//   the flat allowance F, the segment count S, (from the fourth level on, with holes) whether
//   the course opens with a hole; then per section: a road's length (with holes) and, per
//   segment once F < 0, whether a height change starts, its direction and its step count; a
//   hole's length; then the enemy count, and per enemy up to 100 segment draws and its kind.
// A course too short for the enemy rules gets the enemies that fit (none when no segment in
// [3, S - 1) exists), and always ends at the goal tower. A template whose ranges are unusable
// (LevelRandomParameter::Validated) is logged as an error and generated from the nearest usable
// values.
//
// Progress: each player position gives z / length, stored while the stored value is below
// 0.99 (and the new one above 0); a goal-box hit stores 1 before the hit reaches OnHitStream.
// The level merges the hit streams of its goal tower and enemies on its first frame (after the
// end of that frame and the next physics step), when it also raises its borders.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/TemplateRef.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "engine/streams/ValueProperty.h"
#include "game/bullets/IOnHitStreamer.h"
#include "game/level/LevelRandomParameter.h"

namespace Engine {
class Material;
class Renderer;
class Transform;
}  // namespace Engine

namespace Game {

namespace Data {
class GameParameter;
}
class Enemy;
class GoalBoxesController;
class LevelBorderHandler;

class Level final : public Engine::Component {
 public:
  /// Length of one segment in world units.
  static constexpr int LengthPerUnit = 10;
  /// Segment draws per enemy before the enemy is dropped.
  static constexpr int ENEMY_PLACEMENT_TRIES = 100;
  /// Progress from positions stops being stored once it reaches this.
  static constexpr float POSITION_PROGRESS_LIMIT = 0.99f;

  // Template data (set by the template's builder).
  bool isRandom = true;
  Engine::Ref<GoalBoxesController> goalBoxesController;
  Engine::TemplateRef roadPrefab;
  Engine::TemplateRef elevationPrefab;
  Engine::TemplateRef stairPrefab;
  Engine::TemplateRef fallColliderPrefab;
  Engine::Ref<Engine::Transform> roadRoot;
  Engine::Ref<Engine::Transform> objectRoot;
  Engine::TemplateRef personPrefab;
  Engine::Ref<Engine::Transform> frontSegment;
  /// The sea under the course (its colour follows the level's palette, LevelPalette).
  Engine::Ref<Engine::Renderer> sea;
  /// The tuning record; the shared instance when left empty.
  Data::GameParameter* gameParameter = nullptr;
  Engine::Ref<LevelBorderHandler> levelBorderHandler;

  // Generated course.
  int length = 0;
  float maxHeight = 0;
  LevelRandomParameter randomParameter;
  std::vector<int> heights;
  std::vector<Engine::Ref<Engine::GameObject>> elevations;
  std::vector<Engine::Ref<Engine::GameObject>> stairs;
  std::vector<Engine::Ref<Enemy>> enemies;
  std::vector<Engine::Ref<Engine::GameObject>> fallColliders;
  std::vector<Engine::Ref<Engine::GameObject>> roads;
  Engine::Ref<Engine::GameObject> lastElevation;
  std::array<Engine::Ref<Engine::GameObject>, 1> lastCheckerElevation;

  /// The local rotation of the course's people: facing the start of the course (-z), where
  /// the gun comes from.
  static Engine::Quaternion FacingTheStart();

  Level();
  ~Level() override;

  float MaxHeight() const { return maxHeight; }
  bool IsRandom() const { return isRandom; }
  int Index() const { return index; }
  void SetIndex(int value) { index = value; }
  /// Number of segments of the generated course (segment 0 included).
  int SegmentCount() const { return static_cast<int>(heights.size()); }
  /// The current progress first, then every change.
  Engine::Observable<float> CompletePercentageStream() const { return completePercentage.AsObservable(); }
  float CompletePercentage() const { return completePercentage.Value(); }
  Engine::Observable<Engine::Unit> LevelFailStream() const { return levelFailSubject.AsObservable(); }
  Engine::Observable<HitReport> OnHitStream() const { return onHitSubject.AsObservable(); }

  /// Builds a new random course (see above).
  void GenerateLevel();
  /// Connects the level to a player: its failures become the level's, its positions give the
  /// progress, and the enemies and borders follow it. Called again for a new player.
  void InitializeStream(const Engine::Observable<Engine::Unit>& playerFailStream,
                        const Engine::Observable<Engine::Vector3>& playerPosition);
  /// Destroys every generated piece and enemy (at the end of the frame); length becomes 0.
  void ResetLevel();

  void SetGoalHeight(float height);
  void SpawnRoad(int index);
  void SpawnEnemy(int index);
  void SpawnElevation(int index);
  void SpawnStair(int index);
  void SpawnFallCollider(int index);

  void Awake() override;
  void Start() override;

 private:
  Engine::Routine CoStart();
  Data::GameParameter& Parameters();
  Engine::GameObject* SpawnPiece(const Engine::TemplateRef& prefab, const Engine::Vector3& position);
  bool ValidSegment(int i) const { return i >= 0 && i < SegmentCount(); }

  int index = -1;
  Engine::ValueProperty<float> completePercentage{0.0f};
  Engine::Subject<Engine::Unit> levelFailSubject;
  Engine::Subject<HitReport> onHitSubject;
  std::shared_ptr<Engine::Material> grayMaterial;
};

}  // namespace Game

#pragma once
// GoalBox: one box of the goal tower, with a coin multiplier shown as "x" and a number on its
// front, and the same label on each further face the template gives it (faceLabels: the face
// the game's camera looks at from beside the course). Init(slot) makes it the box of one slot of the tuning record's goal-box arrays
// (multiplier, height, colour). The first hit (a bullet's Hit or an explosion's HitExplode)
// while it is hittable breaks it: it becomes unhittable, plays the stone sound, shatters its
// block into pieces of its own colour, shows the break effect (bullet hits only; under the
// box's grandparent so that the effect outlives the box), deactivates its object and reports
// a ShotInfo with its multiplier on OnHitStream.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/resources/TemplateRef.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "game/bullets/ShotInfo.h"

namespace Engine {
class MeshRenderer;
class MeshShatter;
class Rigidbody;
class SpriteRenderer;
class Transform;
class WorldSprite;
}  // namespace Engine

namespace Game {

namespace Data {
class GameParameter;
}

class GoalBox final : public Engine::Component {
 public:
  /// The tallest label a box shows, as a share of its height (labels are never enlarged).
  static constexpr float LABEL_FILL = 0.8f;

  // Template data.
  /// The tuning record; the shared instance when left empty.
  Data::GameParameter* gameParameter = nullptr;
  Engine::Ref<Engine::SpriteRenderer> numberSpriteRenderer;
  Engine::Ref<Engine::SpriteRenderer> xSprite;
  /// The visible block (a unit block standing on its base), scaled vertically to Height.
  Engine::Ref<Engine::Transform> box;
  Engine::Ref<Engine::MeshRenderer> boxRenderer;
  Engine::TemplateRef breakFxPrefab;
  /// Number pictures, indexed like GoalBoxMultipliers.
  std::vector<std::shared_ptr<Engine::WorldSprite>> sprites;
  Engine::Ref<Engine::MeshShatter> meshDestroy;
  /// A further face's label: its number and "x" pictures, children of a node that lies on that
  /// face (the pictures are laid out along that node's x axis, as the front's along the box's).
  struct FaceLabel {
    Engine::Ref<Engine::SpriteRenderer> number;
    Engine::Ref<Engine::SpriteRenderer> x;
  };
  std::vector<FaceLabel> faceLabels;

  float Height() const { return height; }
  int Index() const { return index; }
  bool IsHittable() const { return isHittable; }
  Engine::Observable<ShotInfo> OnHitStream() const { return onHitSubject.AsObservable(); }

  void Init(int slot);
  void Hit(const Engine::Vector3& point);
  void HitExplode(const Engine::Vector3& center, float radius);
  void Disable() { isHittable = false; }

  /// Width of a sprite's picture without its transparent margin, in this box's local units.
  float GetCroppedBound(const Engine::SpriteRenderer& sprite) const;
  /// The same in the local units of `frame`.
  static float CroppedWidthIn(const Engine::SpriteRenderer& sprite, const Engine::Transform& frame);

  void Awake() override;
  void Start() override;

 private:
  Data::GameParameter& Parameters();
  void FitCollider();
  /// Shows the slot's number and lays the pair out centred at x = 0 of `frame`, halfway up.
  void LayOutLabel(Engine::SpriteRenderer& number, Engine::SpriteRenderer& x, const Engine::Transform& frame);
  void Break(const Engine::Vector3& pos, bool showEffect);

  Engine::Ref<Engine::Rigidbody> rb;
  float height = 0;
  bool isHittable = true;
  Engine::Subject<ShotInfo> onHitSubject;
  int index = 0;
  Engine::MaterialPropertyBlock materialPropertyBlock;
};

}  // namespace Game

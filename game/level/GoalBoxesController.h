#pragma once
// GoalBoxesController: the goal tower at the end of a course. When created it stacks one box
// per multiplier of the tuning record, in a shuffled order, the first at the bottom, and
// listens to them all: the first report disables every box and is passed on as a GoalBox hit,
// so a tower reports at most once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/TemplateRef.h"
#include "engine/streams/Subject.h"
#include "game/bullets/IOnHitStreamer.h"

namespace Engine {
class Transform;
}

namespace Game {

namespace Data {
class GameParameter;
}
class GoalBox;

class GoalBoxesController final : public Engine::Component, public IOnHitStreamer {
 public:
  // Template data.
  /// The tuning record; the shared instance when left empty.
  Data::GameParameter* gameParameter = nullptr;
  /// Not used by the tower (the boxes carry their own).
  Engine::TemplateRef breakFxPrefab;
  Engine::TemplateRef goalBoxPrefab;
  /// Parent of the boxes.
  Engine::Ref<Engine::Transform> root;

  /// The boxes, bottom first.
  const std::vector<Engine::Ref<GoalBox>>& GoalBoxes() const { return goalBoxes; }
  /// Total height of the tower.
  float Height() const { return height; }
  Engine::Observable<HitReport> OnHitStream() const override { return onHitSubject.AsObservable(); }

  void Awake() override;

 private:
  std::vector<Engine::Ref<GoalBox>> goalBoxes;
  Engine::Subject<HitReport> onHitSubject;
  float height = 0;
};

}  // namespace Game

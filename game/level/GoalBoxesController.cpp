/*
 * Builds the goal tower once, in Awake: one box per multiplier slot, in shuffled order, stacked
 * upwards from y = 0. The boxes' hit streams are merged into one, and the first hit disables the
 * whole tower before it is passed on.
 */
#include "game/level/GoalBoxesController.h"

#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/streams/Streams.h"
#include "game/common/VelmorantUtils.h"
#include "game/data/GameParameter.h"
#include "game/level/GoalBox.h"

namespace Game {

void GoalBoxesController::Awake() {
  if (!gameParameter) gameParameter = &Data::GameParameter::Instance();
  std::vector<int> slots(gameParameter->GoalBoxMultipliers.size());
  std::iota(slots.begin(), slots.end(), 0);
  VelmorantUtils::Shuffle(slots);
  Engine::Transform* parent = root ? root.Get() : &transform();
  height = 0;
  std::vector<Engine::Observable<ShotInfo>> streams;
  for (const int slot : slots) {
    Engine::GameObject* instance = VelmorantUtils::InstantiatePrefab(goalBoxPrefab, parent);
    GoalBox* goalBox = instance ? instance->GetComponent<GoalBox>() : nullptr;
    // A box that could not be made is skipped without leaving a gap, as height has not grown yet.
    if (!goalBox) continue;
    goalBox->gameParameter = gameParameter;
    goalBoxes.push_back(goalBox);
    goalBox->Init(slot);
    Engine::Vector3 position = goalBox->transform().LocalPosition();
    position.y = height;
    goalBox->transform().SetLocalPosition(position);
    // Height is known only after Init: boxes 2 and 3 high sit at y = 0 and 2, and height ends at
    // 5.
    height += goalBox->Height();
    streams.push_back(goalBox->OnHitStream());
  }
  Engine::Streams::Merge(std::move(streams))
      .Subscribe([this](const ShotInfo& info) {
        for (const Engine::Ref<GoalBox>& goalBox : goalBoxes)
          if (goalBox) goalBox->Disable();
        onHitSubject.OnNext(HitReport{HitKind::GoalBox, info});
      })
      .AddTo(*this);
}

}  // namespace Game

/*
 * Recomputes the beam from scratch at each physics step and keeps no state between steps; of the
 * local scale only z changes.
 */
#include "game/guns/Laser.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/data/PhysicLayerConst.h"

namespace Game {

// Ties the header's plain number to the named layers: renumbering a layer stops the build instead
// of silently changing what the beam hits.
static_assert(Laser::LAYER_MASK ==
              (Data::PhysicLayerConst::Default | Data::PhysicLayerConst::TransparentFX |
               Data::PhysicLayerConst::Things | Data::PhysicLayerConst::FinishBox | Data::PhysicLayerConst::Person));

void Laser::FixedUpdate() {
  Engine::Transform& t = transform();
  auto& physics = world().GetSystem<Engine::PhysicsWorld>();
  const Engine::PhysicsWorld::ObserverQueries observer(physics);
  const auto hit = physics.Raycast(t.Position(), t.Forward(), maxLength, static_cast<std::uint32_t>(LAYER_MASK));
  Engine::Vector3 scale = t.LocalScale();
  scale.z = hit ? hit->distance : NO_HIT_LENGTH;
  t.SetLocalScale(scale);
}

}  // namespace Game

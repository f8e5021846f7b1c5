/*
 * Registers a builder that puts a single one-shot particle system on the root. All fourteen sparks
 * start at once in a narrow cone, fade through alpha alone and end with the object's destruction.
 */
#include "content/templates/MuzzleSprayTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"

namespace Content {

void MuzzleSprayTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    Engine::ParticleSettings s;
    s.duration = 0.1f;
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, 14}};
    s.shape = Engine::ParticleShape::Cone;
    s.angle = 14;
    s.radius = 0.05f;
    s.startLifetime = {0.12f, 0.25f};
    s.startSpeed = {14, 28};
    s.startSize = {0.08f, 0.16f};
    s.startColor = {Engine::Color(1, 0.85f, 0.3f, 1), Engine::Color(1, 0.55f, 0.1f, 1)};
    s.colorOverLifetime = Engine::Gradient{{0, Engine::Color(1, 1, 1, 1)}, {1, Engine::Color(1, 1, 1, 0)}};
    s.gravityModifier = 0.5f;
    // World space leaves sparks already fired on their own path when the muzzle turns or moves
    // away.
    s.simulationSpace = Engine::SimulationSpace::World;
    s.stopAction = Engine::ParticleStopAction::Destroy;
    root.AddComponent<Engine::ParticleSystem>(s);
  });
}

}  // namespace Content

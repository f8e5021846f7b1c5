/*
 * Registers a builder that gives an empty root one particle system, set up in full before it is
 * added. The burst at time 0 is the effect's one source of particles, since the steady rate is
 * zero.
 */
#include "content/templates/MuzzleFlashTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"

namespace Content {

void MuzzleFlashTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    Engine::ParticleSettings s;
    s.duration = 0.1f;
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, 10}};
    s.shape = Engine::ParticleShape::Sphere;
    s.radius = 0.05f;
    s.startLifetime = {0.06f, 0.12f};
    s.startSpeed = {0.5f, 2.5f};
    s.startSize = {0.45f, 0.8f};
    s.startColor = {Engine::Color(1, 0.95f, 0.6f, 1), Engine::Color(1, 0.7f, 0.2f, 1)};
    s.colorOverLifetime = Engine::Gradient{{0, Engine::Color(1, 1, 1, 1)}, {1, Engine::Color(1, 0.5f, 0.2f, 0)}};
    s.sizeOverLifetime = Engine::Curve::Linear(1, 0.4f);
    // Local space makes the particles follow the muzzle they are parented to, rather than trail
    // behind a moving gun.
    s.simulationSpace = Engine::SimulationSpace::Local;
    s.stopAction = Engine::ParticleStopAction::Destroy;
    root.AddComponent<Engine::ParticleSystem>(s);
  });
}

}  // namespace Content

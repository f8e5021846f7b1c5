/*
 * Registers a one-shot effect made of two particle systems: heavy cube chunks on the root and
 * lighter, faster sparks on a child. Both fire a single burst at time 0 and simulate in world
 * space. Only the root has a stop action, and destroying it takes the sparks along.
 */
#include "content/templates/GunBreakTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Templates.h"

namespace Content {

void GunBreakTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    Engine::ParticleSettings chunks;
    chunks.duration = 0.2f;
    chunks.looping = false;
    chunks.rateOverTime = 0;
    chunks.bursts = {{0, 22}};
    chunks.shape = Engine::ParticleShape::Sphere;
    chunks.radius = 0.4f;
    // The shortest chunk life, 0.9 seconds, must stay above the longest spark life, 0.7, or the
    // root could be destroyed while sparks are still visible.
    chunks.startLifetime = {0.9f, 1.5f};
    chunks.startSpeed = {4, 10};
    chunks.startSize = {0.15f, 0.35f};
    chunks.startColor = {Engine::Color(0.18f, 0.18f, 0.2f, 1), Engine::Color(0.45f, 0.45f, 0.5f, 1)};
    chunks.gravityModifier = 2;
    chunks.simulationSpace = Engine::SimulationSpace::World;
    chunks.stopAction = Engine::ParticleStopAction::Destroy;
    chunks.mesh = Engine::Primitives::Cube();
    root.AddComponent<Engine::ParticleSystem>(chunks);

    Engine::GameObject& sparks = root.world().CreateGameObject("Sparks", &root.transform());
    Engine::ParticleSettings s;
    s.duration = 0.2f;
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, 30}};
    s.shape = Engine::ParticleShape::Sphere;
    s.radius = 0.3f;
    s.startLifetime = {0.3f, 0.7f};
    s.startSpeed = {6, 14};
    s.startSize = {0.1f, 0.25f};
    s.startColor = {Engine::Color(1, 0.8f, 0.3f, 1), Engine::Color(1, 0.45f, 0.1f, 1)};
    // White at both ends keeps the orange start colour; only the alpha runs from 1 to 0.
    s.colorOverLifetime = Engine::Gradient{{0, Engine::Color(1, 1, 1, 1)}, {1, Engine::Color(1, 1, 1, 0)}};
    s.gravityModifier = 1;
    s.simulationSpace = Engine::SimulationSpace::World;
    sparks.AddComponent<Engine::ParticleSystem>(s);
  });
}

}  // namespace Content

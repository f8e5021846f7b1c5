/*
 * Registers a builder that makes a floor and a set of coins with physics bodies under one root,
 * and gives the effect component pointers to the floor's transform and to each coin's body. The
 * mesh and the material are made once, at registration, and shared by the coins of every instance.
 */
#include "content/templates/CoinGetEffectTemplate.h"

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Templates.h"
#include "game/coins/CoinGetEffect.h"

namespace Content {

void CoinGetEffectTemplate::Register() {
  // A coin stands on its edge, facing the camera, so that it reads as a coin while it spins.
  static const std::shared_ptr<Engine::Mesh> coinMesh =
      Engine::MeshBuilder()
          .SetTransform(Engine::Rotate(Engine::Matrix4(1.0f), Engine::Mathf::PI / 2, Engine::Vector3(1, 0, 0)))
          .AddCylinder({0, 0, 0}, 0.6f, 0.16f, 14, Engine::Color(1, 0.80f, 0.16f, 1))
          .AddCylinder({0, 0.02f, 0}, 0.42f, 0.17f, 14, Engine::Color(1, 0.92f, 0.45f, 1))
          .Build("Coin");
  // Static, like the mesh, so the builder below can use both without capturing them and they
  // outlive this call.
  static const auto material = [] {
    auto m = std::make_shared<Engine::Material>("Coin", Engine::Colors::White);
    // A faint glow of its own keeps the gold from going dark on the side away from the light.
    m->SetEmission(Engine::Color(0.25f, 0.18f, 0.0f, 1));
    return m;
  }();
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    const int layer = Engine::Layers::NameToLayer("Coin");
    Engine::World& world = root.world();
    auto& effect = root.AddComponent<Game::CoinGetEffect>();
    Engine::GameObject& floor = world.CreateGameObject("Floor", &root.transform());
    floor.SetLayer(layer);
    auto& floorCollider = floor.AddComponent<Engine::BoxCollider>();
    // The box is 1 high and its centre lies 0.5 down, so its top face is exactly at the root's
    // height.
    floorCollider.SetCenter({0, -0.5f, 0});
    floorCollider.SetSize({60, 1, 60});
    effect.colliderPlane = &floor.transform();
    for (int i = 0; i < COIN_COUNT; ++i) {
      Engine::GameObject& coin = world.CreateGameObject("Coin" + std::to_string(i), &root.transform());
      coin.SetLayer(layer);
      coin.AddComponent<Engine::MeshRenderer>(coinMesh, material);
      auto& collider = coin.AddComponent<Engine::BoxCollider>();
      // Fits the turned coin: 1.2 is twice the radius of 0.6, and the thin side lies along z,
      // where the quarter turn put the coin's axis.
      collider.SetSize({1.2f, 1.2f, 0.2f});
      auto& body = coin.AddComponent<Engine::Rigidbody>();
      body.SetMass(0.05f);
      body.SetMaxAngularVelocity(50);
      // The list only points at the bodies; the coins belong to the root's tree.
      effect.coins.push_back(&body);
    }
  });
}

}  // namespace Content

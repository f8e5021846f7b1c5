/*
 * Registers the goal box and its break effect, and can draw the label pictures ahead of time.
 * PrepareNextLabel and the box's builder ask LabelPictures for the same texts, "x" and the
 * multipliers, so pictures prepared earlier are ready when a box is built. The block's mesh and
 * material are made once in Register and shared by the boxes.
 */
#include "content/templates/GoalBoxTemplate.h"

#include <memory>
#include <string>
#include <vector>

#include "content/LabelPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShatter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "game/data/GameParameter.h"
#include "game/level/GoalBox.h"

namespace Content {

using Engine::Vector3;

// Makes at most one missing picture per call, so the work can be spread out. With multipliers 2
// and 3 it returns true three times ("x", "2", "3") and then false. False also comes back when a
// picture could not be made, so it does not prove that all are there.
bool GoalBoxTemplate::PrepareNextLabel() {
  std::vector<std::string> texts{"x"};
  for (const int multiplier : Game::Data::GameParameter::Instance().GoalBoxMultipliers)
    texts.push_back(std::to_string(multiplier));
  for (const std::string& text : texts) {
    if (LabelPictures::Has(text)) continue;
    // Without the font nothing can be drawn: stop, and leave it to the goal boxes.
    return LabelPictures::Get(text) != nullptr;
  }
  return false;
}

void GoalBoxTemplate::Register() {
  // Stands on its origin, from y = 0 to 1, so scaling it in y raises the top and leaves the base
  // in place.
  static const std::shared_ptr<Engine::Mesh> block =
      Engine::MeshBuilder().AddBox({0, 0.5f, 0}, {WIDTH, 1, DEPTH}).Build("GoalBox");
  static const auto material = std::make_shared<Engine::Material>("GoalBox", Engine::Colors::White);
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    root.SetTag("FinishBox");
    root.SetLayer(Engine::Layers::NameToLayer("FinishBox"));
    auto& body = root.AddComponent<Engine::Rigidbody>();
    // Kinematic, so hits and gravity do not move the box.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    root.AddComponent<Engine::BoxCollider>();

    Engine::World& world = root.world();
    // The block is a child of its own and the labels hang from the root, so scaling or breaking
    // the block does not distort them.
    Engine::GameObject& boxObject = world.CreateGameObject("Box", &root.transform());
    auto& renderer = boxObject.AddComponent<Engine::MeshRenderer>(block, material);
    auto& shatter = boxObject.AddComponent<Engine::MeshShatter>();
    shatter.SetForce(8);
    shatter.SetUpwardSpeed(6);

    // A label's pictures lie just off a face, looking out of it along the face node's -z.
    auto label = [&](const char* name, Engine::Transform& face, float outwards) -> Engine::SpriteRenderer& {
      Engine::GameObject& node = world.CreateGameObject(name, &face);
      node.transform().SetLocalPosition({0, 0, -outwards});
      auto& sprite = node.AddComponent<Engine::SpriteRenderer>();
      sprite.SetSortingOrder(10);
      return sprite;
    };
    // The front, towards the start of the course.
    Engine::SpriteRenderer& x = label("X", root.transform(), DEPTH / 2 + LABEL_OFFSET);
    x.SetSprite(LabelPictures::Get("x"));
    Engine::SpriteRenderer& number = label("Number", root.transform(), DEPTH / 2 + LABEL_OFFSET);
    // The side the game's camera looks at (+x), read along the course.
    Engine::GameObject& side = world.CreateGameObject("CameraSide", &root.transform());
    // The node itself already lies off the face, which is why its labels are given 0 as their
    // distance.
    side.transform().SetLocalPosition({WIDTH / 2 + LABEL_OFFSET, 0, 0});
    // Turning by -90 degrees about y carries the node's -z to the root's +x, so the labels made by
    // the same helper look out of this side.
    side.transform().SetLocalRotation(Engine::AngleAxis(-90, Vector3(0, 1, 0)));
    Engine::SpriteRenderer& sideX = label("X", side.transform(), 0);
    sideX.SetSprite(LabelPictures::Get("x"));
    Engine::SpriteRenderer& sideNumber = label("Number", side.transform(), 0);

    auto& box = root.AddComponent<Game::GoalBox>();
    box.numberSpriteRenderer = &number;
    box.xSprite = &x;
    box.box = &boxObject.transform();
    box.boxRenderer = &renderer;
    box.meshDestroy = &shatter;
    // The number comes first, then the "x". Neither number has a picture yet; those are in
    // box.sprites.
    box.faceLabels.push_back({&sideNumber, &sideX});
    box.breakFxPrefab = Engine::TemplateRef(BREAK_FX_PATH);
    // Kept in the order of GoalBoxMultipliers, so one index serves both lists. An entry is null
    // when its picture cannot be drawn.
    for (const int multiplier : Game::Data::GameParameter::Instance().GoalBoxMultipliers)
      box.sprites.push_back(LabelPictures::Get(std::to_string(multiplier)));
  });

  // A template of its own, which the box refers to by path, so the burst is a separate object and
  // can outlast the box.
  Engine::Templates::Register(BREAK_FX_PATH, [](Engine::GameObject& root) {
    Engine::ParticleSettings settings;
    settings.duration = 0.6f;
    settings.looping = false;
    settings.startLifetime = {0.5f, 0.9f};
    settings.startSpeed = {6, 14};
    settings.startSize = {0.4f, 0.9f};
    settings.startColor = Engine::ColorRange(Engine::Color(1, 0.95f, 0.7f, 1), Engine::Color(1, 0.7f, 0.3f, 1));
    settings.gravityModifier = 1.5f;
    settings.simulationSpace = Engine::SimulationSpace::World;
    settings.rateOverTime = 0;
    // All 40 pieces leave at once at time 0; with a rate of 0 nothing follows.
    settings.bursts.push_back({0, 40});
    settings.shape = Engine::ParticleShape::Sphere;
    settings.radius = 1.5f;
    // The effect removes itself when it has finished, so whoever spawns it need not keep track of
    // it.
    settings.stopAction = Engine::ParticleStopAction::Destroy;
    root.AddComponent<Engine::ParticleSystem>(settings);
  });
}

}  // namespace Content

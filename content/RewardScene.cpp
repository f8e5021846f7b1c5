/*
 * Lays the reward overlay over a built course and adds a launcher object whose starter is given
 * the sample item's template.
 */
#include "content/RewardScene.h"

#if !VELMORANT_RELEASE
#include "content/LevelScene.h"
#include "content/templates/OverlayRewardSampleItemTemplate.h"
#include "content/templates/OverlayRewardTemplate.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "kit/overlayreward/dev/Starter.h"

namespace Content {

void RewardScene::Build(Engine::World& world) {
  // The returned level is ignored, so the overlay is still created when no bundle loads.
  LevelScene::Build(world);
  Engine::Resources::Instantiate(OverlayRewardTemplate::PATH);
  auto& launcher = world.CreateGameObject("Overlay Reward Launcher");
  auto& starter = launcher.AddComponent<Tavrel::HyperCasual::OverlayReward::Dev::Starter>();
  starter.sampleItem = Engine::TemplateRef(OverlayRewardSampleItemTemplate::PATH);
}

}  // namespace Content
#endif

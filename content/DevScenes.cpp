/*
 * Matches a scene name against RewardScene::NAME; Has and Build repeat the same test, so a new
 * scene must be added to both.
 */
#include "content/DevScenes.h"

#if !VELMORANT_RELEASE
#include "content/RewardScene.h"
#endif

namespace Content {

bool DevScenes::Has(const std::string& name) {
#if !VELMORANT_RELEASE
  return name == RewardScene::NAME;
#else
  (void)name;
  return false;
#endif
}

void DevScenes::Build(Engine::World& world, const std::string& name) {
#if !VELMORANT_RELEASE
  if (name == RewardScene::NAME) RewardScene::Build(world);
#else
  (void)world;
  (void)name;
#endif
}

}  // namespace Content

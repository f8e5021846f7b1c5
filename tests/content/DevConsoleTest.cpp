// The developer tab of the game scene among the screen's layers: over the playing interface,
// under the loading screen (and the consent window on it) and under the overlays' dimming, as
// the game itself is. Development builds only.
#include <gtest/gtest.h>

#if !VELMORANT_RELEASE
#include <string>

#include "content/ContentTemplates.h"
#include "content/DevConsole.h"
#include "content/templates/CoreServiceRunnerTemplate.h"
#include "content/templates/GameUITemplate.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GameUI.h"
#include "game/ui/UnlockGunOverlay.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// The name of the topmost thing at `point` and of each of its ancestors, joined by "/".
std::string TopmostAt(Engine::Vector2 point) {
  const auto hits = Engine::EventSystem::Current().RaycastAll(point);
  if (hits.empty() || !hits.front().gameObject) return "";
  std::string path;
  for (const Engine::Transform* t = &hits.front().gameObject->transform(); t; t = t->Parent())
    path = t->gameObject().Name() + "/" + path;
  return path;
}

TEST(DevConsole, TheTabLiesOverThePlayingInterfaceUnderTheOverlaysAndTheLoadingScreen) {
  Engine::Screen::SetSize(1080, 1920);
  ::Test::TempFolder folder;
  Engine::Prefs::SetFilePath(folder.File("prefs.json"));
  ::Test::TestWorld world;
  Content::ContentTemplates::RegisterAll();
  Engine::GameObject& root = world->CreateInactiveGameObject("GameScene");  // woken whole, as the game's
  Engine::GameObject* ui = Engine::Templates::Instantiate(Content::GameUITemplate::PATH, &root.transform());
  ASSERT_NE(ui, nullptr);
  Content::DevConsole::Build(root);
  root.SetActive(true);
  world.Step(2);
  Engine::GameObject* tab = world->Find("Console Tab");
  ASSERT_NE(tab, nullptr);
  const auto c = Engine::RectTransform::Of(*tab).WorldCorners();
  const Engine::Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  EXPECT_NE(TopmostAt(centre).find("Console Tab/"), std::string::npos) << "during play the tab is on top";

  Game::UnlockGunOverlay& overlay = *ui->GetComponent<Game::GameUI>()->unlockGunOverlay;
  overlay.Show(1, nullptr);
  world.Step(30);
  EXPECT_NE(TopmostAt(centre).find("UnlockGunOverlay/"), std::string::npos) << "the overlay's dimming covers the tab";

  Engine::GameObject* loading = Engine::Templates::Instantiate(Content::CoreServiceRunnerTemplate::PATH);
  ASSERT_NE(loading, nullptr);
  world.Step(2);
  EXPECT_NE(TopmostAt(centre).find("BlackScreen/"), std::string::npos) << "the loading screen covers the tab";
  Engine::Screen::SetSize(540, 960);
}

}  // namespace
#endif

/*
 * Assembles the coin counter from a pinned box, a coin and a stretched label. The CoinUI goes on
 * the label's own object, beside the Text, and is returned, while the coin's rectangle leaves
 * through the reference parameter.
 */
#include "content/templates/screens/CoinCounterBuilder.h"

#include <string>

#include "content/templates/UiParts.h"
#include "content/templates/UiPictures.h"
#include "content/templates/screens/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CoinUI.h"

namespace Content {

Game::CoinUI& CoinCounterBuilder::Build(Engine::GameObject& canvas, Engine::RectTransform*& coinIcon) {
  using Engine::GameObject;
  using Engine::RectTransform;
  using namespace ScreenLook;
  GameObject& root = UiParts::Pinned(canvas, "Coins", {1, 1}, {330, 90}, {-SIDE, -TOP - 150});
  UiParts::AddImage(root, {0, 0, 0, 0.45f}, false, UiPictures::Rounded());
  GameObject& icon = UiParts::Placed(root, "CoinIcon", {0, 0.5f}, {0.5f, 0.5f}, {70, 70}, {45, 0});
  coinIcon = &RectTransform::Of(icon);
  UiParts::AddImage(icon, GOLD, false, UiPictures::Disc(DISC));
  GameObject& label = UiParts::Fill(root, "CoinLabel");
  RectTransform& r = RectTransform::Of(label);
  // In the 330 wide box the label becomes 220 wide and its centre moves 40 right, so it runs from
  // 95 to 315, clear of the coin, which spans 10 to 80.
  r.SetSizeDelta({-110, 0});
  r.SetAnchoredPosition({40, 0});
  // A balance of up to ten digits stays on one line in the box, smaller when it must.
  UiParts::AddText(label, "0", 56, WHITE, Engine::TextAnchor::MiddleRight).SetShrinkToFit(true);
  return label.AddComponent<Game::CoinUI>();
}

}  // namespace Content

#include "content/templates/screens/WinCoinOverlayBuilder.h"

#include <string>

#include "content/templates/UiParts.h"
#include "content/templates/UiPictures.h"
#include "content/templates/screens/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/WinCoinOverlay.h"

namespace Content {

namespace {
using Engine::GameObject;
using Engine::RectTransform;
using namespace ScreenLook;

// The coin band's centre from the screen's centre, and its height.
constexpr float WIN_BAND_Y = -40;
constexpr float WIN_BAND_HEIGHT = 400;
}  // namespace

Game::WinCoinOverlay& WinCoinOverlayBuilder::Build(GameObject& canvas) {
  GameObject& o = UiParts::Fill(canvas, "WinCoinOverlay");
  auto& overlay = o.AddComponent<Game::WinCoinOverlay>();
  GameObject& root = UiParts::Fill(o, "Root");
  overlay.root = &root;
  overlay.backgroundButton = &UiParts::CoverButton(root, "BackgroundButton");

  // Below the level-complete caption (which stays up meanwhile), so that neither covers the other.
  GameObject& bar = UiParts::Element(root, "BlackBar", {1080, WIN_BAND_HEIGHT}, {0, WIN_BAND_Y});
  RectTransform& barRect = RectTransform::Of(bar);
  barRect.SetAnchors({0, 0.5f}, {1, 0.5f});
  barRect.SetSizeDelta({0, WIN_BAND_HEIGHT});
  overlay.blackBar = &UiParts::AddImage(bar, {0, 0, 0, 0.72f}, false);
  GameObject& hint = UiParts::Pinned(bar, "Hint", {0.5f, 0}, {800, 60}, {0, 24});
  UiParts::AddText(hint, "TAP TO CONTINUE", 44, {1, 1, 1, 0.85f});
  overlay.continueHint = &hint;  // only once a tap closes the overlay

  // The row of coin, amount and multiplier box: the overlay lays it out for its numbers.
  GameObject& icon = UiParts::Element(bar, "MainCoin", {130, 130}, {-300, 50});
  overlay.mainCoinImage = &UiParts::AddImage(icon, GOLD, false, UiPictures::Disc(DISC));
  GameObject& amount = UiParts::Placed(bar, "Coin", {0.5f, 0.5f}, {0, 0.5f}, {520, 150}, {-210, 50});
  overlay.coin = &UiParts::AddText(amount, "+0", 120, GOLD, Engine::TextAnchor::MiddleLeft);
  overlay.rowWidth = 1080 - 2 * SIDE;

  GameObject& box = UiParts::Element(bar, "MultiplierBox", {220, 150}, {330, 50});
  overlay.multiplierBox = &UiParts::AddImage(box, WHITE, false, UiPictures::Rounded());
  overlay.multiplier = &UiParts::Label(box, "Multiplier", "x1", 96, INK);

  GameObject& flying = UiParts::Fill(root, "CoinImages");
  overlay.coinImagesRoot = &flying;
  for (int i = 0; i < 10; ++i) {
    GameObject& c = UiParts::Element(flying, "Coin" + std::to_string(i), {80, 80}, {0, 0});
    overlay.coinImages.push_back(&UiParts::AddImage(c, GOLD, false, UiPictures::Disc(DISC)));
  }
  return overlay;
}

}  // namespace Content

/*
 * Builds the gun menu: two full-screen buttons, a panel along the bottom edge and one card per
 * entry of GUN_TYPES. Each card gets a GunMenuItem whose pointers are set to the card's parts as
 * they are made, and the finished item joins the menu's list. The texts and sprites set here are
 * starting values. The gun's number ties things together, giving both the card's place in the grid
 * and its icon's index.
 */
#include "content/templates/screens/GunSelectMenuBuilder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/UiParts.h"
#include "content/templates/UiPictures.h"
#include "content/templates/screens/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GunType.h"
#include "game/ui/GunMenuItem.h"
#include "game/ui/GunSelectMenu.h"

namespace Content {

namespace {
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using namespace ScreenLook;

// The banner's band is added to the height because the panel starts at the very bottom of the
// screen.
constexpr float MENU_HEIGHT = 1130 + BANNER_BAND;
// The border of a rounded rectangle (a selection frame).
constexpr int OUTLINE_PIXELS = 256;
constexpr float OUTLINE_RADIUS = 44, OUTLINE_WIDTH = 8;

// Subtracts a rounded shape 8 smaller from the full one, leaving only the border. Going inwards
// from a straight side, pixel 0 has alpha 0.5, pixels 1 to 7 have 1, pixel 8 has 0.5 and the rest
// 0.
std::shared_ptr<Engine::Sprite> Outline() {
  static const auto sprite = UiPictures::Painted("Outline", OUTLINE_PIXELS, OUTLINE_PIXELS, [](int x, int y) {
    const float cx = std::clamp(x + 0.5f, OUTLINE_RADIUS, OUTLINE_PIXELS - OUTLINE_RADIUS);
    const float cy = std::clamp(y + 0.5f, OUTLINE_RADIUS, OUTLINE_PIXELS - OUTLINE_RADIUS);
    const float d = Engine::Mathf::Hypot(x + 0.5f - cx, y + 0.5f - cy);
    const float outer = std::clamp(OUTLINE_RADIUS - d, 0.0f, 1.0f);
    const float inner = std::clamp(OUTLINE_RADIUS - OUTLINE_WIDTH - d, 0.0f, 1.0f);
    return Color{1, 1, 1, outer - inner};
  });
  return sprite;
}
}  // namespace

Game::GunSelectMenu& GunSelectMenuBuilder::Build(GameObject& canvas,
                                                 const std::vector<std::shared_ptr<Engine::Sprite>>& icons) {
  GameObject& o = UiParts::Fill(canvas, "GunSelectMenu");
  auto& menu = o.AddComponent<Game::GunSelectMenu>();
  // The screen beside the panel dims; a tap there closes the menu (and fires nothing). While a
  // gun that is not owned is tried, the blocker over it answers with the notice instead.
  menu.outsideButton = &UiParts::CoverButton(o, "Outside", {0, 0, 0, 0.35f});
  // Clear by default, yet its image takes taps, so it catches them without dimming the screen.
  menu.blockerButton = &UiParts::CoverButton(o, "Blocker");

  GameObject& panel = UiParts::Pinned(o, "Panel", {0.5f, 0}, {1080, MENU_HEIGHT}, {0, 0});
  RectTransform& panelRect = RectTransform::Of(panel);
  // Re-anchored to span the canvas width, whatever that is; the 1080 above no longer counts. The
  // pivot stays at the bottom centre from Pinned.
  panelRect.SetAnchors({0, 0}, {1, 0});
  panelRect.SetSizeDelta({0, MENU_HEIGHT});
  UiParts::AddImage(panel, NAVY, true, UiPictures::Rounded());  // taps on the panel stay on it
  menu.contentRect = &panelRect;
  GameObject& title = UiParts::Pinned(panel, "Title", {0.5f, 1}, {700, 90}, {0, -30});
  UiParts::AddText(title, "CHOOSE YOUR GUN", 60, WHITE);

  GameObject& close = UiParts::Pinned(panel, "CloseButton", {1, 1}, {140, 140}, {-SIDE, -20});
  auto& closeImage = UiParts::AddImage(close, WHITE, false, UiPictures::Disc(DISC));
  menu.closeButton = &UiParts::AddButton(close, closeImage);
  UiParts::Label(close, "X", "X", 70, INK);

  // Both sprites share the one rounded texture, so the two states have separate sprite objects but
  // the same shape.
  auto owned = Engine::Sprite::Create("CardOwned", UiPictures::Rounded()->GetTexture());
  auto notOwned = Engine::Sprite::Create("CardNotOwned", UiPictures::Rounded()->GetTexture());
  // Two rows of cards fit the panel; with more guns every card shrinks so that their rows do.
  const int rows = (Game::Data::GUN_TYPE_COUNT + 1) / 2;
  // Five guns make 3 rows and a fit of 2/3: the row step falls from 470 to about 313, and three
  // rows take the height of two.
  const float fit = rows > 2 ? 2.0f / static_cast<float>(rows) : 1.0f;
  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES) {
    const int id = static_cast<int>(gun);
    const char* label = Game::Data::GunRowOf(gun).label;
    // Even numbers go left and odd ones right: gun 3 lands in column 1, row 1, at x 250 and y -630
    // when fit is 1.
    const int col = id % 2, row = id / 2;
    GameObject& card = UiParts::Pinned(panel, std::string("Card") + label, {0.5f, 1}, {470, 440},
                                       {(col == 0 ? -250.0f : 250.0f) * fit, -160.0f - row * 470.0f * fit});
    // The pivot is the card's top centre, so the card shrinks towards the point it is pinned at,
    // which was already scaled by fit.
    if (fit < 1) card.transform().SetLocalScale(Engine::Vector3(fit));
    auto& item = card.AddComponent<Game::GunMenuItem>();
    auto& bg = UiParts::AddImage(card, {0.93f, 0.94f, 0.97f, 1}, false, owned);
    item.backgroundImage = &bg;
    item.backgroundButton = &UiParts::AddButton(card, bg);
    // The owned sprite is first, the one for guns not owned second.
    item.backgroundSprites = {owned, notOwned};
    item.gunIcons = icons;

    GameObject& frame = UiParts::Fill(card, "SelectionFrame");
    // Makes the frame 20 larger than the card, so it stands out by 10 on each side.
    RectTransform::Of(frame).SetSizeDelta({20, 20});
    item.selectionFrame = &UiParts::AddImage(frame, GOLD, false, Outline());
    GameObject& inUse = UiParts::Placed(frame, "InUse", {0.5f, 1}, {0.5f, 0.5f}, {220, 60}, {0, 0});
    UiParts::AddImage(inUse, GOLD, false, UiPictures::Rounded());
    UiParts::Label(inUse, "Text", "SELECTED", 40, INK);

    GameObject& icon = UiParts::Pinned(card, "Icon", {0.5f, 1}, {360, 220}, {0, -40});
    // A gun number past the end of the list gets no sprite, and the image is then a plain white
    // rectangle.
    item.gunIcon = &UiParts::AddImage(icon, WHITE, false,
                                      id < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(id)] : nullptr);
    GameObject& name = UiParts::Pinned(card, "Name", {0.5f, 0}, {450, 60}, {0, 130});
    UiParts::AddText(name, label, 46, INK);

    // Shares the strip at the card's foot with the buy button below; both are left active here.
    GameObject& lock = UiParts::Pinned(card, "UnlockInfo", {0.5f, 0}, {400, 96}, {0, 24});
    UiParts::AddImage(lock, GREY, false, UiPictures::Rounded());
    GameObject& lockText = UiParts::Fill(lock, "UnlockLabel");
    item.unlockLabel = &UiParts::AddText(lockText, "Lv. 1", 50, WHITE);
    item.unlockInfo = &lock;

    GameObject& buy = UiParts::Pinned(card, "BuyButton", {0.5f, 0}, {420, 104}, {0, 20});
    auto& buyImage = UiParts::AddImage(buy, GREEN, false, UiPictures::Rounded());
    auto& buyButton = UiParts::AddButton(buy, buyImage);
    // Keeps the green untinted when the button is disabled; the grey cover marks that state
    // instead.
    buyButton.SetDisabledColor(WHITE);
    item.buyButton = &buyButton;
    // Measured from the button's left edge, the word takes 16 to 126 and the coin 144 to 200. The
    // price is aligned right, so longer numbers grow towards the coin.
    GameObject& coin = UiParts::Placed(buy, "Coin", {0, 0.5f}, {0.5f, 0.5f}, {56, 56}, {172, 0});
    UiParts::AddImage(coin, GOLD, false, UiPictures::Disc(DISC));
    GameObject& buyWord = UiParts::Pinned(buy, "Buy", {0, 0.5f}, {110, 80}, {16, 0});
    UiParts::AddText(buyWord, "BUY", 44, WHITE);
    GameObject& price = UiParts::Pinned(buy, "Price", {1, 0.5f}, {220, 80}, {-16, 0});
    item.priceLabel = &UiParts::AddText(price, "0", 46, WHITE, Engine::TextAnchor::MiddleRight);
    GameObject& cover = UiParts::Fill(buy, "NotEnough");
    UiParts::AddImage(cover, {0.35f, 0.36f, 0.40f, 0.85f}, false, UiPictures::Rounded());
    // Anchored by its bottom to the cover's top, so the notice stands 4 above the button, not on
    // it.
    GameObject& coverText = UiParts::Placed(cover, "Text", {0.5f, 1}, {0.5f, 0}, {420, 44}, {0, 4});
    UiParts::AddText(coverText, "NEED MORE COINS", 34, WHITE);
    item.buyButtonOverlay = &cover;

    GameObject& tryObject = UiParts::Element(card, "TryButton", {10, 10}, {0, 0});
    item.tryButton = &UiParts::AddButton(tryObject, UiParts::AddImage(tryObject, WHITE, false));
    // Inactive, so it is neither seen nor tapped, while the item's pointer to the button is still
    // set.
    tryObject.SetActive(false);
    // Items keep the order of GUN_TYPES.
    menu.items.push_back(&item);
  }
  return menu;
}

}  // namespace Content

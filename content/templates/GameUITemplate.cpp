#include "content/templates/GameUITemplate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/templates/HandPicture.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/RingPicture.h"
#include "content/templates/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/TemplateRef.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/GunType.h"
#include "game/ui/CoinUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/GunMenuButton.h"
#include "game/ui/GunMenuItem.h"
#include "game/ui/GunSelectMenu.h"
#include "game/ui/KillScoreController.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/PlayHint.h"
#include "game/ui/UnlockGunOverlay.h"
#include "game/ui/WinCoinOverlay.h"
#include "kit/ui/CameraImage.h"
#include "kit/ui/CameraSnapshot.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

constexpr Color WHITE{1, 1, 1, 1};
constexpr Color INK{0.08f, 0.09f, 0.16f, 1};
constexpr Color GOLD{1.0f, 0.80f, 0.16f, 1};
constexpr Color NAVY{0.10f, 0.14f, 0.32f, 0.96f};
constexpr Color GREEN{0.16f, 0.70f, 0.32f, 1};
constexpr Color RED{0.90f, 0.18f, 0.18f, 1};
constexpr Color GREY{0.55f, 0.57f, 0.62f, 1};
/// Round the captions that stand over the course: readable over the sky, the sea and the road.
constexpr Color CAPTION_OUTLINE{0.08f, 0.09f, 0.20f, 0.9f};

constexpr float SIDE = 48;  // safe margin at the sides and bottom
constexpr float TOP = 120;  // below a notch or status bar
// The bottom band a banner advertisement may cover (a tenth of a tall phone's height); the gun
// menu's panel reaches under it, its cards stay above it.
constexpr float BANNER_BAND = 240;
constexpr float MENU_HEIGHT = 1130 + BANNER_BAND;
// The level-end captions' centre and the coin band's, from the screen's centre.
constexpr float CAPTION_Y = 360;
constexpr float WIN_BAND_Y = -40;
constexpr float WIN_BAND_HEIGHT = 400;

// A soft-edged disc (coins, dots, level circles) and a rounded rectangle (cards, buttons).
std::shared_ptr<Engine::Sprite> Disc() {
  static const auto sprite = [] {
    constexpr int N = 64;
    auto texture = std::make_shared<Engine::Texture>(N, N, Engine::Colors::Clear);
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const float d = Engine::Mathf::Hypot(x + 0.5f - N / 2.0f, y + 0.5f - N / 2.0f);
        const float a = std::clamp(N / 2.0f - d, 0.0f, 1.0f);
        texture->SetPixel(x, y, {1, 1, 1, a});
      }
    texture->Apply();
    return Engine::Sprite::Create("Disc", texture);
  }();
  return sprite;
}

std::shared_ptr<Engine::Sprite> Rounded() {
  static const auto sprite = [] {
    constexpr int N = 64;
    constexpr float R = 14;
    auto texture = std::make_shared<Engine::Texture>(N, N, Engine::Colors::Clear);
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const float cx = std::clamp(x + 0.5f, R, N - R);
        const float cy = std::clamp(y + 0.5f, R, N - R);
        const float d = Engine::Mathf::Hypot(x + 0.5f - cx, y + 0.5f - cy);
        texture->SetPixel(x, y, {1, 1, 1, std::clamp(R - d, 0.0f, 1.0f)});
      }
    texture->Apply();
    return Engine::Sprite::Create("Rounded", texture);
  }();
  return sprite;
}

// The border of a rounded rectangle, 6 pixels wide (a selection frame).
std::shared_ptr<Engine::Sprite> Outline() {
  static const auto sprite = [] {
    constexpr int N = 256;
    constexpr float R = 44, W = 8;
    auto texture = std::make_shared<Engine::Texture>(N, N, Engine::Colors::Clear);
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const float cx = std::clamp(x + 0.5f, R, N - R);
        const float cy = std::clamp(y + 0.5f, R, N - R);
        const float d = Engine::Mathf::Hypot(x + 0.5f - cx, y + 0.5f - cy);
        const float outer = std::clamp(R - d, 0.0f, 1.0f);
        const float inner = std::clamp(R - W - d, 0.0f, 1.0f);
        texture->SetPixel(x, y, {1, 1, 1, outer - inner});
      }
    texture->Apply();
    return Engine::Sprite::Create("Outline", texture);
  }();
  return sprite;
}

// A star burst for the unlock overlay's glow: rays around a bright centre.
std::shared_ptr<Engine::Sprite> Burst() {
  static const auto sprite = [] {
    constexpr int N = 128;
    auto texture = std::make_shared<Engine::Texture>(N, N, Engine::Colors::Clear);
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const float dx = x + 0.5f - N / 2.0f, dy = y + 0.5f - N / 2.0f;
        const float r = Engine::Mathf::Hypot(dx, dy) / (N / 2.0f);
        const float ray = 0.5f + 0.5f * Engine::Mathf::Cos(Engine::Mathf::Atan2(dy, dx) * 12.0f);
        const float a = std::clamp((1.0f - r) * (0.35f + 0.65f * ray), 0.0f, 1.0f);
        texture->SetPixel(x, y, {1, 0.95f, 0.6f, a});
      }
    texture->Apply();
    return Engine::Sprite::Create("Burst", texture);
  }();
  return sprite;
}

RectTransform& Place(GameObject& o, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
  RectTransform& r = RectTransform::Of(o);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(pivot);
  r.SetAnchoredPosition(pos);
  r.SetSizeDelta(size);
  return r;
}

RectTransform& Stretch(GameObject& o) {
  RectTransform& r = RectTransform::Of(o);
  r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({0, 0});
  r.SetAnchoredPosition({0, 0});
  return r;
}

GameObject& Node(GameObject& parent, const std::string& name) {
  GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  RectTransform::Of(o);
  return o;
}

Engine::Image& AddImage(GameObject& o, const Color& color, std::shared_ptr<Engine::Sprite> sprite = nullptr,
                        bool raycast = false) {
  auto& image = o.AddComponent<Engine::Image>();
  image.SetColor(color);
  image.SetSprite(std::move(sprite));
  image.SetRaycastTarget(raycast);
  return image;
}

Engine::Text& AddText(GameObject& o, const std::string& value, float size, const Color& color,
                      Engine::TextAnchor anchor = Engine::TextAnchor::MiddleCenter) {
  auto& text = o.AddComponent<Engine::Text>();
  text.SetText(value);
  text.SetFontSize(size);
  text.SetColor(color);
  text.SetAlignment(anchor);
  text.SetRaycastTarget(false);
  return text;
}

Engine::Text& Label(GameObject& parent, const std::string& name, const std::string& value, float size,
                    const Color& color) {
  GameObject& o = Node(parent, name);
  Stretch(o);
  return AddText(o, value, size, color);
}

Engine::Button& AddButton(GameObject& o, Engine::Graphic& target) {
  target.SetRaycastTarget(true);
  auto& button = o.AddComponent<Engine::Button>();
  button.SetTargetGraphic(&target);
  return button;
}

// A button that covers its parent and draws nothing (full-screen taps).
Engine::Button& Cover(GameObject& parent, const std::string& name, const Color& color = {0, 0, 0, 0}) {
  GameObject& o = Node(parent, name);
  Stretch(o);
  auto& image = AddImage(o, color, nullptr, true);
  auto& button = AddButton(o, image);
  button.SetNormalColor(WHITE);
  button.SetPressedColor(WHITE);
  button.SetDisabledColor(WHITE);
  return button;
}

// ---------------------------------------------------------------- top bar

Game::LevelProgressBar& BuildProgressBar(GameObject& canvas) {
  GameObject& root = Node(canvas, "LevelProgressBar");
  Place(root, {0.5f, 1}, {0.5f, 1}, {0, -TOP}, {600, 110});
  auto& bar = root.AddComponent<Game::LevelProgressBar>();
  GameObject& track = Node(root, "Bar");
  Place(track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {380, 36});
  AddImage(track, {1, 1, 1, 0.35f}, Rounded());
  GameObject& fill = Node(track, "Fill");
  RectTransform& fillRect = Stretch(fill);
  fillRect.SetPivot({0, 0.5f});
  AddImage(fill, GOLD, Rounded());
  auto& slider = track.AddComponent<Engine::Slider>();
  slider.SetFillRect(&fillRect);
  bar.bar = &slider;
  for (int i = 0; i < 2; ++i) {
    GameObject& circle = Node(root, i == 0 ? "Current" : "Next");
    Place(circle, {i == 0 ? 0.0f : 1.0f, 0.5f}, {0.5f, 0.5f}, {i == 0 ? 55.0f : -55.0f, 0}, {110, 110});
    AddImage(circle, i == 0 ? GOLD : WHITE, Disc());
    bar.levelTexts[static_cast<size_t>(i)] = &Label(circle, "Number", std::to_string(i + 1), 52, INK);
  }
  return bar;
}

Game::CoinUI& BuildCoinCounter(GameObject& canvas, RectTransform*& coinIcon) {
  GameObject& root = Node(canvas, "Coins");
  Place(root, {1, 1}, {1, 1}, {-SIDE, -TOP - 150}, {330, 90});
  AddImage(root, {0, 0, 0, 0.45f}, Rounded());
  GameObject& icon = Node(root, "CoinIcon");
  coinIcon = &Place(icon, {0, 0.5f}, {0.5f, 0.5f}, {45, 0}, {70, 70});
  AddImage(icon, GOLD, Disc());
  GameObject& label = Node(root, "CoinLabel");
  RectTransform& r = Stretch(label);
  r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({-110, 0});
  r.SetAnchoredPosition({40, 0});
  // A balance of up to ten digits stays on one line in the box, smaller when it must.
  AddText(label, "0", 56, WHITE, Engine::TextAnchor::MiddleRight).SetShrinkToFit(true);
  return label.AddComponent<Game::CoinUI>();
}

Game::GunMenuButton& BuildGunMenuButton(GameObject& canvas, const std::vector<std::shared_ptr<Engine::Sprite>>& icons) {
  GameObject& holder = Node(canvas, "GunMenuButtonHolder");
  // In the bottom right corner, over the sea below the road and above a banner: never over the
  // gun waiting for its first shot.
  Place(holder, {1, 0}, {1, 0}, {-SIDE, BANNER_BAND + SIDE}, {220, 220});
  GameObject& o = Node(holder, "GunMenuButton");
  Stretch(o);
  auto& image = AddImage(o, WHITE, Rounded());
  auto& button = AddButton(o, image);
  button.SetInteractable(false);
  GameObject& pic = Node(o, "Icon");
  Place(pic, {0.5f, 1}, {0.5f, 1}, {0, -16}, {180, 130});
  Engine::Image* picture = nullptr;
  if (!icons.empty() && icons[0])
    picture = &AddImage(pic, WHITE, icons[0]);
  else
    AddText(pic, "PISTOL", 36, INK);
  GameObject& caption = Node(o, "Caption");
  Place(caption, {0.5f, 0}, {0.5f, 0}, {0, 12}, {200, 64});
  AddText(caption, "GUNS", 50, INK);
  GameObject& dot = Node(o, "NotificationDot");
  Place(dot, {0, 1}, {0.5f, 0.5f}, {10, -10}, {76, 76});
  auto& dotImage = AddImage(dot, RED, Disc());
  Label(dot, "Mark", "!", 54, WHITE);
  auto& component = o.AddComponent<Game::GunMenuButton>();
  component.notificationDot = &dotImage;
  component.gunImage = picture;
  component.gunIcons = icons;
  return component;
}

// ---------------------------------------------------------------- hints

// The tap hint over the sea at the bottom (a tapping hand under "TAP TO SHOOT") and the rhythm
// hint over the sky, both clear of the gun at the start and of every button.
Game::PlayHint& BuildPlayHint(GameObject& canvas) {
  GameObject& o = UiParts::Fill(canvas, "PlayHint");
  auto& hint = o.AddComponent<Game::PlayHint>();
  GameObject& tap = UiParts::Pinned(o, "TapHint", {0.5f, 0}, {700, 380}, {0, BANNER_BAND + SIDE});
  constexpr Vector2 HAND_SIZE{176, 220};
  constexpr float HAND_X = 40;
  // The ring spreads from the fingertip at its lowest, behind the hand.
  const Vector2 tip{HAND_X + (HandPicture::FINGERTIP.x - 0.5f) * HAND_SIZE.x,
                    HandPicture::FINGERTIP.y * HAND_SIZE.y - 24};
  GameObject& ring = UiParts::Pinned(tap, "Ripple", {0.5f, 0}, {150, 150}, tip);
  RectTransform::Of(ring).SetPivot({0.5f, 0.5f});
  auto& ripple = UiParts::AddImage(ring, {1, 1, 1, 0.9f}, false);
  ripple.SetSprite(RingPicture::Sprite());
  GameObject& hand = UiParts::Pinned(tap, "Hand", {0.5f, 0}, HAND_SIZE, {HAND_X, 0});
  UiParts::AddImage(hand, WHITE, false).SetSprite(HandPicture::Sprite());
  GameObject& words = UiParts::Pinned(tap, "Text", {0.5f, 1}, {700, 140}, {0, 0});
  UiParts::AddText(words, "TAP TO SHOOT", 96, WHITE).SetOutline(CAPTION_OUTLINE, 7);
  hint.tapHint = &tap;
  hint.hand = &RectTransform::Of(hand);
  hint.ripple = &ripple;
  GameObject& rhythm = UiParts::Pinned(o, "RhythmHint", {0.5f, 1}, {1000, 240}, {0, -(TOP + 330)});
  UiParts::AddText(rhythm, "WAIT FOR THE MUZZLE\nTO POINT BACK", 76, GOLD).SetOutline(CAPTION_OUTLINE, 6);
  hint.rhythmHint = &rhythm;
  return hint;
}

// ---------------------------------------------------------------- gun select menu

Game::GunSelectMenu& BuildGunSelectMenu(GameObject& canvas, const std::vector<std::shared_ptr<Engine::Sprite>>& icons) {
  GameObject& o = Node(canvas, "GunSelectMenu");
  Stretch(o);
  auto& menu = o.AddComponent<Game::GunSelectMenu>();
  // The screen beside the panel dims; a tap there closes the menu (and fires nothing). While a
  // gun that is not owned is tried, the blocker over it answers with the notice instead.
  menu.outsideButton = &Cover(o, "Outside", {0, 0, 0, 0.35f});
  menu.blockerButton = &Cover(o, "Blocker");

  GameObject& panel = Node(o, "Panel");
  RectTransform& panelRect = Place(panel, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, MENU_HEIGHT});
  panelRect.SetAnchors({0, 0}, {1, 0});
  panelRect.SetSizeDelta({0, MENU_HEIGHT});
  AddImage(panel, NAVY, Rounded(), true);  // taps on the panel stay on it
  menu.contentRect = &panelRect;
  GameObject& title = Node(panel, "Title");
  Place(title, {0.5f, 1}, {0.5f, 1}, {0, -30}, {700, 90});
  AddText(title, "CHOOSE YOUR GUN", 60, WHITE);

  GameObject& close = Node(panel, "CloseButton");
  Place(close, {1, 1}, {1, 1}, {-SIDE, -20}, {140, 140});
  auto& closeImage = AddImage(close, WHITE, Disc());
  menu.closeButton = &AddButton(close, closeImage);
  Label(close, "X", "X", 70, INK);

  auto owned = Engine::Sprite::Create("CardOwned", Rounded()->GetTexture());
  auto notOwned = Engine::Sprite::Create("CardNotOwned", Rounded()->GetTexture());
  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES) {
    const int id = static_cast<int>(gun);
    const char* label = Game::Data::GunRowOf(gun).label;
    const int col = id % 2, row = id / 2;
    GameObject& card = Node(panel, std::string("Card") + label);
    Place(card, {0.5f, 1}, {0.5f, 1}, {col == 0 ? -250.0f : 250.0f, -160.0f - row * 470.0f}, {470, 440});
    auto& item = card.AddComponent<Game::GunMenuItem>();
    auto& bg = AddImage(card, {0.93f, 0.94f, 0.97f, 1}, owned);
    item.backgroundImage = &bg;
    item.backgroundButton = &AddButton(card, bg);
    item.backgroundSprites = {owned, notOwned};
    item.gunIcons = icons;

    GameObject& frame = Node(card, "SelectionFrame");
    RectTransform& fr = Stretch(frame);
    fr.SetSizeDelta({20, 20});
    item.selectionFrame = &AddImage(frame, GOLD, Outline());
    GameObject& inUse = Node(frame, "InUse");
    Place(inUse, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {220, 60});
    AddImage(inUse, GOLD, Rounded());
    Label(inUse, "Text", "SELECTED", 40, INK);

    GameObject& icon = Node(card, "Icon");
    Place(icon, {0.5f, 1}, {0.5f, 1}, {0, -40}, {360, 220});
    item.gunIcon =
        &AddImage(icon, WHITE, id < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(id)] : nullptr);
    GameObject& name = Node(card, "Name");
    Place(name, {0.5f, 0}, {0.5f, 0}, {0, 130}, {450, 60});
    AddText(name, label, 46, INK);

    GameObject& lock = Node(card, "UnlockInfo");
    Place(lock, {0.5f, 0}, {0.5f, 0}, {0, 24}, {400, 96});
    AddImage(lock, GREY, Rounded());
    GameObject& lockText = Node(lock, "UnlockLabel");
    Stretch(lockText);
    item.unlockLabel = &AddText(lockText, "Lv. 1", 50, WHITE);
    item.unlockInfo = &lock;

    GameObject& buy = Node(card, "BuyButton");
    Place(buy, {0.5f, 0}, {0.5f, 0}, {0, 20}, {420, 104});
    auto& buyImage = AddImage(buy, GREEN, Rounded());
    auto& buyButton = AddButton(buy, buyImage);
    buyButton.SetDisabledColor(WHITE);
    item.buyButton = &buyButton;
    GameObject& coin = Node(buy, "Coin");
    Place(coin, {0, 0.5f}, {0.5f, 0.5f}, {172, 0}, {56, 56});
    AddImage(coin, GOLD, Disc());
    GameObject& buyWord = Node(buy, "Buy");
    Place(buyWord, {0, 0.5f}, {0, 0.5f}, {16, 0}, {110, 80});
    AddText(buyWord, "BUY", 44, WHITE);
    GameObject& price = Node(buy, "Price");
    Place(price, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {220, 80});
    item.priceLabel = &AddText(price, "0", 46, WHITE, Engine::TextAnchor::MiddleRight);
    GameObject& cover = Node(buy, "NotEnough");
    Stretch(cover);
    AddImage(cover, {0.35f, 0.36f, 0.40f, 0.85f}, Rounded());
    GameObject& coverText = Node(cover, "Text");
    Place(coverText, {0.5f, 1}, {0.5f, 0}, {0, 4}, {420, 44});
    AddText(coverText, "NEED MORE COINS", 34, WHITE);
    item.buyButtonOverlay = &cover;

    GameObject& tryObject = Node(card, "TryButton");
    Place(tryObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    item.tryButton = &AddButton(tryObject, AddImage(tryObject, WHITE));
    tryObject.SetActive(false);
    menu.items.push_back(&item);
  }
  return menu;
}

// ---------------------------------------------------------------- coin overlay

Game::WinCoinOverlay& BuildWinCoinOverlay(GameObject& canvas) {
  GameObject& o = Node(canvas, "WinCoinOverlay");
  Stretch(o);
  auto& overlay = o.AddComponent<Game::WinCoinOverlay>();
  GameObject& root = Node(o, "Root");
  Stretch(root);
  overlay.root = &root;
  overlay.backgroundButton = &Cover(root, "BackgroundButton");

  GameObject& bar = Node(root, "BlackBar");
  // Below the level-complete caption (which stays up meanwhile), so that neither covers the other.
  RectTransform& barRect = Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, WIN_BAND_Y}, {1080, WIN_BAND_HEIGHT});
  barRect.SetAnchors({0, 0.5f}, {1, 0.5f});
  barRect.SetSizeDelta({0, WIN_BAND_HEIGHT});
  overlay.blackBar = &AddImage(bar, {0, 0, 0, 0.72f});
  GameObject& hint = Node(bar, "Hint");
  Place(hint, {0.5f, 0}, {0.5f, 0}, {0, 24}, {800, 60});
  AddText(hint, "TAP TO CONTINUE", 44, {1, 1, 1, 0.85f});
  overlay.continueHint = &hint;  // only once a tap closes the overlay

  GameObject& icon = Node(bar, "MainCoin");
  // The row of coin, amount and multiplier box: the overlay lays it out for its numbers.
  Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 50}, {130, 130});
  overlay.mainCoinImage = &AddImage(icon, GOLD, Disc());
  GameObject& amount = Node(bar, "Coin");
  Place(amount, {0.5f, 0.5f}, {0, 0.5f}, {-210, 50}, {520, 150});
  overlay.coin = &AddText(amount, "+0", 120, GOLD, Engine::TextAnchor::MiddleLeft);
  overlay.rowWidth = 1080 - 2 * SIDE;

  GameObject& box = Node(bar, "MultiplierBox");
  Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {330, 50}, {220, 150});
  overlay.multiplierBox = &AddImage(box, WHITE, Rounded());
  overlay.multiplier = &Label(box, "Multiplier", "x1", 96, INK);

  GameObject& flying = Node(root, "CoinImages");
  Stretch(flying);
  overlay.coinImagesRoot = &flying;
  for (int i = 0; i < 10; ++i) {
    GameObject& c = Node(flying, "Coin" + std::to_string(i));
    Place(c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    overlay.coinImages.push_back(&AddImage(c, GOLD, Disc()));
  }
  return overlay;
}

// ---------------------------------------------------------------- unlock overlay

Game::UnlockGunOverlay& BuildUnlockGunOverlay(GameObject& canvas) {
  Engine::World& world = canvas.world();
  GameObject& o = Node(canvas, "UnlockGunOverlay");
  Stretch(o);
  auto& overlay = o.AddComponent<Game::UnlockGunOverlay>();
  GameObject& root = Node(o, "Root");
  Stretch(root);
  overlay.root = &root;
  GameObject& dim = Node(root, "Background");
  Stretch(dim);
  overlay.background = &AddImage(dim, {0.02f, 0.03f, 0.10f, 0.88f});
  overlay.backgroundButton = &Cover(root, "BackgroundButton");

  GameObject& label = Node(root, "Label");
  Place(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 560}, {1000, 260});
  AddText(label, "NEW GUN!\nBUY IT IN THE GUN MENU", 76, GOLD);
  overlay.label = &label;

  GameObject& glow = Node(root, "EffectB");
  Place(glow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
  overlay.effectB = &AddImage(glow, {1, 1, 1, 0.8f}, Burst());
  GameObject& ring = Node(root, "EffectA");
  Place(ring, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 620});
  overlay.effectA = &AddImage(ring, {1, 0.85f, 0.3f, 0.35f}, Disc());

  GameObject& preview = Node(root, "GunPreview");
  Place(preview, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 900});
  auto& raw = preview.AddComponent<Engine::RawImage>();
  raw.SetRaycastTarget(false);
  overlay.gunPreviewImage = &raw;
  GameObject& hint = Node(root, "Hint");
  Place(hint, {0.5f, 0}, {0.5f, 0}, {0, SIDE + 200}, {800, 60});
  AddText(hint, "TAP TO CONTINUE", 44, {1, 1, 1, 0.85f});
  overlay.continueHint = &hint;

  // The gun's stage, far below every course: a camera that draws layer 5 only.
  GameObject& stage = world.CreateGameObject("GunPreviewStage", &o.transform());
  stage.transform().SetPosition({0, GameUITemplate::PREVIEW_Y, 0});
  // The overlay's model is made 90 times larger and floats 5 units under the anchor; the fixed
  // anchor's scale brings that to a few units, close enough to the camera to stay out of the fog.
  GameObject& fixed = world.CreateGameObject("FixedAnchor", &stage.transform());
  fixed.transform().SetLocalScale({1.0f / 30, 1.0f / 30, 1.0f / 30});
  GameObject& animated = world.CreateGameObject("AnimatedAnchor", &fixed.transform());
  overlay.fixedAnchor = &fixed.transform();
  overlay.animatedAnchor = &animated.transform();
  GameObject& camObject = world.CreateGameObject("PreviewCamera", &stage.transform());
  camObject.transform().SetLocalPosition({26, 0, 0});  // from the side: the muzzle points across the view
  camObject.transform().SetEulerAngles({0, -90, 0});
  auto& camera = camObject.AddComponent<Engine::Camera>();
  camera.SetCullingMask(1u << Game::UnlockGunOverlay::PREVIEW_LAYER);
  camera.SetClearFlags(Engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor({0, 0, 0, 0});
  camera.SetFieldOfView(40);
  auto& view = camObject.AddComponent<Tavrel::HyperCasual::CameraImage>();
  view.renderCamera = &camera;
  view.image = &raw;
  overlay.cameraImage = &view;
  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES)
    overlay.gunModelPrefabs.push_back(Engine::TemplateRef(PlayerTemplate::PathOf(gun)));
  return overlay;
}

}  // namespace

const std::vector<std::shared_ptr<Engine::Sprite>>& GameUITemplate::GunIcons(Engine::World& world) {
  static std::vector<std::shared_ptr<Engine::Sprite>> icons;
  if (!icons.empty()) return icons;
  icons.resize(Game::Data::GUN_TYPE_COUNT);
  GameObject& stage = world.CreateGameObject("GunIconStage");
  stage.transform().SetPosition({0, PREVIEW_Y - 1000, 0});
  GameObject& camObject = world.CreateGameObject("IconCamera", &stage.transform());
  camObject.transform().SetLocalPosition({0, 0, -12});
  auto& camera = camObject.AddComponent<Engine::Camera>();
  camera.SetCullingMask(1u << Game::UnlockGunOverlay::PREVIEW_LAYER);
  camera.SetFieldOfView(30);
  camera.SetEnabled(false);
  bool drawn = false;
  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES) {
    const auto id = static_cast<size_t>(gun);
    GameObject* shown =
        Game::UnlockGunOverlay::MakeModel(Engine::TemplateRef(PlayerTemplate::PathOf(gun)), stage.transform());
    if (!shown) continue;
    shown->transform().SetLocalPosition({0, 0, 0});
    shown->transform().SetLocalEulerAngles({0, -90, -25});  // side view, muzzle to the right
    std::vector<GameObject*> all{shown};
    for (size_t i = 0; i < all.size(); ++i) {
      all[i]->SetLayer(Game::UnlockGunOverlay::PREVIEW_LAYER);
      for (Engine::Transform* c : all[i]->transform().Children()) all.push_back(&c->gameObject());
    }
    auto texture = Tavrel::HyperCasual::CameraSnapshot::CaptureCameraWithTransparency(
        camera, 360, 220, Tavrel::HyperCasual::TextureFormat::ARGB32);
    world.DestroyImmediate(*shown);
    if (!texture) continue;
    texture->Apply();
    icons[id] = Engine::Sprite::Create(std::string("GunIcon") + Game::Data::GunRowOf(gun).label, texture);
    drawn = true;
  }
  world.DestroyImmediate(stage);
  if (!drawn) icons.assign(Game::Data::GUN_TYPE_COUNT, nullptr);
  return icons;
}

void GameUITemplate::Register() {
  Engine::Templates::Register(PATH, [](GameObject& root) {
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetSortingOrder(SORTING_ORDER);
    canvas.SetMatchWidthOrHeight(0);  // the full width on every upright phone; taller ones get more height
    Engine::World& world = root.world();
    const auto& icons = GunIcons(world);
    auto& ui = root.AddComponent<Game::GameUI>();
    ui.canvas = &canvas;

    RectTransform* coinIcon = nullptr;
    ui.levelProgressBar = &BuildProgressBar(root);
    ui.coinUI = &BuildCoinCounter(root, coinIcon);

    GameObject& kills = Node(root, "KillTexts");
    Stretch(kills);
    auto& killScore = kills.AddComponent<Game::KillScoreController>();
    for (int i = 0; i < KILL_TEXT_COUNT; ++i) {
      GameObject& text = Node(kills, "KillText" + std::to_string(i));
      Place(text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 110});
      Engine::Text& label = AddText(text, "", 72, WHITE);
      label.SetOutline(CAPTION_OUTLINE, 5);  // over the sky, the sea and the cream road alike
      killScore.pool.items.push_back(&label);
      text.SetActive(false);
    }
    ui.killScoreController = &killScore;

    // Clear of the coin counter above it, also at the top of its pop, and of the coin band below.
    GameObject& caption = Node(root, "LevelComplete");
    Place(caption, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, CAPTION_Y}, {1000, 270});
    ui.levelCompleteText = &caption.AddComponent<Engine::CanvasGroup>();
    AddText(caption, "LEVEL\nCOMPLETE!", 104, GOLD).SetOutline(CAPTION_OUTLINE, 7);
    GameObject& confetti = world.CreateGameObject("Confetti", &caption.transform());
    ui.levelCompleteParticle = &confetti.AddComponent<Engine::ParticleSystem>();
    GameObject& failed = Node(root, "LevelFailed");
    Place(failed, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, CAPTION_Y}, {1000, 200});
    ui.levelFailedText = &failed.AddComponent<Engine::CanvasGroup>();
    AddText(failed, "FAILED", 150, {1.0f, 0.36f, 0.30f, 1}).SetOutline(CAPTION_OUTLINE, 8);
    failed.SetActive(false);
    ui.playHint = &BuildPlayHint(root);

    ui.gunMenuButton = &BuildGunMenuButton(root, icons);
    ui.gunSelectMenu = &BuildGunSelectMenu(root, icons);
    // After the menu, so that it shows over the menu's dimmed background, above the panel.
    GameObject& notice = Node(root, "CannotUse");
    Place(notice, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, Game::GameUI::NOTICE_START_Y}, {1000, 150});
    ui.cannotUseText = &AddText(notice, "BUY THIS GUN TO PLAY WITH IT", 60, {1.0f, 0.42f, 0.35f, 1});
    ui.cannotUseText->SetOutline(CAPTION_OUTLINE, 5);
    notice.SetActive(false);
    auto& win = BuildWinCoinOverlay(root);
    win.coinTargetPos = coinIcon;
    ui.winCoinOverlay = &win;
    ui.unlockGunOverlay = &BuildUnlockGunOverlay(root);
    ui.levelCompleteText->gameObject().SetActive(false);
  });
}

}  // namespace Content

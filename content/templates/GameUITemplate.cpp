#include "content/templates/GameUITemplate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/templates/HandPicture.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/RingPicture.h"
#include "content/templates/UiParts.h"
#include "content/templates/UiPictures.h"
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

constexpr int DISC = 64;  // the pixels of the discs (coins, dots, level circles)
// The border of a rounded rectangle (a selection frame).
constexpr int OUTLINE_PIXELS = 256;
constexpr float OUTLINE_RADIUS = 44, OUTLINE_WIDTH = 8;

// The selection frame's picture.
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

// A star burst for the unlock overlay's glow: rays around a bright centre.
std::shared_ptr<Engine::Sprite> Burst() {
  static const auto sprite = [] {
    constexpr int N = 128;
    return UiPictures::Painted("Burst", N, N, [](int x, int y) {
      const float dx = x + 0.5f - N / 2.0f, dy = y + 0.5f - N / 2.0f;
      const float r = Engine::Mathf::Hypot(dx, dy) / (N / 2.0f);
      const float ray = 0.5f + 0.5f * Engine::Mathf::Cos(Engine::Mathf::Atan2(dy, dx) * 12.0f);
      return Color{1, 0.95f, 0.6f, std::clamp((1.0f - r) * (0.35f + 0.65f * ray), 0.0f, 1.0f)};
    });
  }();
  return sprite;
}

// ---------------------------------------------------------------- top bar

Game::LevelProgressBar& BuildProgressBar(GameObject& canvas) {
  GameObject& root = UiParts::Pinned(canvas, "LevelProgressBar", {0.5f, 1}, {600, 110}, {0, -TOP});
  auto& bar = root.AddComponent<Game::LevelProgressBar>();
  GameObject& track = UiParts::Element(root, "Bar", {380, 36}, {0, 0});
  UiParts::AddImage(track, {1, 1, 1, 0.35f}, false, UiPictures::Rounded());
  GameObject& fill = UiParts::Fill(track, "Fill");
  RectTransform& fillRect = RectTransform::Of(fill);
  fillRect.SetPivot({0, 0.5f});
  UiParts::AddImage(fill, GOLD, false, UiPictures::Rounded());
  auto& slider = track.AddComponent<Engine::Slider>();
  slider.SetFillRect(&fillRect);
  bar.bar = &slider;
  for (int i = 0; i < 2; ++i) {
    GameObject& circle = UiParts::Placed(root, i == 0 ? "Current" : "Next", {i == 0 ? 0.0f : 1.0f, 0.5f}, {0.5f, 0.5f},
                                         {110, 110}, {i == 0 ? 55.0f : -55.0f, 0});
    UiParts::AddImage(circle, i == 0 ? GOLD : WHITE, false, UiPictures::Disc(DISC));
    bar.levelTexts[static_cast<size_t>(i)] = &UiParts::Label(circle, "Number", std::to_string(i + 1), 52, INK);
  }
  return bar;
}

Game::CoinUI& BuildCoinCounter(GameObject& canvas, RectTransform*& coinIcon) {
  GameObject& root = UiParts::Pinned(canvas, "Coins", {1, 1}, {330, 90}, {-SIDE, -TOP - 150});
  UiParts::AddImage(root, {0, 0, 0, 0.45f}, false, UiPictures::Rounded());
  GameObject& icon = UiParts::Placed(root, "CoinIcon", {0, 0.5f}, {0.5f, 0.5f}, {70, 70}, {45, 0});
  coinIcon = &RectTransform::Of(icon);
  UiParts::AddImage(icon, GOLD, false, UiPictures::Disc(DISC));
  GameObject& label = UiParts::Fill(root, "CoinLabel");
  RectTransform& r = RectTransform::Of(label);
  r.SetSizeDelta({-110, 0});
  r.SetAnchoredPosition({40, 0});
  // A balance of up to ten digits stays on one line in the box, smaller when it must.
  UiParts::AddText(label, "0", 56, WHITE, Engine::TextAnchor::MiddleRight).SetShrinkToFit(true);
  return label.AddComponent<Game::CoinUI>();
}

Game::GunMenuButton& BuildGunMenuButton(GameObject& canvas, const std::vector<std::shared_ptr<Engine::Sprite>>& icons) {
  // In the bottom right corner, over the sea below the road and above a banner: never over the
  // gun waiting for its first shot.
  GameObject& holder = UiParts::Pinned(canvas, "GunMenuButtonHolder", {1, 0}, {220, 220}, {-SIDE, BANNER_BAND + SIDE});
  GameObject& o = UiParts::Fill(holder, "GunMenuButton");
  auto& image = UiParts::AddImage(o, WHITE, false, UiPictures::Rounded());
  auto& button = UiParts::AddButton(o, image);
  button.SetInteractable(false);
  GameObject& pic = UiParts::Pinned(o, "Icon", {0.5f, 1}, {180, 130}, {0, -16});
  Engine::Image* picture = nullptr;
  if (!icons.empty() && icons[0])
    picture = &UiParts::AddImage(pic, WHITE, false, icons[0]);
  else
    UiParts::AddText(pic, "PISTOL", 36, INK);
  GameObject& caption = UiParts::Pinned(o, "Caption", {0.5f, 0}, {200, 64}, {0, 12});
  UiParts::AddText(caption, "GUNS", 50, INK);
  GameObject& dot = UiParts::Placed(o, "NotificationDot", {0, 1}, {0.5f, 0.5f}, {76, 76}, {10, -10});
  auto& dotImage = UiParts::AddImage(dot, RED, false, UiPictures::Disc(DISC));
  UiParts::Label(dot, "Mark", "!", 54, WHITE);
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
  auto& ripple = UiParts::AddImage(ring, {1, 1, 1, 0.9f}, false, RingPicture::Sprite());
  GameObject& hand = UiParts::Pinned(tap, "Hand", {0.5f, 0}, HAND_SIZE, {HAND_X, 0});
  UiParts::AddImage(hand, WHITE, false, HandPicture::Sprite());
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
  GameObject& o = UiParts::Fill(canvas, "GunSelectMenu");
  auto& menu = o.AddComponent<Game::GunSelectMenu>();
  // The screen beside the panel dims; a tap there closes the menu (and fires nothing). While a
  // gun that is not owned is tried, the blocker over it answers with the notice instead.
  menu.outsideButton = &UiParts::CoverButton(o, "Outside", {0, 0, 0, 0.35f});
  menu.blockerButton = &UiParts::CoverButton(o, "Blocker");

  GameObject& panel = UiParts::Pinned(o, "Panel", {0.5f, 0}, {1080, MENU_HEIGHT}, {0, 0});
  RectTransform& panelRect = RectTransform::Of(panel);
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

  auto owned = Engine::Sprite::Create("CardOwned", UiPictures::Rounded()->GetTexture());
  auto notOwned = Engine::Sprite::Create("CardNotOwned", UiPictures::Rounded()->GetTexture());
  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES) {
    const int id = static_cast<int>(gun);
    const char* label = Game::Data::GunRowOf(gun).label;
    const int col = id % 2, row = id / 2;
    GameObject& card = UiParts::Pinned(panel, std::string("Card") + label, {0.5f, 1}, {470, 440},
                                       {col == 0 ? -250.0f : 250.0f, -160.0f - row * 470.0f});
    auto& item = card.AddComponent<Game::GunMenuItem>();
    auto& bg = UiParts::AddImage(card, {0.93f, 0.94f, 0.97f, 1}, false, owned);
    item.backgroundImage = &bg;
    item.backgroundButton = &UiParts::AddButton(card, bg);
    item.backgroundSprites = {owned, notOwned};
    item.gunIcons = icons;

    GameObject& frame = UiParts::Fill(card, "SelectionFrame");
    RectTransform::Of(frame).SetSizeDelta({20, 20});
    item.selectionFrame = &UiParts::AddImage(frame, GOLD, false, Outline());
    GameObject& inUse = UiParts::Placed(frame, "InUse", {0.5f, 1}, {0.5f, 0.5f}, {220, 60}, {0, 0});
    UiParts::AddImage(inUse, GOLD, false, UiPictures::Rounded());
    UiParts::Label(inUse, "Text", "SELECTED", 40, INK);

    GameObject& icon = UiParts::Pinned(card, "Icon", {0.5f, 1}, {360, 220}, {0, -40});
    item.gunIcon = &UiParts::AddImage(icon, WHITE, false,
                                      id < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(id)] : nullptr);
    GameObject& name = UiParts::Pinned(card, "Name", {0.5f, 0}, {450, 60}, {0, 130});
    UiParts::AddText(name, label, 46, INK);

    GameObject& lock = UiParts::Pinned(card, "UnlockInfo", {0.5f, 0}, {400, 96}, {0, 24});
    UiParts::AddImage(lock, GREY, false, UiPictures::Rounded());
    GameObject& lockText = UiParts::Fill(lock, "UnlockLabel");
    item.unlockLabel = &UiParts::AddText(lockText, "Lv. 1", 50, WHITE);
    item.unlockInfo = &lock;

    GameObject& buy = UiParts::Pinned(card, "BuyButton", {0.5f, 0}, {420, 104}, {0, 20});
    auto& buyImage = UiParts::AddImage(buy, GREEN, false, UiPictures::Rounded());
    auto& buyButton = UiParts::AddButton(buy, buyImage);
    buyButton.SetDisabledColor(WHITE);
    item.buyButton = &buyButton;
    GameObject& coin = UiParts::Placed(buy, "Coin", {0, 0.5f}, {0.5f, 0.5f}, {56, 56}, {172, 0});
    UiParts::AddImage(coin, GOLD, false, UiPictures::Disc(DISC));
    GameObject& buyWord = UiParts::Pinned(buy, "Buy", {0, 0.5f}, {110, 80}, {16, 0});
    UiParts::AddText(buyWord, "BUY", 44, WHITE);
    GameObject& price = UiParts::Pinned(buy, "Price", {1, 0.5f}, {220, 80}, {-16, 0});
    item.priceLabel = &UiParts::AddText(price, "0", 46, WHITE, Engine::TextAnchor::MiddleRight);
    GameObject& cover = UiParts::Fill(buy, "NotEnough");
    UiParts::AddImage(cover, {0.35f, 0.36f, 0.40f, 0.85f}, false, UiPictures::Rounded());
    GameObject& coverText = UiParts::Placed(cover, "Text", {0.5f, 1}, {0.5f, 0}, {420, 44}, {0, 4});
    UiParts::AddText(coverText, "NEED MORE COINS", 34, WHITE);
    item.buyButtonOverlay = &cover;

    GameObject& tryObject = UiParts::Element(card, "TryButton", {10, 10}, {0, 0});
    item.tryButton = &UiParts::AddButton(tryObject, UiParts::AddImage(tryObject, WHITE, false));
    tryObject.SetActive(false);
    menu.items.push_back(&item);
  }
  return menu;
}

// ---------------------------------------------------------------- coin overlay

Game::WinCoinOverlay& BuildWinCoinOverlay(GameObject& canvas) {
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

// ---------------------------------------------------------------- unlock overlay

Game::UnlockGunOverlay& BuildUnlockGunOverlay(GameObject& canvas) {
  Engine::World& world = canvas.world();
  GameObject& o = UiParts::Fill(canvas, "UnlockGunOverlay");
  auto& overlay = o.AddComponent<Game::UnlockGunOverlay>();
  GameObject& root = UiParts::Fill(o, "Root");
  overlay.root = &root;
  GameObject& dim = UiParts::Fill(root, "Background");
  overlay.background = &UiParts::AddImage(dim, {0.02f, 0.03f, 0.10f, 0.88f}, false);
  overlay.backgroundButton = &UiParts::CoverButton(root, "BackgroundButton");

  GameObject& label = UiParts::Element(root, "Label", {1000, 260}, {0, 560});
  UiParts::AddText(label, "NEW GUN!\nBUY IT IN THE GUN MENU", 76, GOLD);
  overlay.label = &label;

  GameObject& glow = UiParts::Element(root, "EffectB", {1000, 1000}, {0, 0});
  overlay.effectB = &UiParts::AddImage(glow, {1, 1, 1, 0.8f}, false, Burst());
  GameObject& ring = UiParts::Element(root, "EffectA", {620, 620}, {0, 0});
  overlay.effectA = &UiParts::AddImage(ring, {1, 0.85f, 0.3f, 0.35f}, false, UiPictures::Disc(DISC));

  GameObject& preview = UiParts::Element(root, "GunPreview", {900, 900}, {0, 0});
  auto& raw = preview.AddComponent<Engine::RawImage>();
  raw.SetRaycastTarget(false);
  overlay.gunPreviewImage = &raw;
  GameObject& hint = UiParts::Pinned(root, "Hint", {0.5f, 0}, {800, 60}, {0, SIDE + 200});
  UiParts::AddText(hint, "TAP TO CONTINUE", 44, {1, 1, 1, 0.85f});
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

    GameObject& kills = UiParts::Fill(root, "KillTexts");
    auto& killScore = kills.AddComponent<Game::KillScoreController>();
    for (int i = 0; i < KILL_TEXT_COUNT; ++i) {
      GameObject& text = UiParts::Element(kills, "KillText" + std::to_string(i), {600, 110}, {0, 0});
      Engine::Text& label = UiParts::AddText(text, "", 72, WHITE);
      label.SetOutline(CAPTION_OUTLINE, 5);  // over the sky, the sea and the cream road alike
      killScore.pool.items.push_back(&label);
      text.SetActive(false);
    }
    ui.killScoreController = &killScore;

    // Clear of the coin counter above it, also at the top of its pop, and of the coin band below.
    GameObject& caption = UiParts::Element(root, "LevelComplete", {1000, 270}, {0, CAPTION_Y});
    ui.levelCompleteText = &caption.AddComponent<Engine::CanvasGroup>();
    UiParts::AddText(caption, "LEVEL\nCOMPLETE!", 104, GOLD).SetOutline(CAPTION_OUTLINE, 7);
    GameObject& confetti = world.CreateGameObject("Confetti", &caption.transform());
    ui.levelCompleteParticle = &confetti.AddComponent<Engine::ParticleSystem>();
    GameObject& failed = UiParts::Element(root, "LevelFailed", {1000, 200}, {0, CAPTION_Y});
    ui.levelFailedText = &failed.AddComponent<Engine::CanvasGroup>();
    UiParts::AddText(failed, "FAILED", 150, {1.0f, 0.36f, 0.30f, 1}).SetOutline(CAPTION_OUTLINE, 8);
    failed.SetActive(false);
    ui.playHint = &BuildPlayHint(root);

    ui.gunMenuButton = &BuildGunMenuButton(root, icons);
    ui.gunSelectMenu = &BuildGunSelectMenu(root, icons);
    // After the menu, so that it shows over the menu's dimmed background, above the panel.
    GameObject& notice = UiParts::Element(root, "CannotUse", {1000, 150}, {0, Game::GameUI::NOTICE_START_Y});
    ui.cannotUseText = &UiParts::AddText(notice, "BUY THIS GUN TO PLAY WITH IT", 60, {1.0f, 0.42f, 0.35f, 1});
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

/*
 * Builds the canvas of the in-game interface and supplies the gun pictures shown on it. The
 * pictures live in one set shared by the whole program: GunIcons fills it with blank sprites once,
 * and PrepareNextGunIcon later renders one gun per call and copies the pixels into the existing
 * texture. Cards that already hold a sprite therefore show the picture without being told. The
 * canvas builder fetches the set first, adds the screens in drawing order and leaves pointers to
 * them in GameUI.
 */
#include "content/templates/GameUITemplate.h"

#include <string>

#include "content/templates/PlayerTemplate.h"
#include "content/templates/UiParts.h"
#include "content/templates/screens/CoinCounterBuilder.h"
#include "content/templates/screens/GunMenuButtonBuilder.h"
#include "content/templates/screens/GunSelectMenuBuilder.h"
#include "content/templates/screens/PlayHintBuilder.h"
#include "content/templates/screens/ProgressBarBuilder.h"
#include "content/templates/screens/ScreenLook.h"
#include "content/templates/screens/UnlockGunOverlayBuilder.h"
#include "content/templates/screens/WinCoinOverlayBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/TemplateRef.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/GunType.h"
#include "game/ui/CoinUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/GunMenuButton.h"
#include "game/ui/GunSelectMenu.h"
#include "game/ui/KillScoreController.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/PlayHint.h"
#include "game/ui/UnlockGunOverlay.h"
#include "game/ui/WinCoinOverlay.h"
#include "kit/ui/CameraSnapshot.h"

namespace Content {

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using namespace ScreenLook;

// The level-end captions' centre from the screen's centre.
constexpr float CAPTION_Y = 360;

}  // namespace

namespace {

// The blank textures and the renders must have the same size, because the pixels are copied across
// as a whole: 360 x 220 is 79,200 pixels.
constexpr int ICON_WIDTH = 360;
constexpr int ICON_HEIGHT = 220;

// The gun pictures, one per gun id, and which of them are still to be drawn.
struct GunIconSet {
  // Empty until the first GunIcons call; from then on one entry per gun id, null where there is no
  // drawing back end.
  std::vector<std::shared_ptr<Engine::Sprite>> sprites;
  std::array<bool, Game::Data::GUN_TYPE_COUNT> pending{};
};

// Created on first use and kept until the program ends, so the pictures do not depend on the world
// they were drawn in.
GunIconSet& Icons() {
  static GunIconSet set;
  return set;
}

// The side view of gun `id` on a transparent background, drawn far below every course by a
// camera of its own; nothing when it cannot be drawn.
std::shared_ptr<Engine::Texture> DrawGunIcon(Engine::World& world, Game::Data::GunType gun) {
  GameObject& stage = world.CreateGameObject("GunIconStage");
  // At y = -6000, a thousand units below the unlock overlay's model. Both use the same preview
  // layer, so distance is what keeps that model out of the picture.
  stage.transform().SetPosition({0, GameUITemplate::PREVIEW_Y - 1000, 0});
  GameObject& camObject = world.CreateGameObject("IconCamera", &stage.transform());
  camObject.transform().SetLocalPosition({0, 0, -12});
  auto& camera = camObject.AddComponent<Engine::Camera>();
  camera.SetCullingMask(1u << Game::UnlockGunOverlay::PREVIEW_LAYER);
  // From 12 units away, 30 degrees cover 2 x 12 x tan(15°), about 6.4 units.
  camera.SetFieldOfView(30);
  // Disabled so that ordinary frames do not draw through it; only the capture below uses it.
  camera.SetEnabled(false);
  std::shared_ptr<Engine::Texture> texture;
  GameObject* shown =
      Game::UnlockGunOverlay::MakeModel(Engine::TemplateRef(PlayerTemplate::PathOf(gun)), stage.transform());
  // Without a model the texture stays null, and the stage is still removed below.
  if (shown) {
    shown->transform().SetLocalPosition({0, 0, 0});
    shown->transform().SetLocalEulerAngles({0, -90, -25});  // side view, muzzle to the right
    std::vector<GameObject*> all{shown};
    // Walks the whole model, parents before children. The list grows during the loop, so it goes
    // by index: push_back may move the storage and would invalidate iterators. Every node needs
    // the layer, since the camera's mask shows nothing else.
    for (size_t i = 0; i < all.size(); ++i) {
      all[i]->SetLayer(Game::UnlockGunOverlay::PREVIEW_LAYER);
      for (Engine::Transform* c : all[i]->transform().Children()) all.push_back(&c->gameObject());
    }
    texture = Tavrel::HyperCasual::CameraSnapshot::CaptureCameraWithTransparency(
        camera, ICON_WIDTH, ICON_HEIGHT, Tavrel::HyperCasual::TextureFormat::ARGB32);
  }
  // Removed at once and not later, so this gun is gone before the next one is placed on the same
  // spot.
  world.DestroyImmediate(stage);
  return texture;
}

}  // namespace

const std::vector<std::shared_ptr<Engine::Sprite>>& GameUITemplate::GunIcons(Engine::World& world) {
  GunIconSet& set = Icons();
  if (!set.sprites.empty()) return set.sprites;
  // Filled before the check for a back end, so the list is never empty afterwards: cards can index
  // it by gun id, and later calls return it as it stands.
  set.sprites.assign(Game::Data::GUN_TYPE_COUNT, nullptr);
  // Without a drawing back end there is nothing to draw them with: the cards show the names.
  if (!world.GetSystem<Engine::RenderSystem>().Drawing()) return set.sprites;
  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES) {
    const auto id = static_cast<size_t>(gun);
    // Each gun gets a texture of its own, since its picture is later written into it.
    auto blank = std::make_shared<Engine::Texture>(ICON_WIDTH, ICON_HEIGHT);
    set.sprites[id] = Engine::Sprite::Create(std::string("GunIcon") + Game::Data::GunRowOf(gun).label, blank);
    set.pending[id] = true;
  }
  return set.sprites;
}

// Handles at most one gun per call. True means that one was attempted, not that it succeeded; with
// N guns pending it returns true N times and then false.
bool GameUITemplate::PrepareNextGunIcon() {
  GunIconSet& set = Icons();
  for (size_t id = 0; id < set.pending.size(); ++id) {
    // Before GunIcons has run, every flag is false, so the test stops there and the empty sprite
    // list is not indexed.
    if (!set.pending[id] || !set.sprites[id]) continue;
    // Cleared before drawing, so a gun that cannot be drawn is not tried again; it keeps its blank
    // picture and the caller's loop still ends.
    set.pending[id] = false;
    const std::shared_ptr<Engine::Texture> drawn =
        DrawGunIcon(Engine::World::Current(), static_cast<Game::Data::GunType>(id));
    const std::shared_ptr<Engine::Texture>& shown = set.sprites[id]->GetTexture();
    if (drawn && shown->SetPixels(drawn->Pixels())) shown->Apply();
    return true;
  }
  return false;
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

    // Filled in by the coin counter's builder and used further down as the target of the win
    // overlay's coins, so the counter has to be built first.
    RectTransform* coinIcon = nullptr;
    ui.levelProgressBar = &ProgressBarBuilder::Build(root);
    ui.coinUI = &CoinCounterBuilder::Build(root, coinIcon);

    GameObject& kills = UiParts::Fill(root, "KillTexts");
    auto& killScore = kills.AddComponent<Game::KillScoreController>();
    // The whole ring is created here, empty and inactive, so that showing a kill text needs no new
    // object.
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
    // A child of the caption, so it is switched on and off together with it.
    GameObject& confetti = world.CreateGameObject("Confetti", &caption.transform());
    ui.levelCompleteParticle = &confetti.AddComponent<Engine::ParticleSystem>();
    GameObject& failed = UiParts::Element(root, "LevelFailed", {1000, 200}, {0, CAPTION_Y});
    ui.levelFailedText = &failed.AddComponent<Engine::CanvasGroup>();
    UiParts::AddText(failed, "FAILED", 150, {1.0f, 0.36f, 0.30f, 1}).SetOutline(CAPTION_OUTLINE, 8);
    failed.SetActive(false);
    ui.playHint = &PlayHintBuilder::Build(root);

    ui.gunMenuButton = &GunMenuButtonBuilder::Build(root, icons);
    ui.gunSelectMenu = &GunSelectMenuBuilder::Build(root, icons);
    // After the menu, so that it shows over the menu's dimmed background, above the panel.
    GameObject& notice = UiParts::Element(root, "CannotUse", {1000, 150}, {0, Game::GameUI::NOTICE_START_Y});
    ui.cannotUseText = &UiParts::AddText(notice, "BUY THIS GUN TO PLAY WITH IT", 60, {1.0f, 0.42f, 0.35f, 1});
    ui.cannotUseText->SetOutline(CAPTION_OUTLINE, 5);
    notice.SetActive(false);
    auto& win = WinCoinOverlayBuilder::Build(root);
    win.coinTargetPos = coinIcon;
    ui.winCoinOverlay = &win;
    // Built after the other screens, so it draws over them.
    ui.unlockGunOverlay = &UnlockGunOverlayBuilder::Build(root);
    ui.levelCompleteText->gameObject().SetActive(false);
  });
}

}  // namespace Content

/*
 * Builds the overlay in two halves that meet in one RawImage. Under the root lie the flat parts:
 * the dimmed background, the covering button, the caption, the glows and the preview image. Beside
 * the root stands a small 3D stage with anchors for the gun model and a camera, whose CameraImage
 * links the camera to the RawImage. The component receives pointers to these parts and a list of
 * gun templates.
 */
#include "content/templates/screens/UnlockGunOverlayBuilder.h"

#include <algorithm>
#include <string>

#include "content/templates/GameUITemplate.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/UiParts.h"
#include "content/templates/UiPictures.h"
#include "content/templates/screens/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/TemplateRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/GunType.h"
#include "game/ui/UnlockGunOverlay.h"
#include "kit/ui/CameraImage.h"

namespace Content {

namespace {
using Engine::Color;
using Engine::GameObject;
using namespace ScreenLook;

// Paints the glow on the first call and returns the same shared sprite afterwards. Opacity falls
// from the centre to the rim and swings with the angle, the factor 12 giving twelve rays. Halfway
// out it is 0.5 * 1 = 0.5 on a ray's crest and 0.5 * 0.35 = 0.175 between rays.
std::shared_ptr<Engine::Sprite> Burst() {
  static const auto sprite = [] {
    constexpr int N = 128;
    return UiPictures::Painted("Burst", N, N, [](int x, int y) {
      // Adding 0.5 measures from pixel centres, so dx and dy are never 0 and Atan2 has a direction
      // at every pixel.
      const float dx = x + 0.5f - N / 2.0f, dy = y + 0.5f - N / 2.0f;
      const float r = Engine::Mathf::Hypot(dx, dy) / (N / 2.0f);
      const float ray = 0.5f + 0.5f * Engine::Mathf::Cos(Engine::Mathf::Atan2(dy, dx) * 12.0f);
      // In the corners r exceeds 1 and the product turns negative; the clamp makes them fully
      // transparent.
      return Color{1, 0.95f, 0.6f, std::clamp((1.0f - r) * (0.35f + 0.65f * ray), 0.0f, 1.0f)};
    });
  }();
  return sprite;
}
}  // namespace

Game::UnlockGunOverlay& UnlockGunOverlayBuilder::Build(GameObject& canvas) {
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
  // The preview lies over the background button, so it must let taps through to it.
  raw.SetRaycastTarget(false);
  overlay.gunPreviewImage = &raw;
  GameObject& hint = UiParts::Pinned(root, "Hint", {0.5f, 0}, {800, 60}, {0, SIDE + 200});
  UiParts::AddText(hint, "TAP TO CONTINUE", 44, {1, 1, 1, 0.85f});
  overlay.continueHint = &hint;

  // The gun's stage, far below every course: a camera that draws layer 5 only.
  GameObject& stage = world.CreateGameObject("GunPreviewStage", &o.transform());
  // The position is set after parenting and in world space, so the stage's height does not depend
  // on where the canvas stands.
  stage.transform().SetPosition({0, GameUITemplate::PREVIEW_Y, 0});
  // The overlay's model is made 90 times larger and floats 5 units under the anchor; the fixed
  // anchor's scale brings that to a few units, close enough to the camera to stay out of the fog.
  GameObject& fixed = world.CreateGameObject("FixedAnchor", &stage.transform());
  // A model scaled by 90 ends up 90 / 30 = 3 times its size, and an offset of 5 units becomes
  // about 0.17.
  fixed.transform().SetLocalScale({1.0f / 30, 1.0f / 30, 1.0f / 30});
  GameObject& animated = world.CreateGameObject("AnimatedAnchor", &fixed.transform());
  overlay.fixedAnchor = &fixed.transform();
  overlay.animatedAnchor = &animated.transform();
  GameObject& camObject = world.CreateGameObject("PreviewCamera", &stage.transform());
  camObject.transform().SetLocalPosition({26, 0, 0});  // from the side: the muzzle points across the view
  camObject.transform().SetEulerAngles({0, -90, 0});
  auto& camera = camObject.AddComponent<Engine::Camera>();
  // The gun model must be on this layer, or the camera will not draw it.
  camera.SetCullingMask(1u << Game::UnlockGunOverlay::PREVIEW_LAYER);
  camera.SetClearFlags(Engine::CameraClearFlags::SolidColor);
  // Clearing to alpha 0 leaves the picture transparent around the gun, for the glow behind it.
  camera.SetBackgroundColor({0, 0, 0, 0});
  camera.SetFieldOfView(40);
  auto& view = camObject.AddComponent<Tavrel::HyperCasual::CameraImage>();
  view.renderCamera = &camera;
  view.image = &raw;
  overlay.cameraImage = &view;
  // The list follows the order of GUN_TYPES, so an index into it is a position in that array.
  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES)
    overlay.gunModelPrefabs.push_back(Engine::TemplateRef(PlayerTemplate::PathOf(gun)));
  return overlay;
}

}  // namespace Content

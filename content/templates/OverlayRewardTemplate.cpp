/*
 * Registers the function that builds the reward overlay and fills in the Manager's pointers to its
 * parts. The flat parts are children of one canvas, created from back to front: backdrop, shine,
 * reward, texts, buttons and flash. A 3D item takes another path: it stands on a stage out in the
 * world, a camera of its own draws it, and a CameraImage links that camera to a raw image inside
 * the reward. Taps on the two buttons go back to the Manager, whose Format call closes the build
 * once its pointers are set.
 */
#include "content/templates/OverlayRewardTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/UiParts.h"
#include "content/templates/UiPictures.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/streams/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "kit/overlayreward/Manager.h"
#include "kit/ui/CameraImage.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Tavrel::HyperCasual::OverlayReward::Manager;

constexpr int UI_LAYER = 5;
const Engine::Vector3 ITEM_STAGE(0.0f, -1000.0f, 0.0f);
const Color GOLD(1.0f, 0.8f, 0.2f, 1.0f);
constexpr int DISC = 128;  // the pixels of the discs

// Twelve soft rays from the centre, fading outwards.
std::shared_ptr<Engine::Sprite> Rays() {
  static auto sprite = [] {
    constexpr int N = 256;
    return UiPictures::Painted("Rays", N, N, [](int x, int y) {
      // Maps pixel centres to -1 to 1 on both axes, with r the distance from the middle: column 0
      // gives u = -0.996.
      const float u = (x + 0.5f) / N * 2 - 1, v = (y + 0.5f) / N * 2 - 1;
      const float r = std::sqrt(u * u + v * v);
      // The absolute cosine of six times the angle peaks every 30 degrees, which makes twelve
      // rays. The sixth power narrows them: 7.5 degrees off a ray's axis the cosine is 0.707 and
      // the result 0.125.
      const float ray = Engine::Mathf::Pow(std::abs(Engine::Mathf::Cos(Engine::Mathf::Atan2(v, u) * 6)), 6.0f);
      // On a ray's axis the alpha is full out to r = 0.29, is 0.7 at r = 0.5 and reaches 0 at r =
      // 1. In the corners r exceeds 1 and the product turns negative, so the clamp is needed
      // there.
      return Color{1, 1, 1, std::clamp(ray * (1 - r) * 1.4f, 0.0f, 1.0f)};
    });
  }();
  return sprite;
}

// A child of `size` anchored at `anchor` of its parent, its centre `position` away from there.
GameObject& Anchored(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position) {
  return UiParts::Placed(parent, name, anchor, {0.5f, 0.5f}, size, position);
}

// The closed present: a red box under a lid, tied with a gold ribbon.
void BuildPresentBox(GameObject& box) {
  const Color red(0.86f, 0.16f, 0.2f, 1), darkRed(0.7f, 0.1f, 0.14f, 1);
  // The parts overlap on purpose and their order matters. The body spans y -220 to 60 and the lid
  // 50 to 150, so no gap shows between them; the ribbon and the bow come later to lie over both.
  UiParts::AddImage(UiParts::Element(box, "Body", {340, 280}, {0, -80}), red, false);
  UiParts::AddImage(UiParts::Element(box, "Lid", {390, 100}, {0, 100}), darkRed, false);
  UiParts::AddImage(UiParts::Element(box, "Ribbon Down", {70, 380}, {0, -30}), GOLD, false);
  UiParts::AddImage(UiParts::Element(box, "Ribbon Across", {390, 44}, {0, 100}), GOLD, false);
  UiParts::AddImage(UiParts::Element(box, "Bow Left", {110, 90}, {-60, 180}), GOLD, false, UiPictures::Disc(DISC));
  UiParts::AddImage(UiParts::Element(box, "Bow Right", {110, 90}, {60, 180}), GOLD, false, UiPictures::Disc(DISC));
}

}  // namespace

void OverlayRewardTemplate::Register() {
  Engine::Templates::Register(PATH, [](GameObject& root) {
    root.SetName("OverlayReward");
    Engine::World& world = root.world();
    auto& m = root.AddComponent<Manager>();

    GameObject& overlay = world.CreateGameObject("Overlay", &root.transform());
    overlay.SetLayer(UI_LAYER);
    overlay.AddComponent<Engine::Canvas>().SetSortingOrder(100);
    m._overlay = &overlay;

    // The game below takes no taps while the overlay shows.
    auto& background = UiParts::AddImage(UiParts::Fill(overlay, "Background"), Color(0.02f, 0.03f, 0.08f, 0.86f), true);
    m._background = &background;

    // Created before the reward, so that the rays lie behind it.
    m._shine = &UiParts::AddImage(UiParts::Element(overlay, "Shine", {1100, 1100}, {0, 120}), Color(1, 0.92f, 0.55f, 1),
                                  false, Rays());

    GameObject& reward = UiParts::Element(overlay, "Reward", {520, 520}, {0, 120});
    m._rewardRoot = &reward;
    // The item view comes first, under the box (the manager hides it while the box is closed).
    GameObject& view = UiParts::Element(reward, "Item View", {520, 520}, {0, 0});
    auto& raw = view.AddComponent<Engine::RawImage>();
    // The item's picture takes no taps itself; they fall to the backdrop, which does.
    raw.SetRaycastTarget(false);
    GameObject& presentBox = UiParts::Element(reward, "Present Box", {520, 520}, {0, 0});
    BuildPresentBox(presentBox);
    m._presentBox = &presentBox;
    // The opened glow and the coin share their centre with the present box. Nothing here picks
    // between them; the Manager gets a pointer to each.
    GameObject& opened = UiParts::Element(reward, "Opened", {520, 520}, {0, 0});
    UiParts::AddImage(UiParts::Element(opened, "Glow", {500, 500}, {0, 0}), Color(1, 1, 0.85f, 0.22f), false,
                      UiPictures::Disc(DISC));
    m._openedRoot = &opened;
    GameObject& coin = UiParts::Element(reward, "Coin", {300, 300}, {0, 0});
    UiParts::AddImage(coin, GOLD, false, UiPictures::Disc(DISC));
    UiParts::AddImage(UiParts::Element(coin, "Rim", {230, 230}, {0, 0}), Color(1, 0.9f, 0.45f, 1), false,
                      UiPictures::Disc(DISC));
    UiParts::AddText(UiParts::Element(coin, "Mark", {230, 230}, {0, 0}), "$", 170, Color(0.85f, 0.55f, 0.05f, 1));
    m._coinReward = &coin;

    // The item stage: the item root in front of a camera that draws only the UI layer into the
    // camera image's texture.
    GameObject& stage = world.CreateGameObject("Reward Item Stage", &root.transform());
    // Sets the world position, so the stage stands at this point wherever the root is when it is
    // built.
    stage.transform().SetPosition(ITEM_STAGE);
    GameObject& itemRoot = world.CreateGameObject("Item Root", &stage.transform());
    // The camera below draws layer 5 alone (mask 1 << 5 = 32), so an item placed here shows up
    // only if its renderers are on this layer too.
    itemRoot.SetLayer(UI_LAYER);
    m._itemRoot = &itemRoot;
    GameObject& cameraObject = world.CreateGameObject("Reward Camera", &stage.transform());
    // From 2.4 units away a 30 degree view covers 2 x 2.4 x tan(15 degrees), about 1.29 units, at
    // the item root. An item about one unit long fits with a small margin; a bigger one is cut
    // off.
    cameraObject.transform().SetLocalPosition({0, 0, -2.4f});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(30);
    camera.SetClearFlags(Engine::CameraClearFlags::SolidColor);
    // With zero alpha the texture stays transparent around the item and the shine shows through;
    // an opaque colour would draw a square.
    camera.SetBackgroundColor(Color(0, 0, 0, 0));
    camera.SetCullingMask(1u << UI_LAYER);
    camera.SetDepth(-10);
    auto& cameraImage = reward.AddComponent<Tavrel::HyperCasual::CameraImage>();
    cameraImage.renderCamera = &camera;
    cameraImage.image = &raw;
    m._cameraImage = &cameraImage;

    m._rewardImage = &UiParts::AddImage(UiParts::Element(overlay, "Reward Image", {400, 400}, {0, 120}),
                                        Engine::Colors::White, false);

    // Hung from the top edge: a centre 260 below it and a height of 200 put the header 160 to 360
    // units down, whatever the height of the screen.
    GameObject& headers = Anchored(overlay, "Headers", {0.5f, 1}, {1000, 200}, {0, -260});
    m._headersRoot = &headers.AddComponent<Engine::CanvasGroup>();
    // The shadow comes first to lie under the header, 6 units right and down. Both texts start
    // empty and both go into the Manager's list, as a caption has to be written to the two alike.
    auto& shadow = UiParts::AddText(UiParts::Element(headers, "Header Shadow", {1000, 200}, {6, -6}), "", 110,
                                    Color(0, 0, 0, 0.6f));
    auto& header = UiParts::AddText(UiParts::Element(headers, "Header", {1000, 200}, {0, 0}), "", 110, GOLD);
    m._headers = {&shadow, &header};

    m._coinNumber = &UiParts::AddText(UiParts::Element(overlay, "Coin Number", {800, 150}, {0, -300}), "", 120, GOLD);

    // Measured from the bottom edge, this button covers 235 to 425 and the decline button 55 to
    // 185, which leaves 50 units between them against mistaken taps.
    GameObject& claim = Anchored(overlay, "Claim", {0.5f, 0}, {640, 190}, {0, 330});
    auto& claimButton = UiParts::TextButton(claim, Color(0.2f, 0.75f, 0.32f, 1), "CLAIM", 90, Engine::Colors::White);
    // The lookup has to follow TextButton, which puts the image on the object.
    m._claimButton = claim.GetComponent<Engine::Image>();
    // The tap handlers keep this reference and test it at every tap, so a tap that comes after the
    // Manager is gone does nothing. AddTo ties each subscription to its button.
    Engine::Ref<Manager> manager(&m);
    claimButton.OnClickStream()
        .Subscribe([manager] {
          if (manager) manager->OnClickClaim();
        })
        .AddTo(claimButton);

    GameObject& decline = Anchored(overlay, "Decline", {0.5f, 0}, {520, 130}, {0, 120});
    auto& declineButton =
        UiParts::TextButton(decline, Color(1, 1, 1, 0.08f), "No thanks", 64, Color(0.85f, 0.87f, 0.92f, 1));
    m._declineButton = decline.GetComponent<Engine::Image>();
    declineButton.OnClickStream()
        .Subscribe([manager] {
          if (manager) manager->OnClickDecline();
        })
        .AddTo(declineButton);

    GameObject& getLabel = UiParts::Element(overlay, "Get Label", {700, 220}, {0, -120});
    UiParts::AddText(getLabel, "GET!", 180, Color(1, 0.95f, 0.4f, 1));
    m._getLabel = &Engine::RectTransform::Of(getLabel);

    // Created last to cover everything else, and not a tap target, so the buttons beneath it still
    // work.
    m._flash = &UiParts::AddImage(UiParts::Fill(overlay, "Flash"), Engine::Colors::White, false);
    // Has to stay last, after the pointers above are set.
    m.Format();
  });
}

}  // namespace Content

#include "content/templates/OverlayRewardTemplate.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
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

// A square picture of `size` pixels whose alpha is `alpha(x, y)` with x, y in [-1, 1].
template <class F>
std::shared_ptr<Engine::Sprite> Picture(const std::string& name, int size, F alpha) {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
      const float a = std::clamp(alpha(u, v), 0.0f, 1.0f);
      auto* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(a * 255 + 0.5f);
    }
  return Engine::Sprite::Create(name, Engine::Texture::FromPixels(size, size, pixels));
}

// A disc with a soft edge one pixel wide.
std::shared_ptr<Engine::Sprite> Disc() {
  static auto sprite = Picture("Disc", 128, [](float u, float v) { return (1 - std::sqrt(u * u + v * v)) * 64; });
  return sprite;
}

// Twelve soft rays from the centre, fading outwards.
std::shared_ptr<Engine::Sprite> Rays() {
  static auto sprite = Picture("Rays", 256, [](float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    const float ray = Engine::Mathf::Pow(std::abs(Engine::Mathf::Cos(Engine::Mathf::Atan2(v, u) * 6)), 6.0f);
    return ray * (1 - r) * 1.4f;
  });
  return sprite;
}

GameObject& Element(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                    Vector2 anchor = {0.5f, 0.5f}) {
  GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  auto& rect = Engine::RectTransform::Of(o);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return o;
}

GameObject& Stretch(GameObject& parent, const std::string& name) {
  GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  auto& rect = Engine::RectTransform::Of(o);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return o;
}

Engine::Image& Fill(GameObject& o, const Color& color, std::shared_ptr<Engine::Sprite> sprite = nullptr) {
  auto& image = o.AddComponent<Engine::Image>();
  image.SetColor(color);
  image.SetSprite(std::move(sprite));
  image.SetRaycastTarget(false);
  return image;
}

Engine::Text& Label(GameObject& o, const std::string& text, float size, const Color& color) {
  auto& t = o.AddComponent<Engine::Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetAlignment(Engine::TextAnchor::MiddleCenter);
  t.SetColor(color);
  t.SetRaycastTarget(false);
  return t;
}

// The closed present: a red box under a lid, tied with a gold ribbon.
void BuildPresentBox(GameObject& box) {
  const Color red(0.86f, 0.16f, 0.2f, 1), darkRed(0.7f, 0.1f, 0.14f, 1);
  Fill(Element(box, "Body", {340, 280}, {0, -80}), red);
  Fill(Element(box, "Lid", {390, 100}, {0, 100}), darkRed);
  Fill(Element(box, "Ribbon Down", {70, 380}, {0, -30}), GOLD);
  Fill(Element(box, "Ribbon Across", {390, 44}, {0, 100}), GOLD);
  Fill(Element(box, "Bow Left", {110, 90}, {-60, 180}), GOLD, Disc());
  Fill(Element(box, "Bow Right", {110, 90}, {60, 180}), GOLD, Disc());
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

    auto& background = Fill(Stretch(overlay, "Background"), Color(0.02f, 0.03f, 0.08f, 0.86f));
    background.SetRaycastTarget(true);  // the game below takes no taps while the overlay shows
    m._background = &background;

    m._shine = &Fill(Element(overlay, "Shine", {1100, 1100}, {0, 120}), Color(1, 0.92f, 0.55f, 1), Rays());

    GameObject& reward = Element(overlay, "Reward", {520, 520}, {0, 120});
    m._rewardRoot = &reward;
    // The item view comes first, under the box (the manager hides it while the box is closed).
    GameObject& view = Element(reward, "Item View", {520, 520}, {0, 0});
    auto& raw = view.AddComponent<Engine::RawImage>();
    raw.SetRaycastTarget(false);
    GameObject& presentBox = Element(reward, "Present Box", {520, 520}, {0, 0});
    BuildPresentBox(presentBox);
    m._presentBox = &presentBox;
    GameObject& opened = Element(reward, "Opened", {520, 520}, {0, 0});
    Fill(Element(opened, "Glow", {500, 500}, {0, 0}), Color(1, 1, 0.85f, 0.22f), Disc());
    m._openedRoot = &opened;
    GameObject& coin = Element(reward, "Coin", {300, 300}, {0, 0});
    Fill(coin, GOLD, Disc());
    Fill(Element(coin, "Rim", {230, 230}, {0, 0}), Color(1, 0.9f, 0.45f, 1), Disc());
    Label(Element(coin, "Mark", {230, 230}, {0, 0}), "$", 170, Color(0.85f, 0.55f, 0.05f, 1));
    m._coinReward = &coin;

    // The item stage: the item root in front of a camera that draws only the UI layer into the
    // camera image's texture.
    GameObject& stage = world.CreateGameObject("Reward Item Stage", &root.transform());
    stage.transform().SetPosition(ITEM_STAGE);
    GameObject& itemRoot = world.CreateGameObject("Item Root", &stage.transform());
    itemRoot.SetLayer(UI_LAYER);
    m._itemRoot = &itemRoot;
    GameObject& cameraObject = world.CreateGameObject("Reward Camera", &stage.transform());
    cameraObject.transform().SetLocalPosition({0, 0, -2.4f});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(30);
    camera.SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color(0, 0, 0, 0));
    camera.SetCullingMask(1u << UI_LAYER);
    camera.SetDepth(-10);
    auto& cameraImage = reward.AddComponent<Tavrel::HyperCasual::CameraImage>();
    cameraImage.renderCamera = &camera;
    cameraImage.image = &raw;
    m._cameraImage = &cameraImage;

    m._rewardImage = &Fill(Element(overlay, "Reward Image", {400, 400}, {0, 120}), Engine::Colors::White);

    GameObject& headers = Element(overlay, "Headers", {1000, 200}, {0, -260}, {0.5f, 1});
    m._headersRoot = &headers.AddComponent<Engine::CanvasGroup>();
    auto& shadow = Label(Element(headers, "Header Shadow", {1000, 200}, {6, -6}), "", 110, Color(0, 0, 0, 0.6f));
    auto& header = Label(Element(headers, "Header", {1000, 200}, {0, 0}), "", 110, GOLD);
    m._headers = {&shadow, &header};

    m._coinNumber = &Label(Element(overlay, "Coin Number", {800, 150}, {0, -300}), "", 120, GOLD);

    GameObject& claim = Element(overlay, "Claim", {640, 190}, {0, 330}, {0.5f, 0});
    auto& claimImage = Fill(claim, Color(0.2f, 0.75f, 0.32f, 1));
    claimImage.SetRaycastTarget(true);
    auto& claimButton = claim.AddComponent<Engine::Button>();
    claimButton.SetTargetGraphic(&claimImage);
    Label(Stretch(claim, "Label"), "CLAIM", 90, Engine::Colors::White);
    m._claimButton = &claimImage;
    Engine::Ref<Manager> manager(&m);
    claimButton.OnClickStream()
        .Subscribe([manager] {
          if (manager) manager->OnClickClaim();
        })
        .AddTo(claimButton);

    GameObject& decline = Element(overlay, "Decline", {520, 130}, {0, 120}, {0.5f, 0});
    auto& declineImage = Fill(decline, Color(1, 1, 1, 0.08f));
    declineImage.SetRaycastTarget(true);
    auto& declineButton = decline.AddComponent<Engine::Button>();
    declineButton.SetTargetGraphic(&declineImage);
    Label(Stretch(decline, "Label"), "No thanks", 64, Color(0.85f, 0.87f, 0.92f, 1));
    m._declineButton = &declineImage;
    declineButton.OnClickStream()
        .Subscribe([manager] {
          if (manager) manager->OnClickDecline();
        })
        .AddTo(declineButton);

    GameObject& getLabel = Element(overlay, "Get Label", {700, 220}, {0, -120});
    Label(getLabel, "GET!", 180, Color(1, 0.95f, 0.4f, 1));
    m._getLabel = &Engine::RectTransform::Of(getLabel);

    m._flash = &Fill(Stretch(overlay, "Flash"), Engine::Colors::White);
    m.Format();
  });
}

}  // namespace Content

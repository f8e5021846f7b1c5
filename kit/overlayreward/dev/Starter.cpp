/*
 * Builds a small button bar at start and binds each button to a method that plays one sample
 * presentation. Every such method follows the same order: prepare the overlay, fill in reward and
 * headers, then play, with a claim callback that lets the claim through at once. They share the
 * overlay found at start and do nothing when the scene has none.
 */
#include "kit/overlayreward/dev/Starter.h"

#if !VELMORANT_RELEASE
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tavrel::HyperCasual::OverlayReward::Dev {

namespace {
const Engine::Vector3 ITEM_ROTATION(10.0f, 45.0f, 0.0f);
const Engine::Vector3 ITEM_SCALE(0.5f);
}  // namespace

void Starter::Start() {
  manager = world().FindObjectOfType<Manager>();
  // Formatted before any button exists, so the first press meets an overlay that is already reset.
  if (manager) manager->Format();

  auto& canvasObject = world().CreateGameObject("Overlay Reward Starter", &transform());
  canvasObject.SetLayer(5);
  auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
  canvas.SetSortingOrder(200);
  canvas.SetDeveloperOnly(true);
  auto& bar = canvasObject.transform();
  AddButton(bar, 0, "Box => Coin", &Starter::PlayBoxCoin);
  AddButton(bar, 1, "Box => Item", &Starter::PlayBoxItem);
  AddButton(bar, 2, "Coin", &Starter::PlayCoin);
  AddButton(bar, 3, "Item", &Starter::PlayItem);
}

void Starter::AddButton(Engine::Transform& bar, int index, const std::string& label, void (Starter::*play)()) {
  auto& object = world().CreateGameObject(label, &bar);
  auto& rect = Engine::RectTransform::Of(object);
  // Both anchors lie on the top edge and span one quarter: index 1 runs from 0.25 to 0.5. The
  // width is that quarter less 8, which leaves 4 units free on each side, and the bar hangs 4
  // units below the edge.
  rect.SetAnchors({index * 0.25f, 1.0f}, {(index + 1) * 0.25f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetSizeDelta({-8.0f, BUTTON_HEIGHT});
  rect.SetAnchoredPosition({0.0f, -4.0f});
  auto& image = object.AddComponent<Engine::Image>();
  image.SetColor({0.15f, 0.18f, 0.26f, 0.92f});
  auto& button = object.AddComponent<Engine::Button>();
  button.SetTargetGraphic(&image);

  auto& textObject = world().CreateGameObject("Label", &object.transform());
  auto& textRect = Engine::RectTransform::Of(textObject);
  // Stretched anchors with a zero size delta make the label exactly as large as its button.
  textRect.SetAnchors({0, 0}, {1, 1});
  textRect.SetSizeDelta({0, 0});
  auto& text = textObject.AddComponent<Engine::Text>();
  text.SetText(label);
  text.SetFontSize(40);
  text.SetAlignment(Engine::TextAnchor::MiddleCenter);
  text.SetColor({1, 1, 1, 1});
  // The label covers the whole button, so it must not take pointer hits meant for the image
  // beneath.
  text.SetRaycastTarget(false);

  // The handler captures this component, so the subscription is tied to its lifetime.
  button.OnClickStream().Subscribe([this, play] { (this->*play)(); }).AddTo(*this);
}

// Matches on the object name, which AddButton sets to the label text.
Engine::Button* Starter::FindButton(const std::string& label) const {
  for (auto* button : gameObject().GetComponentsInChildren<Engine::Button>())
    if (button->gameObject().Name() == label) return button;
  return nullptr;
}

void Starter::PlayBoxCoin() {
  if (!manager) return;
  Manager* m = manager.Get();
  // Preparing resets the overlay, so it has to come before the header and the reward.
  m->PrepareByPresentBox();
  m->SetHeader("SURPRISE BOX");
  m->Play(
      [m] {
        // Here the reward is chosen only when the player claims, as after a draw. Header and coins
        // must be in place before Claim lets the presentation go on.
        m->SetClaimHeader("COIN GET");
        m->SetReward(100);
        m->Claim();
      },
      [] {}, [] {});
}

void Starter::PlayBoxItem() {
  if (!manager) return;
  Manager* m = manager.Get();
  m->PrepareByPresentBox();
  // Unlike the coin box, the item is placed before playing, so the claim callback has nothing left
  // to set.
  m->SetReward(sampleItem, Engine::Vector3(0.0f), ITEM_ROTATION, ITEM_SCALE);
  m->SetHeader("SURPRISE BOX");
  m->SetClaimHeader("AVATAR GET");
  m->Play([m] { m->Claim(); }, [] {}, [] {});
}

void Starter::PlayCoin() {
  if (!manager) return;
  Manager* m = manager.Get();
  // The upper bound is exclusive, so the highest amount is 1999.
  m->PrepareByOpenedCoin(Engine::Random::Range(10, 2000));
  m->SetHeader("COIN GET");
  m->Play([m] { m->Claim(); }, [] {}, [] {});
}

void Starter::PlayItem() {
  if (!manager) return;
  Manager* m = manager.Get();
  m->PrepareByOpenedItem();
  // The reward is visible from the start in this mode, so it must be set before Play.
  m->SetReward(sampleItem, Engine::Vector3(0.0f), ITEM_ROTATION, ITEM_SCALE);
  m->SetHeader("NEW AVATAR");
  m->SetClaimHeader("AVATAR GET");
  m->Play([m] { m->Claim(); }, [] {}, [] {});
}

}  // namespace Tavrel::HyperCasual::OverlayReward::Dev
#endif

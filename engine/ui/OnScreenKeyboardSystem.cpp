#include "engine/ui/OnScreenKeyboardSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
/// Reference pixels.
constexpr float FIELD_HEIGHT = 220;
constexpr float MULTILINE_FIELD_HEIGHT = 480;
/// Space around the text (the label's rectangle is this much smaller than the panel's).
constexpr Vector2 TEXT_MARGIN{48, 32};
/// A multi-line field grows with its text up to this share of the screen's height.
constexpr float MULTILINE_MAX_SHARE = 0.7f;
}  // namespace

OnScreenKeyboardSystem::OnScreenKeyboardSystem(World& world) : WorldSystem(world) {}

void OnScreenKeyboardSystem::BeginFrame() {
  if (auto k = OnScreenKeyboard::Current()) k->ProcessFrame();
}

void OnScreenKeyboardSystem::MakeField() {
  GameObject& root = world.CreateGameObject("OnScreenKeyboard");
  root.MarkDontDestroyOnLoad();
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetSortingOrder(Canvas::MAX_SORTING_ORDER);
  auto& panel = world.CreateGameObject("Panel", &root.transform()).AddComponent<Image>();
  panel.SetColor({0.08f, 0.08f, 0.12f, 1});
  panel.rectTransform().SetAnchors({0, 0}, {1, 0});
  panel.rectTransform().SetPivot({0.5f, 0});
  auto& label = world.CreateGameObject("Text", &panel.transform()).AddComponent<Text>();
  label.SetRaycastTarget(false);
  label.rectTransform().SetAnchors({0, 0}, {1, 1});
  label.rectTransform().SetSizeDelta({-TEXT_MARGIN.x, -TEXT_MARGIN.y});
  label.SetFontSize(44);
  label.SetAlignment(TextAnchor::LowerLeft);
  field = Ref<GameObject>(&root);
}

void OnScreenKeyboardSystem::ShowField(const OnScreenKeyboard* keyboard) {
  if (!keyboard) {
    if (GameObject* f = field.Get()) f->SetActive(false);
    return;
  }
  if (!field) MakeField();
  GameObject& root = *field;
  root.SetActive(true);
  auto* panel = root.transform().GetChild(0)->gameObject().GetComponent<Image>();
  auto* label = panel->transform().GetChild(0)->gameObject().GetComponent<Text>();
  const bool empty = keyboard->GetText().empty();
  label->SetText(empty ? keyboard->Placeholder() : keyboard->GetText() + "_");
  label->SetColor(empty ? Color(0.6f, 0.6f, 0.65f, 1) : Colors::White);
  float height = keyboard->Multiline() ? MULTILINE_FIELD_HEIGHT : FIELD_HEIGHT;
  if (keyboard->Multiline()) {
    // A long text (the console's help) gets the room it needs, so that none of it lies over
    // the scene above the band; past the limit the band keeps the last lines.
    const float limit = RectTransform::Of(root).Size().y * MULTILINE_MAX_SHARE;
    std::string shown = label->GetText();
    for (auto cut = shown.find('\n'); label->PreferredSize().y + TEXT_MARGIN.y > limit && cut != std::string::npos;
         cut = shown.find('\n')) {
      shown.erase(0, cut + 1);
      label->SetText(shown);
    }
    height = std::max(height, std::min(label->PreferredSize().y + TEXT_MARGIN.y, limit));
  }
  panel->rectTransform().SetSizeDelta({0, height});
}

}  // namespace Engine

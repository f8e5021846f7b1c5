#include "engine/ui/OnScreenKeyboardSystem.h"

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
  panel.SetColor({0.08f, 0.08f, 0.12f, 0.92f});
  panel.rectTransform().SetAnchors({0, 0}, {1, 0});
  panel.rectTransform().SetPivot({0.5f, 0});
  auto& label = world.CreateGameObject("Text", &panel.transform()).AddComponent<Text>();
  label.SetRaycastTarget(false);
  label.rectTransform().SetAnchors({0, 0}, {1, 1});
  label.rectTransform().SetSizeDelta({-48, -32});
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
  panel->rectTransform().SetSizeDelta({0, keyboard->Multiline() ? MULTILINE_FIELD_HEIGHT : FIELD_HEIGHT});
  auto* label = panel->transform().GetChild(0)->gameObject().GetComponent<Text>();
  const bool empty = keyboard->GetText().empty();
  label->SetText(empty ? keyboard->Placeholder() : keyboard->GetText() + "_");
  label->SetColor(empty ? Color(0.6f, 0.6f, 0.65f, 1) : Colors::White);
}

}  // namespace Engine

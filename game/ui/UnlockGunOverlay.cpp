/*
 * Plays the unlock celebration as two routines: ShowCo builds the scene step by step and CloseCo
 * takes it down. A tap and the automatic close both go through the background button's click
 * handler, which stops ShowCo and starts CloseCo. Reset returns the parts to their hidden state,
 * both at Awake and after each closing. The shown model is whatever hangs first under the animated
 * anchor, so nothing else should be parented there.
 */
#include "game/ui/UnlockGunOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/common/Extensions.h"
#include "kit/ui/CameraImage.h"

namespace Game {

namespace {
template <class T>
void SetShown(const Engine::Ref<T>& ref, bool shown) {
  if (T* c = ref.Get()) c->gameObject().SetActive(shown);
}

// Each object carries its own layer, so setting only the root would leave the model's child parts
// off the preview layer.
void SetLayerRecursively(Engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (Engine::Transform* child : object.transform().Children()) SetLayerRecursively(child->gameObject(), layer);
}

// The graphic's present alpha is the target, so a background set to 0.7 fades from 0 to 0.7 and
// keeps its intended strength.
Engine::Tween FadeIn(Engine::Graphic& graphic) {
  const float alpha = graphic.Alpha();
  return Engine::UiTweens::Fade(graphic, alpha, 0.15f).From(0.0f);
}
}  // namespace

void UnlockGunOverlay::Awake() {
  Reset();
  if (auto* r = root.Get()) r->SetActive(false);
  if (auto* b = backgroundButton.Get())
    b->OnClickStream()
        .Subscribe([this](const Engine::Unit&) {
          closed = true;
          // Stopped before closing begins, so the opening steps cannot go on while CloseCo takes
          // the overlay down.
          showing.Stop();
          StartRoutine(CloseCo());
        })
        .AddTo(*this);
}

void UnlockGunOverlay::Start() {
  if (auto* view = cameraImage.Get()) view->InitializeTexture();
}

bool UnlockGunOverlay::IsShowing() const {
  auto* r = root.Get();
  return r && r->ActiveSelf();
}

Engine::GameObject* UnlockGunOverlay::Model() const {
  auto* anchor = animatedAnchor.Get();
  return anchor && anchor->ChildCount() > 0 ? &anchor->GetChild(0)->gameObject() : nullptr;
}

Engine::GameObject* UnlockGunOverlay::MakeModel(const Engine::TemplateRef& prefab, Engine::Transform& parent) {
  Engine::World& world = parent.world();
  Engine::GameObject& holder = world.CreateGameObject("ModelHolder");
  holder.SetActive(false);
  Engine::GameObject* model = nullptr;
  if (Engine::GameObject* instance = prefab.Instantiate(&holder.transform())) {
    Engine::Transform* found = instance->transform().Find("Model");
    model = found ? &found->gameObject() : instance;
    // The model has to leave the holder before the holder is destroyed, or it would go with it.
    // Without a "Model" child the whole instance moves and only the empty holder is destroyed. If
    // instantiation fails, the result is null.
    model->transform().SetParent(&parent, false);
  }
  world.DestroyImmediate(holder);
  return model;
}

void UnlockGunOverlay::Reset() {
  SetShown(background, false);
  if (auto* o = label.Get()) o->SetActive(false);
  SetShown(effectA, false);
  SetShown(effectB, false);
  SetShown(gunPreviewImage, false);
  SetShown(cameraImage, false);
  if (auto* b = backgroundButton.Get()) b->SetInteractable(false);
  if (auto* h = continueHint.Get()) h->SetActive(false);
  // The glow's endless turn is registered under the rect transform as its target, so it is killed
  // through that.
  if (auto* e = effectB.Get()) Engine::Tweens::Kill(e->rectTransform());
  if (auto* e = effectA.Get()) Engine::Tweens::Kill(*e);
  if (auto* anchor = animatedAnchor.Get()) {
    // Ends the endless float and sway, which would otherwise outlive the model.
    Engine::Tweens::Kill(*anchor);
    Extensions::DestroyChildrenImmediate(*anchor);
  }
}

void UnlockGunOverlay::Show(int gunIndex, std::function<void()> callback) {
  onClose = std::move(callback);
  if (auto* r = root.Get()) r->SetActive(true);
  // The handle is kept so that a tap can stop the sequence partway.
  showing = StartRoutine(ShowCo(gunIndex));
}

Engine::Routine UnlockGunOverlay::ShowCo(int gunIndex) {
  closed = false;
  // 1.
  if (auto* bg = background.Get()) {
    bg->gameObject().SetActive(true);
    co_await FadeIn(*bg);
  }
  // 2.
  if (auto* o = label.Get()) o->SetActive(true);
  SetShown(effectA, true);
  SetShown(effectB, true);
  SetShown(gunPreviewImage, true);
  SetShown(cameraImage, true);
  // 3. The gun's model under the animated anchor, on the preview layer.
  Engine::Transform* anchor = animatedAnchor.Get();
  // An index outside the list skips only the model; the rest of the celebration still plays.
  if (anchor && gunIndex >= 0 && gunIndex < static_cast<int>(gunModelPrefabs.size())) {
    if (Engine::GameObject* model = MakeModel(gunModelPrefabs[static_cast<size_t>(gunIndex)], *anchor)) {
      Engine::Transform& t = model->transform();
      t.SetLocalPosition({0, 0, 0});
      // The tilt is on the model while the sway turns the anchor above it, so the sway never
      // overwrites the tilt.
      t.SetEulerAngles({0, 0, -25});
      t.SetLocalScale({90, 90, 90});
      SetLayerRecursively(*model, PREVIEW_LAYER);
    }
  }
  // 4. Pop in, float and sway.
  if (anchor) {
    // None of these tweens is awaited, so the pop, float and sway run together while the sequence
    // goes on.
    Engine::Tweens::Scale(*anchor, 1.0f, 0.3f).From(0.0f).SetEase(Engine::Ease::OutBack);
    // The float is centred on this height: with y at 40 the anchor moves between 35 and 45.
    const float y = anchor->LocalPosition().y;
    Engine::Tweens::LocalMoveY(*anchor, y + 5.0f, 1.5f)
        .From(y - 5.0f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
    Engine::Tweens::LocalRotate(*anchor, {0, 20, 0}, 2.0f)
        .From(Engine::Vector3{0, -20, 0})
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  }
  // 5. The glow turns.
  if (auto* e = effectB.Get())
    Engine::Tweens::LocalRotate(e->transform(), {0, 0, -360}, 12.0f, Engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetTarget(e->rectTransform());
  // 6.
  if (auto* e = effectA.Get()) FadeIn(*e);
  // Only this fade is awaited. Both effects start together and take 0.15 s, so one wait covers the
  // two.
  if (auto* e = effectB.Get()) co_await FadeIn(*e);
  // 7.
  if (auto* b = backgroundButton.Get()) b->SetInteractable(true);
  if (auto* h = continueHint.Get()) h->SetActive(true);
  co_await Engine::WaitSeconds{AUTO_CLOSE_SECONDS};
  // 8.
  if (!closed) {
    // The click handler calls Stop on this handle, so it is cleared first; otherwise the routine
    // would stop itself from inside its own call.
    showing = Engine::RoutineHandle{};
    if (auto* b = backgroundButton.Get()) b->Click();
  }
}

Engine::Routine UnlockGunOverlay::CloseCo() {
  if (auto* h = continueHint.Get()) h->SetActive(false);
  if (auto* anchor = animatedAnchor.Get()) {
    co_await Engine::Tweens::Scale(*anchor, 0.0f, 0.3f).SetEase(Engine::Ease::InBack);
  }
  // Runs after the shrink because it destroys the model that is shrinking.
  Reset();
  if (auto* r = root.Get()) r->SetActive(false);
  // The callback goes last, with the root already hidden and onClose empty, so it can call Show
  // for another gun without this routine undoing it.
  auto callback = std::move(onClose);
  onClose = nullptr;
  if (callback) callback();
}

}  // namespace Game

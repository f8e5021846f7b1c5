/*
 * Builds the on-screen hand as one object that carries a canvas, a ring image, a hand image and
 * the HandCursor component that is given pointers to them. The picture and its touch point are
 * settled first, because the hand image, the tip and the closing Apply call all depend on that
 * choice.
 */
#include "content/templates/HandCursorTemplate.h"

#include "content/templates/HandPicture.h"
#include "content/templates/RingPicture.h"
#include "content/templates/UiParts.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "kit/capture/HandCursor.h"

namespace Content {

namespace {
constexpr int UI_LAYER = 5;
}

Tavrel::Capture::HandCursor& HandCursorTemplate::Build(Engine::World& world,
                                                       const Tavrel::Capture::HandCursorSettings& settings) {
  Engine::GameObject& object = world.CreateGameObject(NAME);
  object.SetLayer(UI_LAYER);
  object.MarkDontDestroyOnLoad();
  auto& canvas = object.AddComponent<Engine::Canvas>();
  canvas.SetSortingOrder(Engine::Canvas::POINTER_SORTING_ORDER);

  std::shared_ptr<Engine::Sprite> picture = HandPicture::Sprite();
  // The tip is a fraction of the picture from its bottom left corner: 0.45 and 0.96 of the 128 by
  // 160 glove is pixel (57.6, 153.6). It changes together with the picture below, so a failed load
  // keeps the glove with its own fingertip.
  Engine::Vector2 tip = HandPicture::FINGERTIP;
  if (settings.picture != Tavrel::Capture::HandCursorSettings::DRAWN_HAND) {
    if (auto loaded = Engine::Resources::Load<Engine::Sprite>(settings.picture)) {
      picture = loaded;
      tip = {0.5f, 1.0f};
    } else {
      Engine::Log::Error(std::string(Tavrel::Capture::HandCursorSettings::RESOURCE) + ": the picture \"" +
                         settings.picture + "\" cannot be loaded; the hand cursor shows the drawn hand");
    }
  }

  Engine::GameObject& root = UiParts::Fill(object, "Root");
  Engine::GameObject& ring = UiParts::Pinned(root, "Ripple", {0, 0}, {100, 100}, {0, 0});
  Engine::RectTransform::Of(ring).SetPivot({0.5f, 0.5f});
  Engine::Image& ripple = UiParts::AddImage(ring, Engine::Colors::White, false);
  ripple.SetSprite(RingPicture::Sprite());
  Engine::GameObject& hand = UiParts::Pinned(root, "Hand", {0, 0}, {100, 100}, {0, 0});
  Engine::Image& handImage = UiParts::AddImage(hand, Engine::Colors::White, false);
  handImage.SetSprite(picture);

  auto& cursor = object.AddComponent<Tavrel::Capture::HandCursor>();
  cursor.canvas = &canvas;
  cursor.root = &root;
  cursor.hand = &handImage;
  cursor.ripple = &ripple;
  cursor.tip = tip;
  // Applied once the fields are filled, with the size of the picture in use, which after a failed
  // load is the glove's.
  cursor.Apply(settings, picture->Size());
  return cursor;
}

}  // namespace Content

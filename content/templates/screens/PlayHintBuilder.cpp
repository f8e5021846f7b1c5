/*
 * Builds two captions under one canvas-filling object and hands them to a PlayHint component
 * through its pointers: the tap group with its moving hand and ripple, and the rhythm text. The
 * builder only lays the parts out and sets the pointers.
 */
#include "content/templates/screens/PlayHintBuilder.h"

#include <string>

#include "content/templates/HandPicture.h"
#include "content/templates/RingPicture.h"
#include "content/templates/UiParts.h"
#include "content/templates/UiPictures.h"
#include "content/templates/screens/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PlayHint.h"

namespace Content {

Game::PlayHint& PlayHintBuilder::Build(Engine::GameObject& canvas) {
  using Engine::GameObject;
  using Engine::RectTransform;
  using Engine::Vector2;
  using namespace ScreenLook;
  GameObject& o = UiParts::Fill(canvas, "PlayHint");
  auto& hint = o.AddComponent<Game::PlayHint>();
  // The offset is 240 + 48 = 288 units up, so the group starts above the band a banner may cover.
  GameObject& tap = UiParts::Pinned(o, "TapHint", {0.5f, 0}, {700, 380}, {0, BANNER_BAND + SIDE});
  constexpr Vector2 HAND_SIZE{176, 220};
  constexpr float HAND_X = 40;
  // The ring spreads from the fingertip at its lowest, behind the hand.
  const Vector2 tip{HAND_X + (HandPicture::FINGERTIP.x - 0.5f) * HAND_SIZE.x,
                    HandPicture::FINGERTIP.y * HAND_SIZE.y - 24};
  GameObject& ring = UiParts::Pinned(tap, "Ripple", {0.5f, 0}, {150, 150}, tip);
  // With the pivot in the middle, the ring is centred on the tip and scales about it.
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

}  // namespace Content

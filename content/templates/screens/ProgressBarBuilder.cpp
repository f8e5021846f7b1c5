/*
 * Builds the level bar as a root with a slider track in the middle and a numbered disc at either
 * end, and gives the LevelProgressBar component the slider and the two number texts to drive.
 */
#include "content/templates/screens/ProgressBarBuilder.h"

#include <string>

#include "content/templates/UiParts.h"
#include "content/templates/UiPictures.h"
#include "content/templates/screens/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/LevelProgressBar.h"

namespace Content {

Game::LevelProgressBar& ProgressBarBuilder::Build(Engine::GameObject& canvas) {
  using Engine::GameObject;
  using Engine::RectTransform;
  using namespace ScreenLook;
  GameObject& root = UiParts::Pinned(canvas, "LevelProgressBar", {0.5f, 1}, {600, 110}, {0, -TOP});
  auto& bar = root.AddComponent<Game::LevelProgressBar>();
  // The track fills the gap between the discs exactly: 600 - 2 * 110 = 380.
  GameObject& track = UiParts::Element(root, "Bar", {380, 36}, {0, 0});
  UiParts::AddImage(track, {1, 1, 1, 0.35f}, false, UiPictures::Rounded());
  GameObject& fill = UiParts::Fill(track, "Fill");
  RectTransform& fillRect = RectTransform::Of(fill);
  // The pivot on the left edge keeps that end in place, so the fill grows to the right.
  fillRect.SetPivot({0, 0.5f});
  UiParts::AddImage(fill, GOLD, false, UiPictures::Rounded());
  auto& slider = track.AddComponent<Engine::Slider>();
  slider.SetFillRect(&fillRect);
  bar.bar = &slider;
  for (int i = 0; i < 2; ++i) {
    // The shift of 55 is half the disc's width, which puts each disc's outer edge on the root's
    // edge.
    GameObject& circle = UiParts::Placed(root, i == 0 ? "Current" : "Next", {i == 0 ? 0.0f : 1.0f, 0.5f}, {0.5f, 0.5f},
                                         {110, 110}, {i == 0 ? 55.0f : -55.0f, 0});
    UiParts::AddImage(circle, i == 0 ? GOLD : WHITE, false, UiPictures::Disc(DISC));
    // Index 0 is the current level and 1 the next; "1" and "2" are the starting texts.
    bar.levelTexts[static_cast<size_t>(i)] = &UiParts::Label(circle, "Number", std::to_string(i + 1), 52, INK);
  }
  return bar;
}

}  // namespace Content

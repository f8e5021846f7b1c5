#pragma once
// The template "Prefabs/OverlayReward": the kit's reward overlay on a canvas of its own above
// the game's (sorting order 100), laid out for a phone held upright: a dark backdrop, the
// header at the top, the reward in the middle on a turning shine (a red present box with a
// gold ribbon, a gold coin with its amount, or a 3D item drawn through a camera image), a
// large green claim button below and a plain "No thanks" under it, a "GET!" label and a white
// flash. The item stage (the item root and the camera that draws it) lies far below the
// course, on the UI layer, so the game's camera never sees it.
namespace Content {

class OverlayRewardTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/OverlayReward";
  static void Register();
};

}  // namespace Content

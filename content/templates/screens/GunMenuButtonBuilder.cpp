/*
 * Assembles the gun menu button inside a pinned holder and wires its parts into a GunMenuButton
 * component. The card image is the button's target, and the picture, caption and dot on it take no
 * taps, so the whole card acts as one button. The component gets the dot, the picture and the full
 * icon list.
 */
#include "content/templates/screens/GunMenuButtonBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "content/templates/UiParts.h"
#include "content/templates/UiPictures.h"
#include "content/templates/screens/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GunMenuButton.h"

namespace Content {

Game::GunMenuButton& GunMenuButtonBuilder::Build(Engine::GameObject& canvas,
                                                 const std::vector<std::shared_ptr<Engine::Sprite>>& icons) {
  using Engine::GameObject;
  using Engine::RectTransform;
  using namespace ScreenLook;
  // In the bottom right corner, over the sea below the road and above a banner: never over the
  // gun waiting for its first shot.
  GameObject& holder = UiParts::Pinned(canvas, "GunMenuButtonHolder", {1, 0}, {220, 220}, {-SIDE, BANNER_BAND + SIDE});
  GameObject& o = UiParts::Fill(holder, "GunMenuButton");
  auto& image = UiParts::AddImage(o, WHITE, false, UiPictures::Rounded());
  auto& button = UiParts::AddButton(o, image);
  // The button starts out not interactable, and Build does not enable it.
  button.SetInteractable(false);
  GameObject& pic = UiParts::Pinned(o, "Icon", {0.5f, 1}, {180, 130}, {0, -16});
  Engine::Image* picture = nullptr;
  // Only the first icon is shown here. With an empty list or a null first entry, a text stands in
  // and `picture` stays null, so gunImage is null too.
  if (!icons.empty() && icons[0])
    picture = &UiParts::AddImage(pic, WHITE, false, icons[0]);
  else
    UiParts::AddText(pic, "PISTOL", 36, INK);
  GameObject& caption = UiParts::Pinned(o, "Caption", {0.5f, 0}, {200, 64}, {0, 12});
  UiParts::AddText(caption, "GUNS", 50, INK);
  // The dot's centre is 10 in from the card's top left corner; being 76 wide, it hangs 28 over
  // each edge.
  GameObject& dot = UiParts::Placed(o, "NotificationDot", {0, 1}, {0.5f, 0.5f}, {76, 76}, {10, -10});
  auto& dotImage = UiParts::AddImage(dot, RED, false, UiPictures::Disc(DISC));
  UiParts::Label(dot, "Mark", "!", 54, WHITE);
  auto& component = o.AddComponent<Game::GunMenuButton>();
  component.notificationDot = &dotImage;
  component.gunImage = picture;
  component.gunIcons = icons;
  return component;
}

}  // namespace Content

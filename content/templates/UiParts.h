#pragma once
// The interface-builder kit of every template made of canvases: child elements placed on their
// parent (each takes its parent's layer), the images, texts and buttons on them, and the few
// compound parts the screens repeat. Sizes and positions are in reference pixels of the canvas.
//
// Element, Pinned, Placed and Fill make a child and return it; the Add* functions put a
// component on an object that exists; Label, TextButton and CoverButton make a whole part.
// The pictures the parts show are drawn by UiPictures.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Content::UiParts {

/// A child element of `size` at `position` from the parent's centre.
Engine::GameObject& Element(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                            Engine::Vector2 position);
/// A child element of `size` pinned at `anchor` of its parent (0..1 on each axis, also its
/// pivot), `position` away from that point.
Engine::GameObject& Pinned(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                           Engine::Vector2 size, Engine::Vector2 position);
/// A child element of `size` whose `pivot` (0..1 of itself) sits `position` away from `anchor`
/// of its parent (0..1 of the parent).
Engine::GameObject& Placed(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                           Engine::Vector2 pivot, Engine::Vector2 size, Engine::Vector2 position);
/// A child element that fills its parent.
Engine::GameObject& Fill(Engine::GameObject& parent, const std::string& name);

/// An image of `color` (tinting `sprite`, or plain without one) on `object`; it takes taps
/// when `raycastTarget`.
Engine::Image& AddImage(Engine::GameObject& object, const Engine::Color& color, bool raycastTarget,
                        std::shared_ptr<Engine::Sprite> sprite = nullptr);
/// A text on `object` that takes no taps.
Engine::Text& AddText(Engine::GameObject& object, const std::string& text, float size, const Engine::Color& color,
                      Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
/// A button on `object` that shows its states on `target`, which is made to take taps.
Engine::Button& AddButton(Engine::GameObject& object, Engine::Graphic& target);

/// A child `name` that fills `parent` with `text` in its middle.
Engine::Text& Label(Engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                    const Engine::Color& color);
/// Makes `object` a button of plain `color` with `text` in its middle (a child "Label").
Engine::Button& TextButton(Engine::GameObject& object, const Engine::Color& color, const std::string& text,
                           float textSize, const Engine::Color& textColor);
/// A child button that covers `parent` in `color` (clear by default) and keeps that colour when
/// pressed or disabled: a tap anywhere on the screen.
Engine::Button& CoverButton(Engine::GameObject& parent, const std::string& name,
                            const Engine::Color& color = {0, 0, 0, 0});

}  // namespace Content::UiParts

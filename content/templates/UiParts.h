#pragma once
// Small builders of interface elements shared by the templates made of canvases.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Content::UiParts {

/// A child element of `size` reference pixels at `position` from the parent's centre.
Engine::GameObject& Element(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                            Engine::Vector2 position);
/// A child element of `size` pinned at `anchor` of its parent (0..1 on each axis, also its
/// pivot), `position` away from that point.
Engine::GameObject& Pinned(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                           Engine::Vector2 size, Engine::Vector2 position);
/// A child element that fills its parent.
Engine::GameObject& Fill(Engine::GameObject& parent, const std::string& name);
Engine::Image& AddImage(Engine::GameObject& object, const Engine::Color& color, bool raycastTarget);
Engine::Text& AddText(Engine::GameObject& object, const std::string& text, float size, const Engine::Color& color);

}  // namespace Content::UiParts

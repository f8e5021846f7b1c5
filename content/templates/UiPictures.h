#pragma once
// The pictures of the interface kit, drawn by code: Painted draws any picture pixel by pixel;
// Disc and Rounded are the shapes the screens share, each drawn once per size and kept. White,
// so that the image that shows one tints it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace Content::UiPictures {

/// A picture `name` of `width` x `height` pixels; `colour(x, y)` gives each pixel's colour, x
/// and y counted from the bottom left.
std::shared_ptr<Engine::Sprite> Painted(const std::string& name, int width, int height,
                                        const std::function<Engine::Color(int x, int y)>& colour);
/// A disc filling a square of `pixels`, its edge one pixel wide and smooth ("Disc").
std::shared_ptr<Engine::Sprite> Disc(int pixels);
/// A rounded rectangle (cards, buttons, bars), 64 pixels with corners of 14 ("Rounded").
std::shared_ptr<Engine::Sprite> Rounded();

}  // namespace Content::UiPictures

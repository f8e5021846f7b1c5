#pragma once
// UiRasterizer: draws a UiDrawList into a picture on the CPU, the way the renderer's 2D pass
// draws it (textured triangles, colour multiplied, alpha blended over what is there). It
// serves headless captures and tests. Batches that sample a render texture have no pixels in
// memory and are left out.
#include "engine/render/Png.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class UiRasterizer {
 public:
  /// Draws `list` over `target` (rows top to bottom; screen y = 0 is the bottom row).
  static void Draw(const UiDrawList& list, PixelImage& target);
  /// A picture of `width` x `height` filled with `background`, with `list` drawn over it.
  static PixelImage Render(const UiDrawList& list, int width, int height, const Color& background);
};

}  // namespace Engine

/*
 * Draws batches in list order on the CPU: each index triple is a triangle, and each pixel centre
 * inside it takes the interpolated vertex colour times one nearest texel. The result is blended
 * over what earlier triangles left in the target, so the order of batches shows in the picture.
 * Screen y grows upward while picture rows run downward, so rows are flipped both when a memory
 * picture is read and when the target is written.
 */
#include "engine/ui/UiRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace Engine {

namespace {

Color Sample(const UiTextureRef& ref, Vector2 uv) {
  if (const Texture* t = ref.texture) {
    // Textures keep rows bottom to top, like their coordinates.
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(t->Width())), 0, t->Width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(t->Height())), 0, t->Height() - 1);
    return t->GetPixel(x, y);
  }
  const PixelImage* image = ref.image;
  // White is neutral in the product with the vertex colour, so a missing or empty picture yields
  // plain colour; returning here also spares the clamps below an upper bound of -1.
  if (!image || image->width == 0 || image->height == 0) return Colors::White;
  // Nearest texel; texture coordinates start at the bottom left, picture rows at the top.
  const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(image->width)), 0, image->width - 1);
  // With a height of 4, v = 0 gives 4, clamped to the bottom row 3, and v = 0.9 gives 0.4, which
  // is row 0.
  const int y = std::clamp(static_cast<int>((1.0f - uv.y) * static_cast<float>(image->height)), 0, image->height - 1);
  const std::uint8_t* p = &image->rgba[(static_cast<size_t>(y) * image->width + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Twice the signed area of triangle a, b, p: positive when p lies left of the line from a to b,
// with y upward.
float Edge(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiTextureRef& texture,
              PixelImage& target) {
  const float area = Edge(a.position, b.position, c.position);
  // A triangle squeezed to a line covers no pixels, and its area would be a divisor near zero
  // below.
  if (std::abs(area) < 1e-8f) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.position.x, b.position.x, c.position.x}))));
  const int x1 =
      std::min(target.width - 1, static_cast<int>(std::ceil(std::max({a.position.x, b.position.x, c.position.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.position.y, b.position.y, c.position.y}))));
  const int y1 =
      std::min(target.height - 1, static_cast<int>(std::ceil(std::max({a.position.y, b.position.y, c.position.y}))));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Dividing by the signed area makes the weights positive inside for either winding, so
      // mirrored quads are drawn too.
      const float w0 = Edge(b.position, c.position, p) / area;
      const float w1 = Edge(c.position, a.position, p) / area;
      const float w2 = Edge(a.position, b.position, p) / area;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      const Vector2 uv = a.uv * w0 + b.uv * w1 + c.uv * w2;
      const Color colour = (a.color * w0 + b.color * w1 + c.color * w2) * Sample(texture, uv);
      const float alpha = std::clamp(colour.a, 0.0f, 1.0f);
      if (alpha <= 0) continue;
      std::uint8_t* d = &target.rgba[(static_cast<size_t>(target.height - 1 - y) * target.width + x) * 4];
      for (int k = 0; k < 3; ++k) {
        const float src = std::clamp(colour[k], 0.0f, 1.0f) * 255.0f;
        d[k] = static_cast<std::uint8_t>(std::lround(src * alpha + static_cast<float>(d[k]) * (1.0f - alpha)));
      }
      // Alpha builds up as coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
      d[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f + static_cast<float>(d[3]) * (1.0f - alpha)));
    }
  }
}

}  // namespace

void UiRasterizer::Draw(const UiDrawList& list, PixelImage& target) {
  const auto& v = list.Vertices();
  const auto& idx = list.Indices();
  for (const UiBatch& batch : list.Batches()) {
    if (batch.texture.texture && batch.texture.texture->IsRenderTarget()) continue;
    // The i + 2 bound skips an incomplete last triple instead of reading past the batch.
    for (int i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3)
      Triangle(v[idx[static_cast<size_t>(i)]], v[idx[static_cast<size_t>(i) + 1]], v[idx[static_cast<size_t>(i) + 2]],
               batch.texture, target);
  }
}

PixelImage UiRasterizer::Render(const UiDrawList& list, int width, int height, const Color& background) {
  PixelImage out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<size_t>(width) * height * 4);
  // The background is written without blending, alpha included, so a transparent one stays
  // transparent where nothing is drawn.
  for (size_t i = 0; i < out.rgba.size(); i += 4)
    for (int k = 0; k < 4; ++k)
      out.rgba[i + static_cast<size_t>(k)] =
          static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(background[k]) * 255.0f));
  Draw(list, out);
  return out;
}

}  // namespace Engine

/*
 * Tests 2D overlays, callbacks that draw over the finished camera picture. The first two tests
 * register an overlay, step the world once so that it runs, then capture the screen and compare
 * single pixels. The last one runs without a screen on the null back end, where the order of the
 * calls and the quad counter are the evidence. Overlay coordinates, the scissor and the Pixel
 * helper all count y from the bottom.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/GlFixture.h"

using namespace Engine;

namespace {

// The image stores its top row first, so the row index is flipped: in a 4 x 3 image, x = 1 and y =
// 0 from the bottom is row 2, byte (2 * 4 + 1) * 4 = 36. Coordinates are not range-checked.
Color Pixel(const PixelImage& image, int x, int yFromBottom) {
  const size_t i = (static_cast<size_t>(image.height - 1 - yFromBottom) * static_cast<size_t>(image.width) +
                    static_cast<size_t>(x)) *
                   4;
  return Color(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]) / 255.0f;
}

// Writes four vertices, so `out` needs room for four. The order is bottom-left, top-left,
// top-right, bottom-right, and the index list of the batch test relies on it for its two
// triangles.
void Quad(Vertex2D out[4], float x0, float y0, float x1, float y1, const Color& color) {
  out[0] = {{x0, y0}, {0, 0}, color};
  out[1] = {{x0, y1}, {0, 1}, color};
  out[2] = {{x1, y1}, {1, 1}, color};
  out[3] = {{x1, y0}, {1, 0}, color};
}

class Overlay2D : public Test::GlTest {};

// A black screen camera, then an overlay: a textured quad over the left half (texture: red
// bottom row, green top row), a half-transparent white quad over the right half, and a blue
// quad over everything limited by a scissor to the top-right 8 x 8 pixels.
TEST_F(Overlay2D, QuadsTexturesBlendingAndScissorOnTopOfTheWorld) {
  ASSERT_TRUE(context->HasScreen());
  GameObject& cam = W().CreateGameObject("Camera");
  Camera& camera = cam.AddComponent<Camera>();
  camera.SetClearFlags(CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(Colors::Black);
  auto texture = Texture::FromPixels(1, 2, {255, 0, 0, 255, 0, 255, 0, 255});
  // Point filtering keeps each half of the quad a pure colour; linear filtering would mix red and
  // green around the middle.
  texture->SetFilter(FilterMode::Point);
  const int w = Screen::Width(), h = Screen::Height();
  // The lambda captures by reference and runs during the step, not here, so the texture and the
  // sizes must still be alive then.
  Render().AddOverlay(0, [&](IRenderBackend& backend) {
    backend.Begin2D(nullptr, w, h);
    Vertex2D v[8];
    Quad(v, 0, 0, w / 2.0f, static_cast<float>(h), Colors::White);
    backend.DrawQuads2D(texture.get(), v, 1);
    // The same vertices are overwritten after each draw, so a draw call must have finished with
    // them when it returns.
    Quad(v, w / 2.0f, 0, static_cast<float>(w), static_cast<float>(h), Color(1, 1, 1, 0.5f));
    // With a null texture the vertex colour alone decides the result.
    backend.DrawQuads2D(nullptr, v, 1);
    const RectInt clip{w - 8, h - 8, 8, 8};
    backend.SetScissor(&clip);
    Quad(v, 0, 0, static_cast<float>(w), static_cast<float>(h), Colors::Blue);
    backend.DrawQuads2D(nullptr, v, 1);
    backend.End2D();
  });
  world->Step();
  auto screen = Render().CaptureScreen();
  ASSERT_TRUE(screen);
  const Color bottomLeft = Pixel(*screen, 4, 4), topLeft = Pixel(*screen, 4, h - 4);
  const Color right = Pixel(*screen, w - 4, 4), corner = Pixel(*screen, w - 2, h - 2);
  EXPECT_GT(bottomLeft.r, 0.95f);
  EXPECT_LT(bottomLeft.g, 0.05f);
  EXPECT_GT(topLeft.g, 0.95f);
  EXPECT_NEAR(right.r, 0.5f, 0.02f);  // half white over black
  EXPECT_GT(corner.b, 0.95f);
  EXPECT_LT(corner.r, 0.05f);
  // Half white over black leaves blue at 0.5 here, while a blue quad leaking past the scissor
  // would give 1.
  EXPECT_LT(Pixel(*screen, w - 12, h - 12).b, 0.6f);  // outside the scissor
}

// One vertex array drawn in two batches with different textures and index ranges, as a draw
// list is: the left quad red through a red texture, the right one green through a green one.
TEST_F(Overlay2D, IndexedBatchesShareOneVertexArray) {
  GameObject& cam = W().CreateGameObject("Camera");
  Camera& camera = cam.AddComponent<Camera>();
  camera.SetClearFlags(CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(Colors::Black);
  auto red = Texture::FromPixels(1, 1, {255, 0, 0, 255});
  auto green = Texture::FromPixels(1, 1, {0, 255, 0, 255});
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  Vertex2D v[8];
  Quad(v, 0, 0, w / 2, h, Colors::White);
  Quad(v + 4, w / 2, 0, w, h, Colors::White);
  // Indices count from the start of the whole array, so the second batch uses 4 to 7 and needs no
  // base offset. Each quad is two triangles sharing the diagonal from its first to its third
  // vertex.
  const std::uint32_t indices[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  Render().AddOverlay(0, [&](IRenderBackend& backend) {
    backend.Begin2D(nullptr, Screen::Width(), Screen::Height());
    backend.DrawIndexed2D(red.get(), v, 8, indices, 6);
    backend.DrawIndexed2D(green.get(), v, 8, indices + 6, 6);
    backend.End2D();
  });
  world->Step();
  auto screen = Render().CaptureScreen();
  ASSERT_TRUE(screen);
  EXPECT_GT(Pixel(*screen, 4, 4).r, 0.95f);
  EXPECT_LT(Pixel(*screen, 4, 4).g, 0.05f);
  EXPECT_GT(Pixel(*screen, Screen::Width() - 4, 4).g, 0.95f);
  EXPECT_LT(Pixel(*screen, Screen::Width() - 4, 4).r, 0.05f);
  EXPECT_EQ(Render().Backend().Stats().quads2D, 2);
}

TEST(Overlay2DHeadless, OverlaysRunInOrderWithTheNullBackend) {
  ::Test::TestWorld world;
  RenderSystem& render = world->GetSystem<RenderSystem>();
  std::vector<int> calls;
  render.AddOverlay(5, [&](IRenderBackend&) { calls.push_back(5); });
  // Added second but with the lower order, so it must run first. The returned id is what
  // RemoveOverlay takes later.
  const int first = render.AddOverlay(-1, [&](IRenderBackend& backend) {
    calls.push_back(-1);
    Vertex2D v[4];
    backend.DrawQuads2D(nullptr, v, 1);
  });
  world.Step();
  EXPECT_EQ(calls, (std::vector<int>{-1, 5}));
  EXPECT_EQ(render.Backend().Stats().quads2D, 1);
  render.RemoveOverlay(first);
  // Cleared so that the second step is judged only by its own calls.
  calls.clear();
  world.Step();
  EXPECT_EQ(calls, (std::vector<int>{5}));
}

}  // namespace

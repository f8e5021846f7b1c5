#pragma once
// Plain records shared by the render system and its back ends: pixel rectangles, the
// description of one camera pass, one mesh draw, and the vertices of the 2D pass.
// Pixel coordinates have their origin at the bottom-left of the target and grow up and right.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class Mesh;
class Texture;
class RenderTexture;

struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// A rectangle in normalised (0..1) coordinates of a target, origin bottom-left.
struct FloatRect {
  float x = 0;
  float y = 0;
  float width = 1;
  float height = 1;
};

enum class ClearKind { Nothing, DepthOnly, SolidColor, SkyGradient };

/// One camera drawing into one target.
struct PassDesc {
  /// nullptr draws to the screen (the default framebuffer).
  const RenderTexture* target = nullptr;
  int targetWidth = 0;
  int targetHeight = 0;
  /// Pixels of the target the pass covers.
  RectInt viewport;
  ClearKind clear = ClearKind::SolidColor;
  Color clearColor = Colors::Black;
  /// Sky gradient: `skyTop` at the top of the viewport, `skyBottom` at its bottom.
  Color skyTop = Colors::White;
  Color skyBottom = Colors::White;
  /// World to clip space, OpenGL conventions (clip z in -w..w).
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 cameraPosition{0, 0, 0};
  /// Directional light: the direction its light travels (unit), colour x intensity.
  bool hasLight = false;
  Vector3 lightDirection{0, -1, 0};
  Color lightColor = Colors::White;
  Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
  /// Linear distance fog from the camera: none before `fogStart`, all `fogColor` at `fogEnd`.
  bool fog = false;
  Color fogColor = Colors::White;
  float fogStart = 0;
  float fogEnd = 100;
};

/// One mesh drawn with resolved material values.
struct DrawCall {
  const Mesh* mesh = nullptr;
  Matrix4 model{1.0f};
  /// Base colour (material "_Color" or its override), alpha included.
  Color color = Colors::White;
  /// Added after lighting ("_EmissionColor"), rgb only.
  Color emission = Colors::Black;
  /// nullptr draws untextured.
  const Texture* texture = nullptr;
  bool lit = true;
  bool blended = false;
  bool depthWrite = true;
  bool cullBack = true;
  bool fog = true;
};

/// A vertex of the 2D pass: position in the pass's pixel space, texture coordinate, colour
/// (multiplied with the texture).
struct Vertex2D {
  Vector2 position{0, 0};
  Vector2 uv{0, 0};
  Color color = Colors::White;
};

/// Draws counted by a back end since its last BeginFrame.
struct RenderStats {
  int passes = 0;
  int drawCalls = 0;
  std::int64_t triangles = 0;
  int quads2D = 0;
};

}  // namespace Engine

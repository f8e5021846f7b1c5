#pragma once
// Camera: a component that draws the renderers on the layers of its culling mask, looking
// along its object's forward (+z) with +y up, into a render texture or onto the screen.
// Cameras draw in ascending Depth() order each frame, in the Render phase (see
// RenderSystem.h). Pixel coordinates ("screen points") have their origin at the bottom-left
// of the camera's target, x to the right and y up, in pixels; "viewport points" are the same
// over the camera's own rectangle, normalised to 0..1. The z of a screen or viewport point is
// the distance in world units in front of the camera, along its forward axis.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

enum class CameraClearFlags {
  /// Two-colour vertical gradient (SkyTopColor at the top, SkyBottomColor at the bottom).
  SkyGradient,
  /// BackgroundColor.
  SolidColor,
  /// Keeps the colour, clears depth (a camera that draws on top of another).
  DepthOnly,
  /// Keeps colour and depth.
  Nothing,
};

class Camera final : public Component {
 public:
  static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
  static constexpr std::uint32_t EVERYTHING = 0xFFFFFFFFu;

  /// The enabled camera of the current world whose object is tagged "MainCamera" (the one with
  /// the lowest depth when several are), or nullptr.
  static Camera* Main();

  bool Orthographic() const { return orthographic; }
  void SetOrthographic(bool value) { orthographic = value; }
  /// Vertical field of view in degrees (perspective), 60 by default.
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  /// Half the height of the view in world units (orthographic), 5 by default.
  float OrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float value) { orthographicSize = value; }
  /// Clip planes in world units in front of the camera (0.3 and 1000 by default).
  float NearClipPlane() const { return nearClip; }
  void SetNearClipPlane(float value) { nearClip = value; }
  float FarClipPlane() const { return farClip; }
  void SetFarClipPlane(float value) { farClip = value; }

  CameraClearFlags ClearFlags() const { return clearFlags; }
  void SetClearFlags(CameraClearFlags value) { clearFlags = value; }
  Color BackgroundColor() const { return backgroundColor; }
  void SetBackgroundColor(const Color& value) { backgroundColor = value; }
  Color SkyTopColor() const { return skyTop; }
  void SetSkyTopColor(const Color& value) { skyTop = value; }
  Color SkyBottomColor() const { return skyBottom; }
  void SetSkyBottomColor(const Color& value) { skyBottom = value; }

  /// Bit n set: objects on layer n are drawn. Everything by default.
  std::uint32_t CullingMask() const { return cullingMask; }
  void SetCullingMask(std::uint32_t value) { cullingMask = value; }
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
  /// Lower draws first; a later camera draws on top.
  float Depth() const { return depth; }
  void SetDepth(float value);

  /// The render texture this camera draws into, or nullptr for the screen.
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> value) { targetTexture = std::move(value); }
  /// The part of the target drawn into, normalised, origin bottom-left ((0,0,1,1) by default).
  FloatRect ViewportRect() const { return viewportRect; }
  void SetViewportRect(const FloatRect& value) { viewportRect = value; }

  /// Size of the target in pixels (the render texture, or Screen::Width/Height).
  int TargetWidth() const;
  int TargetHeight() const;
  /// The viewport in target pixels.
  RectInt PixelRect() const;
  int PixelWidth() const { return PixelRect().width; }
  int PixelHeight() const { return PixelRect().height; }
  /// Width over height of the viewport.
  float Aspect() const;

  /// World to view matrix in OpenGL form (the camera looks down -z of view space).
  Matrix4 WorldToCameraMatrix() const;
  /// View to clip matrix in OpenGL form (clip z in -w..w).
  Matrix4 ProjectionMatrix() const;

  /// World point to pixels of the target (origin bottom-left) with z = distance in front.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// World point to 0..1 over the viewport, z = distance in front.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  /// A screen point (x, y in pixels, z = distance in front) back to the world.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  /// A ray from the near plane through the screen point (x, y in pixels; z ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen, 0)); }
  Ray ViewportPointToRay(const Vector3& viewport) const;

  /// Draws this camera now into its target (outside the frame's own camera passes), for
  /// snapshots. Does nothing without a drawing back end.
  void Render();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool orthographic = false;
  float fieldOfView = 60.0f;
  float orthographicSize = 5.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SkyGradient;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Color skyTop{0.35f, 0.62f, 0.95f, 1.0f};
  Color skyBottom{0.85f, 0.93f, 1.0f, 1.0f};
  std::uint32_t cullingMask = EVERYTHING;
  float depth = 0;
  std::shared_ptr<RenderTexture> targetTexture;
  FloatRect viewportRect;
};

}  // namespace Engine

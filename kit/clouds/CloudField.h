#pragma once
// CloudField: decorative low-polygon clouds in LAYER_COUNT layers behind the course, drifting
// slowly across the sky. Each layer is one mesh (CloudMesh) drawn by two renderers one layer
// width apart (the second carries the pattern on where the first ends); a copy out of the view
// is culled, so the whole sky costs LAYER_COUNT to twice that many draws. Each frame only the
// renderers' places change.
//
// A layer stands `distance` in front of the view (the camera's transform, `view`), level with it
// and facing it, and follows the view, less a `parallax` share of the view's motion: as the
// camera flies along the course a near layer slides back faster than a far one. On top the
// pattern drifts at the settings' speed times the layer's `drift`, on game time (slow motion
// slows it, a stopped clock stops it), and wraps every layer width, which covers the widest
// view. Nothing else moves them, so a run of one seed and one clock always shows the same sky.
//
// The clouds draw opaque and unlit, no fog: the settings' opacity (times the layer's `fade`,
// so far layers sink into the sky) mixes their colour with the sky behind them (SetSky), so
// overlapping puffs never double up and no blending pass is needed. The nearest layer stands
// far beyond the course, so the course is always drawn over them; the interface is drawn over
// everything of the world.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kit/clouds/CloudSettings.h"

namespace Engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Tavrel::Clouds {

class CloudField final : public Engine::Component {
 public:
  struct Layer {
    float distance;
    float parallax;
    float drift;
    float sizeScale;
    float fade;
  };
  static constexpr int LAYER_COUNT = 3;
  static constexpr std::array<Layer, LAYER_COUNT> LAYERS{{
      {170, 0.30f, 1.0f, 1.0f, 1.0f},
      {260, 0.20f, 0.7f, 1.35f, 0.85f},
      {380, 0.12f, 0.45f, 1.8f, 0.7f},
  }};
  /// A layer's pattern repeats every this many times its distance (wider than the view of a
  /// phone held either way).
  static constexpr float WIDTH_PER_DISTANCE = 2.4f;

  /// What the layers follow (the main camera's transform); without one they stand still.
  Engine::Ref<Engine::Transform> view;

  /// New settings: the layers are rebuilt when the shapes change, recoloured otherwise.
  void Apply(const CloudSettings& settings);
  const CloudSettings& Settings() const { return settings; }
  /// A tint over the settings' colour (a level's palette; white keeps it).
  void SetTint(const Engine::Color& tint);
  /// The colour of the sky behind the clouds, which their opacity lets through.
  void SetSky(const Engine::Color& sky);
  /// The colour a layer's lit side draws in (for tests and the panel).
  Engine::Color LayerColor(int layer) const;

  static float Width(int layer) { return LAYERS[static_cast<size_t>(layer)].distance * WIDTH_PER_DISTANCE; }
  /// How far layer `layer`'s pattern has slid, 0..Width(layer).
  float Scroll(int layer) const { return scroll[static_cast<size_t>(layer)]; }
  /// The renderer of a layer's first (0) or second (1) copy.
  Engine::MeshRenderer* LayerRenderer(int layer, int copy = 0) const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void Rebuild();
  void Recolor();
  void Place();
  CloudSettings settings;
  Engine::Color tint{1, 1, 1, 1};
  Engine::Color sky{0.86f, 0.93f, 1.0f, 1};
  double time = 0;
  bool started = false;
  float startHeight = 0;
  std::array<float, LAYER_COUNT> scroll{};
  std::array<Engine::Ref<Engine::MeshRenderer>, 2 * LAYER_COUNT> renderers;
  std::array<std::shared_ptr<Engine::Material>, LAYER_COUNT> materials;
};

}  // namespace Tavrel::Clouds

#pragma once
// Renderer: base of every component that draws (mesh renderers, sprites, particles, trails,
// shatter pieces). It holds a shared material and this renderer's own property overrides,
// and is drawn by every camera whose culling mask has its object's layer, while it is enabled
// and its object active. Subclasses say what they draw (CollectDraws) and where (WorldBounds);
// effects also get Simulate(dt) once per frame, before any camera draws (Render phase).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class Camera;
class Mesh;
class RenderSystem;

class Renderer : public Component {
 public:
  /// The material shared with other renderers (Material::Default() when none was set).
  const std::shared_ptr<Material>& SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> value) { material = std::move(value); }

  /// Copies this renderer's overrides into `out` (empty when it has none).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block; }
  /// Replaces this renderer's overrides; the material itself is untouched.
  void SetPropertyBlock(const MaterialPropertyBlock& value) {
    block = value;
    drawn.material = nullptr;
  }
  bool HasPropertyBlock() const { return !block.IsEmpty(); }
  /// A named colour as drawn: the override if set, else the material's.
  Color ResolvedColor(const std::string& property = Material::COLOR) const;

  /// Axis-aligned world-space box around what this renderer draws.
  virtual Bounds WorldBounds() const = 0;

  /// Drawn after others of its pass at the same distance when higher (added to the
  /// material's SortingOrder()).
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Renderer() = default;
  friend class RenderSystem;

  /// Appends the draws of this renderer as seen by `camera`.
  virtual void CollectDraws(const Camera& camera, std::vector<DrawCall>& out) = 0;
  /// Once per frame in the Render phase, before drawing, also headless, for renderers that
  /// asked for it with SetSimulated(true). `deltaTime` is the scaled frame delta.
  virtual void Simulate(float deltaTime) {}
  void SetSimulated(bool value) { simulated = value; }

  /// A draw of `mesh` through `model` with the material and overrides resolved.
  DrawCall MakeDraw(const Mesh* mesh, const Matrix4& model, const Texture* texture = nullptr) const;

 private:
  // The base and emission colours as drawn, resolved once for the material at its colours'
  // version and this renderer's overrides (SetPropertyBlock forgets them).
  struct DrawnColors {
    const Material* material = nullptr;
    std::uint64_t version = 0;
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
  };
  const DrawnColors& Drawn(const Material& m) const;

  std::shared_ptr<Material> material;
  MaterialPropertyBlock block;
  mutable DrawnColors drawn;
  int sortingOrder = 0;
  bool simulated = false;
  bool registered = false;
};

}  // namespace Engine

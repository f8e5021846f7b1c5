#pragma once
// Material: how a surface looks. Named colours ("_Color" is the base colour, multiplied by
// vertex colours and the texture; "_EmissionColor" is added after lighting) and floats, an
// optional main texture, lit (one directional light plus ambient) or unlit, opaque or
// alpha-blended, with or without fog. Renderers share materials through std::shared_ptr;
// to vary one renderer use its MaterialPropertyBlock rather than a copy.
//
// Opaque materials are drawn in the opaque pass while their final alpha is 1; a draw whose
// alpha went below 1 (a fade through "_Color" or an override) moves to the blended pass so the
// fade shows. Transparent materials are always blended and never write depth.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class RenderMode { Opaque, Transparent };
enum class ShadingMode { Lit, Unlit };
enum class CullMode { Back, Off };

class Material {
 public:
  static constexpr const char* COLOR = "_Color";
  static constexpr const char* EMISSION_COLOR = "_EmissionColor";

  explicit Material(std::string name = "Material", const Color& baseColor = Colors::White,
                    ShadingMode shading = ShadingMode::Lit, RenderMode mode = RenderMode::Opaque);
  /// A new material with every value of this one.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  /// A lit, opaque, white material shared by renderers that were given none.
  static const std::shared_ptr<Material>& Default();
  /// Unlit, alpha-blended, double-sided, no fog: sprites and particles.
  static const std::shared_ptr<Material>& DefaultSprite();

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  /// "_Color".
  Color BaseColor() const { return GetColor(COLOR); }
  void SetBaseColor(const Color& value) { SetColor(COLOR, value); }
  /// "_EmissionColor" (black by default).
  Color Emission() const { return GetColor(EMISSION_COLOR, Colors::Black); }
  void SetEmission(const Color& value) { SetColor(EMISSION_COLOR, value); }

  void SetColor(const std::string& property, const Color& value) {
    colors[property] = value;
    colorsVersion = NextVersion();
  }
  /// Renewed whenever a colour is set, unique among all materials: renderers keep their drawn
  /// colours while it stands (a copy shares its original's until either changes).
  std::uint64_t ColorsVersion() const { return colorsVersion; }
  /// The named colour, or `fallback` when the material has none.
  Color GetColor(const std::string& property, const Color& fallback = Colors::White) const;
  bool HasColor(const std::string& property) const { return colors.count(property) != 0; }
  void SetFloat(const std::string& property, float value) { floats[property] = value; }
  float GetFloat(const std::string& property, float fallback = 0.0f) const;

  RenderMode Mode() const { return mode; }
  void SetMode(RenderMode value) { mode = value; }
  ShadingMode Shading() const { return shading; }
  void SetShading(ShadingMode value) { shading = value; }
  CullMode Cull() const { return cull; }
  void SetCull(CullMode value) { cull = value; }
  /// Distance fog applies (true by default).
  bool ReceivesFog() const { return fog; }
  void SetReceivesFog(bool value) { fog = value; }
  /// Multiplied with the base colour; nullptr draws untextured.
  const std::shared_ptr<Texture>& MainTexture() const { return mainTexture; }
  void SetMainTexture(std::shared_ptr<Texture> value) { mainTexture = std::move(value); }
  /// Order among blended draws at the same distance, and a way to force one on top: higher
  /// draws later (0 by default).
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }

 private:
  std::string name;
  static std::uint64_t NextVersion();

  std::map<std::string, Color> colors;
  std::uint64_t colorsVersion = NextVersion();
  std::map<std::string, float> floats;
  std::shared_ptr<Texture> mainTexture;
  RenderMode mode;
  ShadingMode shading;
  CullMode cull = CullMode::Back;
  bool fog = true;
  int sortingOrder = 0;
};

}  // namespace Engine

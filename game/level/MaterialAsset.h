#pragma once
// MaterialAsset: a material described by a JSON asset ({"color": [r, g, b, a]}, optionally
// "unlit": true), such as the grey road material "Materials/RoadGray". One shared material per
// path while someone holds it.
#include <memory>
#include <string>

namespace Engine {
class Material;
}

namespace Game {

class MaterialAsset {
 public:
  /// The material at `path`; nullptr (logged) when the asset is missing or not a material.
  static std::shared_ptr<Engine::Material> Load(const std::string& path);
};

}  // namespace Game

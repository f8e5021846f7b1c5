#pragma once
// The values of the tunable properties of ABTestGroup when no test group option sets them.
namespace Game::Data {

struct AbTestDefault {
  static constexpr const char* LevelBundle = "013-012LessEnemy";
  static constexpr int GunParameterPattern = 1;
  static constexpr float GunBackMovePower = 0.1f;
  static constexpr const char* ZoomRange = "0,-5";
  static constexpr float Bounce = 0.2f;
  static constexpr float CameraSmoothTime = 0;
  static constexpr const char* GunUnlockLevels = "5-10-20";
  static constexpr float CameraZoomSpeed = 2;
};

}  // namespace Game::Data

#pragma once
// DevConst: the developer preference keys. The game's runtime reads none of them; they are
// names kept for developer switches.
#if !VELMORANT_RELEASE
namespace Game::Editor {

struct DevConst {
  static constexpr const char* EnableDummyAdPref = "Velmorant_EnableDummyAd";
  static constexpr const char* EnableDebugCommandPref = "Velmorant_EnableDebugCommand";
  static constexpr const char* EnableCoinEffectPref = "Velmorant_EnableCoinEffectPref";
  static constexpr const char* ShowHitAreaPref = "Velmorant_ShowHitArea";
  static constexpr const char* HitAreaSizePref = "Velmorant_HitAreaSize";
};

}  // namespace Game::Editor
#endif

#pragma once
// CloudPanel: the developer panel that tunes the clouds (Tavrel::Clouds::CloudField) while the
// game runs: a slider per setting (ROWS: count, smallest and largest size, speed, the height
// band's bottom and top, the colour's red, green and blue, opacity), each showing its value;
// a drag applies at once. SAVE writes the values to the resource setting "Settings/Clouds"
// (assets/Settings/Clouds.json, which every build reads at start) and says where or why not;
// CLOSE hides the panel. Hidden when created; the "clouds" command opens it. It covers the
// lower part of the screen only, so the sky stays in view while tuning. The component sits
// outside `root`, so hiding the panel does not stop it.
// Development builds only.
#if !VELMORANT_RELEASE
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/clouds/CloudSettings.h"

namespace Engine {
class Button;
class Slider;
class Text;
}  // namespace Engine

namespace Tavrel::Clouds {
class CloudField;
}

namespace Game::Dev {

class CloudPanel final : public Engine::Component {
 public:
  static constexpr const char* TITLE = "Cloud tuning";
  struct Row {
    const char* label;
    float min;
    float max;
    /// Whole numbers only.
    bool whole;
  };
  static constexpr int ROW_COUNT = 10;
  static constexpr std::array<Row, ROW_COUNT> ROWS{{
      {"Count", 0, 20, true},
      {"Size min", 4, 80, false},
      {"Size max", 4, 80, false},
      {"Speed", 0, 8, false},
      {"Height min", -2, 25, false},
      {"Height max", -2, 25, false},
      {"Red", 0, 1, false},
      {"Green", 0, 1, false},
      {"Blue", 0, 1, false},
      {"Opacity", 0, 1, false},
  }};

  // Scene data.
  Engine::Ref<Engine::GameObject> root;
  std::array<Engine::Ref<Engine::Slider>, ROW_COUNT> sliders;
  std::array<Engine::Ref<Engine::Text>, ROW_COUNT> values;
  Engine::Ref<Engine::Button> saveButton;
  Engine::Ref<Engine::Button> closeButton;
  Engine::Ref<Engine::Text> status;

  /// Opens the panel on the scene's clouds; false (and nothing shown) when there are none.
  bool Open();
  void Close();
  bool IsOpen() const;
  /// Sets row `row` to `value` (clamped to its range, rounded for whole numbers), as a drag
  /// would, and applies it to the clouds.
  void Set(int row, float value);
  /// The value of row `row` in the current settings.
  float Get(int row) const;
  /// Writes the settings; the status line says where, or why not.
  bool Save();

  void Awake() override;

 private:
  void Show();
  Engine::Ref<Tavrel::Clouds::CloudField> clouds;
  Tavrel::Clouds::CloudSettings settings;
};

}  // namespace Game::Dev
#endif

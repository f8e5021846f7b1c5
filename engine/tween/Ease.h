#pragma once
// Eases: the curve a tween follows from its start (0) to its end (1). Every ease maps 0 to
// exactly 0 and 1 to exactly 1; Back overshoots in between and Bounce rebounds.
// The default of every tween is OutQuad (shake and punch run linear in time).
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InCirc,
  OutCirc,
  InOutCirc,
  InBounce,
  OutBounce,
  InOutBounce,
};

class Eases {
 public:
  static constexpr Ease DEFAULT = Ease::OutQuad;

  /// The eased fraction at time fraction `t` (clamped to [0, 1]).
  static float Evaluate(Ease ease, float t);
  /// The name of an ease: "Linear", "InSine", ..., "InOutBounce".
  static const char* Name(Ease ease);
  /// An ease by its name, ignoring case ("OutQuad", "outquad"); nothing for an unknown name.
  static std::optional<Ease> Parse(std::string_view name);
};

}  // namespace Engine

/*
 * Maps a time fraction to an eased fraction with one formula per ease, and translates between
 * eases and their names. Evaluate settles both ends before it picks a curve, so the formulas only
 * have to hold between 0 and 1. Name and Parse both walk the NAMES table, and no state is kept
 * between calls.
 */
#include "engine/tween/Ease.h"
#include "engine/core/Math.h"

#include <cctype>
#include <cmath>

namespace Engine {

namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float BACK = 1.70158f;  // overshoot of the back eases (about 10 %)
constexpr float BACK_IN_OUT = BACK * 1.525f;

// Four parabolas of equal width factor `n`, each shifted to its own low point (0, 0.75, 0.9375,
// 0.984375). They meet at 1: at t = 1/d the first gives 7.5625 / 2.75² = 1, and the second starts
// there with 7.5625 * (0.5/2.75)² + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

struct NamedEase {
  Ease ease;
  const char* name;
};

// A new ease needs a row here as well as a case in Evaluate; without the row, Name answers
// "Linear" for it and Parse can't find it.
constexpr NamedEase NAMES[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},     {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},     {Ease::InQuad, "InQuad"},     {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},   {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},   {Ease::InBack, "InBack"},     {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InCirc, "InCirc"},     {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},     {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

float Eases::Evaluate(Ease ease, float t) {
  // The early returns make both ends exact, where float rounding in the formulas might miss them,
  // and keep t above 1 away from the square roots of the Circ eases, which would give NaN.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - Mathf::Cos(t * PI / 2.0f);
    case Ease::OutSine: return Mathf::Sin(t * PI / 2.0f);
    case Ease::InOutSine: return -(Mathf::Cos(PI * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - Mathf::Pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - Mathf::Pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - Mathf::Pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    // Dips below 0 first: t = 0.5 gives 2.70158 * 0.125 - 1.70158 * 0.25 = about -0.088, so
    // callers must accept fractions outside [0, 1].
    case Ease::InBack: return (BACK + 1.0f) * t * t * t - BACK * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
    }
    case Ease::InOutBack: {
      // Each half is scaled to half the range, which would halve the overshoot too; the larger
      // constant brings it back to about 10 %.
      const float c = BACK_IN_OUT;
      return t < 0.5f ? (Mathf::Pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                      : (Mathf::Pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
    }
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - Mathf::Pow(2.0f * t, 2.0f))) / 2.0f
                      : (std::sqrt(1.0f - Mathf::Pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // Each half is a bounce at double speed and half height: t = 0.25 gives (1 - OutBounce(0.5))
      // / 2 = (1 - 0.765625) / 2 = about 0.117.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;
}

const char* Eases::Name(Ease ease) {
  for (const auto& n : NAMES)
    if (n.ease == ease) return n.name;
  return "Linear";
}

std::optional<Ease> Eases::Parse(std::string_view name) {
  for (const auto& n : NAMES) {
    const std::string_view candidate(n.name);
    // Equal lengths rule out prefix matches and keep the index below inside both strings.
    if (candidate.size() != name.size()) continue;
    bool same = true;
    // std::tolower is undefined for negative values, which a plain char may hold, hence the casts.
    for (size_t i = 0; i < name.size() && same; ++i)
      same =
          std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(candidate[i]));
    if (same) return n.ease;
  }
  return std::nullopt;
}

}  // namespace Engine

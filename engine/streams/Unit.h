#pragma once
// Unit: the value of a stream whose events carry no content (a tap happened, a frame passed).
namespace Engine {

struct Unit {
  friend constexpr bool operator==(Unit, Unit) { return true; }
};

/// The one value of Unit.
inline constexpr Unit UNIT{};

}  // namespace Engine

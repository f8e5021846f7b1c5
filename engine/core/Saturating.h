#pragma once
// Saturating arithmetic on 32-bit integers: a result beyond the range of int stays at its end
// instead of wrapping. For the player's numbers (coins, level numbers), where a wrapped sum
// would turn a fortune into a debt.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Engine::Saturating {

inline constexpr int MIN = std::numeric_limits<int>::min();
inline constexpr int MAX = std::numeric_limits<int>::max();

/// `value` clamped into the range of int.
constexpr int Narrow(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, MIN, MAX)); }
constexpr int Add(int a, int b) { return Narrow(static_cast<std::int64_t>(a) + b); }
constexpr int Subtract(int a, int b) { return Narrow(static_cast<std::int64_t>(a) - b); }
constexpr int Multiply(int a, int b) { return Narrow(static_cast<std::int64_t>(a) * b); }

}  // namespace Engine::Saturating

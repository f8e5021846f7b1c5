#pragma once
// The bits of a float or a double as an unsigned integer of the same width, and back, without
// breaking the aliasing rules (the standard library's bit_cast is missing from the web toolchain).
#include <cstdint>
#include <cstring>

namespace Engine::FloatBits {

inline std::uint32_t Of(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}
inline std::uint64_t Of(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}
inline float ToFloat(std::uint32_t u) {
  float x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}
inline double ToDouble(std::uint64_t u) {
  double x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

}  // namespace Engine::FloatBits

// Compares the engine's elementary functions (engine/core/Elementary.h) with the C library's
// double functions rounded to float: every one of the 2^32 floats for the functions of one
// argument, a few million pairs for those of two. Prints, for each function, the largest error in
// ulps of the result against the double result (before rounding), the input where it occurs and
// how many results differ from the rounded double result. Takes minutes; not part of the tests.
//
//   check_maths [--threads N] [--only NAME] [--pairs N]
//   check_maths --table     the rows of the fixed table of tests/engine/core/ElementaryTest.cpp
//   check_maths --hash S [--pairs N]  a hash of the results for every S-th float (and N pairs),
//                           to compare with the same program built for the web and run in Node
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Elementary.h"
#include "engine/core/FloatBits.h"
#include "engine/core/Math.h"

namespace {

// The size of one ulp at the float nearest to v.
double Ulp(double v) {
  const float f = static_cast<float>(std::fabs(v));
  if (!(f < 3.4028235e38f)) return std::ldexp(1.0, 104);
  int e;
  std::frexp(static_cast<double>(f), &e);
  return std::ldexp(1.0, std::max(e - 24, -149));
}

struct Result {
  double maxUlps = 0;
  uint32_t worst = 0;
  uint64_t differing = 0;
  uint64_t firstDiffering = ~0ull;
};

// How far `ours` is from `exact`, in ulps; both NaN: 0; one NaN or a different infinity: huge.
double ErrorUlps(float ours, double exact) {
  if (std::isnan(exact) || std::isnan(ours)) return std::isnan(exact) && std::isnan(ours) ? 0 : 1e9;
  const float rounded = static_cast<float>(exact);
  if (std::isinf(rounded) || std::isinf(ours)) return ours == rounded ? 0 : 1e9;
  return std::fabs(static_cast<double>(ours) - exact) / Ulp(exact);
}

bool SameResult(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || Engine::FloatBits::Of(a) == Engine::FloatBits::Of(b);
}

struct Unary {
  const char* name;
  float (*ours)(float);
  double (*reference)(double);
};

const Unary UNARY[] = {
    {"sin", Engine::Mathf::Sin, [](double x) { return std::sin(x); }},
    {"cos", Engine::Mathf::Cos, [](double x) { return std::cos(x); }},
    {"tan", Engine::Mathf::Tan, [](double x) { return std::tan(x); }},
    {"asin", Engine::Mathf::Asin, [](double x) { return std::asin(x); }},
    {"acos", Engine::Mathf::Acos, [](double x) { return std::acos(x); }},
    {"atan", Engine::Mathf::Atan, [](double x) { return std::atan(x); }},
    {"exp", Engine::Mathf::Exp, [](double x) { return std::exp(x); }},
    {"log", Engine::Mathf::Log, [](double x) { return std::log(x); }},
    {"log10", Engine::Mathf::Log10, [](double x) { return std::log10(x); }},
    {"cbrt", Engine::Mathf::Cbrt, [](double x) { return std::cbrt(x); }},
};

struct Binary {
  const char* name;
  float (*ours)(float, float);
  double (*reference)(double, double);
};

const Binary BINARY[] = {
    {"pow", Engine::Mathf::Pow, [](double x, double y) { return std::pow(x, y); }},
    {"atan2", Engine::Mathf::Atan2, [](double y, double x) { return std::atan2(y, x); }},
    {"fmod", Engine::Mathf::Fmod, [](double x, double y) { return std::fmod(x, y); }},
    {"hypot", Engine::Mathf::Hypot, [](double x, double y) { return std::hypot(x, y); }},
};

void Merge(Result& into, const Result& part) {
  if (part.maxUlps > into.maxUlps) {
    into.maxUlps = part.maxUlps;
    into.worst = part.worst;
  }
  into.differing += part.differing;
}

Result CheckUnary(const Unary& f, int threads) {
  std::vector<Result> parts(static_cast<size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      Result& r = parts[static_cast<size_t>(t)];
      for (uint64_t i = static_cast<uint64_t>(t); i < (1ull << 32); i += static_cast<uint64_t>(threads)) {
        const float x = Engine::FloatBits::ToFloat(static_cast<uint32_t>(i));
        const float ours = f.ours(x);
        const double exact = f.reference(static_cast<double>(x));
        const double e = ErrorUlps(ours, exact);
        if (e > r.maxUlps) {
          r.maxUlps = e;
          r.worst = static_cast<uint32_t>(i);
        }
        if (!SameResult(ours, static_cast<float>(exact))) ++r.differing;
      }
    });
  }
  for (auto& w : workers) w.join();
  Result all;
  for (const auto& p : parts) Merge(all, p);
  return all;
}

// A deterministic stream of pairs: random bit patterns, and ordinary magnitudes (exponents
// near 0) where the functions are used most.
uint64_t Next(uint64_t& s) {
  s ^= s << 13;
  s ^= s >> 7;
  s ^= s << 17;
  return s;
}
float Ordinary(uint64_t bits) {
  const uint32_t exponent = 127 - 20 + static_cast<uint32_t>((bits >> 23) % 40);
  return Engine::FloatBits::ToFloat(static_cast<uint32_t>((bits & 0x807fffffu) | (exponent << 23)));
}

void CheckBinary(const Binary& f, uint64_t pairs) {
  Result r;
  uint32_t worstY = 0;
  uint64_t s = 0x9e3779b97f4a7c15ull;
  for (uint64_t i = 0; i < pairs; ++i) {
    const uint64_t a = Next(s), b = Next(s);
    const bool ordinary = i % 2 == 0;
    const float x = ordinary ? Ordinary(a) : Engine::FloatBits::ToFloat(static_cast<uint32_t>(a));
    const float y = ordinary ? Ordinary(b) : Engine::FloatBits::ToFloat(static_cast<uint32_t>(b));
    const float ours = f.ours(x, y);
    const double exact = f.reference(static_cast<double>(x), static_cast<double>(y));
    const double e = ErrorUlps(ours, exact);
    if (e > r.maxUlps) {
      r.maxUlps = e;
      r.worst = Engine::FloatBits::Of(x);
      worstY = Engine::FloatBits::Of(y);
    }
    if (!SameResult(ours, static_cast<float>(exact))) ++r.differing;
  }
  std::printf("%-6s max %.3f ulp at (%a, %a); %llu of %llu pairs differ from the rounded double result\n", f.name,
              r.maxUlps, static_cast<double>(Engine::FloatBits::ToFloat(r.worst)),
              static_cast<double>(Engine::FloatBits::ToFloat(worstY)), static_cast<unsigned long long>(r.differing),
              static_cast<unsigned long long>(pairs));
}

// The fixed table's rows: the input and the double result rounded to float, as bit patterns.
void PrintTable() {
  using Engine::Mathf::Deg2Rad;
  std::vector<float> inputs = {0.0f,        -0.0f,         1e-45f,         -1e-45f,    1.1754942e-38f, 1.17549435e-38f,
                               1e-30f,      0.5f,          -0.5f,          1.0f,       -1.0f,          2.0f,
                               3.0f,        10.0f,         100.0f,         88.7f,      -103.0f,        1e6f,
                               1e10f,       3.4028235e38f, -3.4028235e38f, 1.5707964f, 3.1415927f,     6.2831855f,
                               0.99999994f, -0.99999994f};
  // The game's rotations: degrees to radians, and the halves that make quaternions.
  for (float degrees : {1.0f, 5.0f, 10.0f, 15.0f, 20.0f, 30.0f, 45.0f, 60.0f, 90.0f, 120.0f, 135.0f, 180.0f, 270.0f,
                        360.0f, -20.0f, -90.0f, 720.0f}) {
    inputs.push_back(degrees * Deg2Rad);
    inputs.push_back(degrees * Deg2Rad * 0.5f);
  }
  for (const auto& f : UNARY) {
    for (float x : inputs) {
      const float expected = static_cast<float>(f.reference(static_cast<double>(x)));
      std::printf("    {\"%s\", 0x%08xu, 0x%08xu},  // %.9g\n", f.name, Engine::FloatBits::Of(x),
                  Engine::FloatBits::Of(expected), static_cast<double>(x));
    }
  }
  const std::vector<std::pair<float, float>> pairs = {{2.0f, 10.0f},    {10.0f, -2.0f},
                                                      {0.5f, 0.3f},     {1.0001f, 10000.0f},
                                                      {-2.0f, 3.0f},    {-2.0f, 2.0f},
                                                      {3.0f, 0.5f},     {10.0f, 0.05f},
                                                      {0.98f, 60.0f},   {7.0f, -0.75f},
                                                      {1e-20f, 2.0f},   {2.0f, -149.0f},
                                                      {2.0f, 127.5f},   {1.0f, 0.0f},
                                                      {-1.0f, 0.0f},    {0.0f, -1.0f},
                                                      {-0.0f, -1.0f},   {3.0f, 4.0f},
                                                      {-3.0f, 4.0f},    {-3.0f, -4.0f},
                                                      {0.1f, -2.5f},    {370.0f, 360.0f},
                                                      {-30.0f, 360.0f}, {7.5f, 2.0f},
                                                      {1e10f, 3.1f},    {6.2831855f, 3.1415927f},
                                                      {1e-40f, 3e-41f}, {3e38f, 3e38f},
                                                      {1e-30f, 1e-30f}, {0.70710677f, 0.70710677f}};
  for (const auto& f : BINARY) {
    for (const auto& [x, y] : pairs) {
      const float expected = static_cast<float>(f.reference(static_cast<double>(x), static_cast<double>(y)));
      std::printf("    {\"%s\", 0x%08xu, 0x%08xu, 0x%08xu},  // %.9g, %.9g\n", f.name, Engine::FloatBits::Of(x),
                  Engine::FloatBits::Of(y), Engine::FloatBits::Of(expected), static_cast<double>(x),
                  static_cast<double>(y));
    }
  }
}

// A hash of every result bit (NaNs as one pattern), to compare hosts: floats i * stride for the
// functions of one argument, the pair stream for the others.
void PrintHashes(uint64_t stride, uint64_t pairs, const std::string& only) {
  auto mix = [](uint64_t h, float r) {
    const uint32_t bits = std::isnan(r) ? 0x7fc00000u : Engine::FloatBits::Of(r);
    return (h ^ bits) * 0x100000001b3ull;
  };
  for (const auto& f : UNARY) {
    if (!only.empty() && only != f.name) continue;
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint64_t i = 0; i < (1ull << 32); i += stride)
      h = mix(h, f.ours(Engine::FloatBits::ToFloat(static_cast<uint32_t>(i))));
    std::printf("%-6s %016llx over 2^32 / %llu floats\n", f.name, static_cast<unsigned long long>(h),
                static_cast<unsigned long long>(stride));
    std::fflush(stdout);
  }
  for (const auto& f : BINARY) {
    if (!only.empty() && only != f.name) continue;
    uint64_t h = 0xcbf29ce484222325ull, s = 0x9e3779b97f4a7c15ull;
    for (uint64_t i = 0; i < pairs; ++i) {
      const uint64_t a = Next(s), b = Next(s);
      const bool ordinary = i % 2 == 0;
      const float x = ordinary ? Ordinary(a) : Engine::FloatBits::ToFloat(static_cast<uint32_t>(a));
      const float y = ordinary ? Ordinary(b) : Engine::FloatBits::ToFloat(static_cast<uint32_t>(b));
      h = mix(h, f.ours(x, y));
    }
    std::printf("%-6s %016llx over %llu pairs\n", f.name, static_cast<unsigned long long>(h),
                static_cast<unsigned long long>(pairs));
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int threads = 5;
  uint64_t pairs = 1ull << 26;
  uint64_t stride = 0;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--table") {
      PrintTable();
      return 0;
    } else if (a == "--hash" && i + 1 < argc) {
      stride = std::max<uint64_t>(1, std::strtoull(argv[++i], nullptr, 10));
    } else if (a == "--threads" && i + 1 < argc) {
      threads = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (a == "--pairs" && i + 1 < argc) {
      pairs = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: check_maths [--threads N] [--only NAME] [--pairs N] [--hash STRIDE] | --table\n");
      return 2;
    }
  }
  if (stride) {
    PrintHashes(stride, pairs, only);
    return 0;
  }
  for (const auto& f : UNARY) {
    if (!only.empty() && only != f.name) continue;
    const Result r = CheckUnary(f, threads);
    std::printf("%-6s max %.3f ulp at %a; %llu of 2^32 floats differ from the rounded double result\n", f.name,
                r.maxUlps, static_cast<double>(Engine::FloatBits::ToFloat(r.worst)),
                static_cast<unsigned long long>(r.differing));
    std::fflush(stdout);
  }
  for (const auto& f : BINARY) {
    if (!only.empty() && only != f.name) continue;
    CheckBinary(f, pairs);
    std::fflush(stdout);
  }
  return 0;
}

// The store video of a recorded level: `velmorant --replay tests/determinism/level1.replay
// --video OUT.mp4`, 30 s at 1080x1920 and 30 fps, rendered on this machine's CPU (Mesa's
// software renderer, no GPU). Its time against the clip's length and the file's size hold
// budgets (Budget.h): at most 3 times its length, at most 8 MB. The program's own summary gives
// what a frame cost: drawing (the game's frame with its drawing, per frame run), reading back
// (per picture read), encoding (per video frame) and mixing the sound (per frame run).
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/Budget.h"

namespace {

constexpr double CLIP_SECONDS = 30.0;

// The "Video: per frame run drawing 20.0 ms, ..." figure after `label`, in milliseconds.
double Figure(const std::string& output, const std::string& label) {
  std::smatch match;
  if (!std::regex_search(output, match, std::regex(label + " ([0-9.]+) ms"))) return -1;
  return std::stod(match[1].str());
}

void BM_StoreVideoOfALevel(benchmark::State& state) {
  char pattern[] = "/tmp/velmorant-bench-video.XXXXXX";
  const char* folder = ::mkdtemp(pattern);
  if (!folder) {
    state.SkipWithError("no work folder");
    return;
  }
  const std::string video = std::string(folder) + "/level1.mp4";
  const std::string command = std::string("'") + VELMORANT_PROGRAM +
                              "' --replay '" VELMORANT_TESTS_DIR "/determinism/level1.replay' --data-dir '" + folder +
                              "/data' --video '" + video + "' 2>&1";
  std::string output;
  double seconds = 0;
  int code = 0;
  for (auto _ : state) {
    std::remove(video.c_str());
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
      state.SkipWithError("the program does not start");
      return;
    }
    char buffer[4096];
    output.clear();
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    code = ::pclose(pipe);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
  }
  struct stat file {};
  if (code != 0 || ::stat(video.c_str(), &file) != 0) {
    state.SkipWithError(
        ("the video was not written:\n" + output.substr(output.size() > 2000 ? output.size() - 2000 : 0)).c_str());
    return;
  }
  std::remove(video.c_str());
  std::system(("rm -rf '" + std::string(folder) + "'").c_str());
  state.counters["times_its_length"] = seconds / CLIP_SECONDS;
  state.counters["megabytes"] = static_cast<double>(file.st_size) / 1e6;
  state.counters["drawing_ms"] = Figure(output, "per frame run drawing");
  state.counters["reading_back_ms"] = Figure(output, "per picture read reading back");
  state.counters["encoding_ms"] = Figure(output, "per video frame encoding");
  state.counters["mixing_ms"] = Figure(output, "per frame run mixing");
  Bench::AtMost(state, "times_its_length", 3);
  Bench::AtMost(state, "megabytes", 8);
}
BENCHMARK(BM_StoreVideoOfALevel)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace

/*
 * Prepares the process once and hands out file paths in a folder of its own; asking for the folder
 * or writing a file runs the setup first, so callers need not call it themselves.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace Fuzz {

namespace {
std::string& Folder() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  Engine::Log::SetConsoleEnabled(false);
  // The process id keeps fuzzers running side by side out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("velmorant-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Folder() = dir.string();
}

const std::string& ScratchFolder() {
  SetUp();
  return Folder();
}

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFolder() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace Fuzz

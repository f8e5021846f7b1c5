#pragma once
// Shared pieces of the fuzz harnesses: the process is set up once (quiet log, a scratch data
// folder), and helpers turn the fuzzer's bytes into what each parser takes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fuzz {

/// Once per process: the log is silenced (every refusal logs) and a scratch folder made.
void SetUp();
/// A folder of this process for files the harnesses write.
const std::string& ScratchFolder();
/// Writes `bytes` to a file in the scratch folder and returns its path.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
inline std::vector<std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
  return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace Fuzz

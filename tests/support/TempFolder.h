#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Tests that touch files use one, never the user's data folder.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace Test {

class TempFolder {
 public:
  TempFolder() {
    // A count of the folders this process made goes into the name: the web build's mkdtemp
    // draws its random part from a clock of milliseconds, so two folders made within the same
    // millisecond drew the same names on every try and the second one failed.
    static int made = 0;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp && tmp[0] ? tmp : "/tmp") + "/velmorant-test-" + std::to_string(++made) + "-XXXXXX";
    if (char* name = ::mkdtemp(pattern.data())) path = name;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The folder ("" when it could not be made).
  const std::string& Path() const { return path; }
  /// A path inside the folder.
  std::string File(const std::string& relative) const { return path + "/" + relative; }
  /// Writes a file inside the folder (making its folders); returns its path.
  std::string Write(const std::string& relative, const std::string& content) const {
    const std::string full = File(relative);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ec);
    std::ofstream(full, std::ios::binary) << content;
    return full;
  }
  /// The whole file, or "" when missing.
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string path;
};

}  // namespace Test

// The command line (and the web page's address query, which becomes one): any arguments parse
// to options or to a usage error, never a crash. Arguments are split at zero bytes.
#include "engine/host/CommandLine.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SetUp();
  std::vector<std::string> args{"velmorant"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  args.push_back(current);
  (void)Engine::CommandLine::Parse(args);
  return 0;
}

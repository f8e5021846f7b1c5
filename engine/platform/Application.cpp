/*
 * Answers process-wide questions about the running program: where its data lives, what it is
 * called, which language and region the user has, whether a network is up, and whether it should
 * quit. It also hands web and mail links to the platform. The setters write file-level globals
 * that the getters read back, and one registered callback returns them to their starting values.
 * Locale and URL handling are pure string parsing, kept apart from the code that reads the
 * environment or starts a process. The browser and desktop builds differ only inside the
 * preprocessor branches.
 */
#include "engine/platform/Application.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/RegionTable.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <ifaddrs.h>
#include <pwd.h>
#include <unistd.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cerrno>
#endif

#ifndef VELMORANT_VERSION
#define VELMORANT_VERSION "0.0.0"
#endif
#ifndef VELMORANT_APP_IDENTIFIER
#define VELMORANT_APP_IDENTIFIER "com.velmorant.game.dev"
#endif

namespace Engine {

namespace {

std::string dataPath;
// Means that creating the directory was attempted for the current path, not that it succeeded.
bool dataPathReady = false;
std::string version = VELMORANT_VERSION;
std::string identifier = VELMORANT_APP_IDENTIFIER;
#ifdef NDEBUG
bool developmentBuild = false;
#else
bool developmentBuild = true;
#endif
// While this is empty the platform is asked; a value here wins over it.
std::optional<NetworkReachability> reachabilityOverride;
Application::UrlOpener urlOpener;
bool quitRequested = false;
int exitCode = 0;

// What a fresh process has (the initial values above).
[[maybe_unused]] const bool registered = ProcessState::Register("application facts", [] {
  // These assignments repeat the initialisers above, so a global added there needs its line here
  // as well, or its value survives a reset.
  dataPath.clear();
  dataPathReady = false;
  version = VELMORANT_VERSION;
  identifier = VELMORANT_APP_IDENTIFIER;
#ifdef NDEBUG
  developmentBuild = false;
#else
  developmentBuild = true;
#endif
  reachabilityOverride.reset();
  urlOpener = nullptr;
  quitRequested = false;
  exitCode = 0;
});

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(int, velmorant_navigator_online, (), { return (typeof navigator !== "undefined" && navigator.onLine) ? 1 : 0; });
// The language tag is copied into the caller's buffer, cut to fit `size` bytes including the
// terminator; without a navigator it becomes an empty string.
EM_JS(void, velmorant_navigator_language, (char* out, int size), {
  var s = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "";
  stringToUTF8(s, out, size);
});
EM_JS(void, velmorant_window_open, (const char* url), {
  if (typeof window !== "undefined") window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on
#endif

// Picks the directory used when none was set. It only builds the path; EnsureDataPath creates it.
std::string DefaultDataPath() {
#ifdef __EMSCRIPTEN__
  return "/data";
#else
  // A relative XDG_DATA_HOME is ignored, as it would make the location depend on the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return FileSystem::Join(xdg, "velmorant");
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    // The passwd record belongs to the C library and a later lookup may overwrite it, so the
    // pointer is used at once and not kept.
    if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
  }
  if (home && home[0]) return FileSystem::Join(home, ".local/share/velmorant");
  // With no home directory at all, the data goes below the current working directory.
  return "velmorant-data";
#endif
}

// Creates the directory at `dataPath`, logging a failure.
bool EnsureDataPath() {
  std::string error;
  // Set before the attempt, so a directory that can't be created is logged once and not again at
  // each PersistentDataPath call. SetPersistentDataPath does try again.
  dataPathReady = true;
  if (FileSystem::CreateDirectories(dataPath, &error)) return true;
  Log::Error("Application.PersistentDataPath: " + error);
  return false;
}

// A URL as it may appear in a log line: control characters and spaces escaped.
std::string Printable(std::string_view s) {
  std::string out;
  // Read as unsigned so that UTF-8 bytes from 0x80 up pass through; as negative chars they would
  // fall under the 0x20 test and be escaped.
  for (unsigned char c : s) {
    if (c <= 0x20 || c == 0x7f) {
      // An escape takes four characters and a terminator: a newline becomes \x0A.
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: std::tolower is undefined for negative values other than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool AllAlpha(std::string_view s) {
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  // An empty string doesn't count as alphabetic, though the loop finds nothing wrong with it.
  return !s.empty();
}

struct LanguageName {
  const char* code;
  const char* name;
};

// ISO 639 codes (and a few retired ones still seen in the wild) to the language names the game
// and its analytics use.
constexpr LanguageName LANGUAGES[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hi", "Hindi"},         {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},       {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

// Gives the raw locale name, such as "de_DE.UTF-8", for ParseLocale to take apart.
std::string CurrentLocaleName() {
#ifdef __EMSCRIPTEN__
  char buffer[128] = {};
  velmorant_navigator_language(buffer, sizeof buffer);
  return buffer;
#else
  // The first variable that is set and not empty wins, so LC_ALL overrides the other two. If none
  // is, the empty result makes ParseLocale fall back to English and US.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && value[0]) return value;
  return {};
#endif
}

#ifndef __EMSCRIPTEN__
// Starts xdg-open in a detached process and waits only until its exec has succeeded or failed.
// True therefore means that the program started, not that it managed to open the address.
bool StartDesktopOpener(const std::string& url) {
  int fds[2];
  // Close-on-exec is what signals success: a working exec closes the last write end, and the
  // parent's read then returns 0 bytes.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    Log::Error("Application.OpenURL: cannot start xdg-open (pipe failed)");
    return false;
  }
  // Built before fork: the child only calls async-signal-safe functions.
  std::string program = "xdg-open";
  // execvp wants writable char pointers, hence the copy. The address is a single argument and no
  // shell parses it.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    Log::Error("Application.OpenURL: cannot start xdg-open (fork failed)");
    return false;
  }
  if (child == 0) {
    // The intermediate child exits at once so that the opener is re-parented and never left
    // as a zombie of the game; the grandchild reports a failed exec through the pipe, whose
    // write end otherwise closes on exec.
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0) {
      if (grandchild < 0) {
        // errno is saved before write, which may change it. A failed second fork travels through
        // the same pipe as a failed exec.
        const int e = errno;
        [[maybe_unused]] ssize_t n = ::write(fds[1], &e, sizeof e);
      }
      ::_exit(0);
    }
    ::close(fds[0]);
    ::execvp(argv[0], argv);
    // Reached only if execvp failed. The child leaves with _exit so that the game's exit handlers
    // and copied stdio buffers don't run or flush a second time.
    const int e = errno;
    [[maybe_unused]] ssize_t n = ::write(fds[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(fds[1]);
  // The parent had to close its own write end first, or the read below would never see end of
  // file. This wait is short because the intermediate child exits right after its fork; a signal
  // merely restarts it.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int childErrno = 0;
  ssize_t n;
  // Blocks until the grandchild execs or reports. If xdg-open isn't installed, ENOENT arrives
  // here, n is positive and its message is logged.
  do n = ::read(fds[0], &childErrno, sizeof childErrno);
  while (n < 0 && errno == EINTR);
  ::close(fds[0]);
  if (n > 0) {
    Log::Error("Application.OpenURL: cannot start xdg-open: " +
               std::error_code(childErrno, std::generic_category()).message());
    return false;
  }
  return true;
}
#endif

}  // namespace

// Resolves the default and creates the directory on first use. The path is returned even if
// creation failed, and the reference shows later changes made by SetPersistentDataPath.
const std::string& Application::PersistentDataPath() {
  if (dataPath.empty()) dataPath = DefaultDataPath();
  if (!dataPathReady) EnsureDataPath();
  return dataPath;
}

// An empty path selects the default again. On false the new path stays in force; the old one isn't
// restored.
bool Application::SetPersistentDataPath(const std::string& path) {
  dataPath = path.empty() ? DefaultDataPath() : path;
  return EnsureDataPath();
}

const std::string& Application::Version() { return version; }
void Application::SetVersion(std::string value) { version = std::move(value); }
const std::string& Application::Identifier() { return identifier; }
void Application::SetIdentifier(std::string value) { identifier = std::move(value); }
// The identifier fixed at compile time, which SetIdentifier doesn't affect.
const char* Application::BuildIdentifier() { return VELMORANT_APP_IDENTIFIER; }

// Accepts 1 to 255 ASCII letters, digits, '_', '-' and '.', with no dot at either end and no two
// in a row: "com.example.game" passes, "com..game" doesn't.
bool Application::IsValidIdentifier(std::string_view value) {
  if (value.empty() || value.size() > 255 || value.front() == '.' || value.back() == '.') return false;
  char previous = 0;
  for (char c : value) {
    const bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    // The 0x7f test is needed because isalnum follows the C locale in force and may accept bytes
    // beyond ASCII.
    if (!allowed || static_cast<unsigned char>(c) > 0x7f || (c == '.' && previous == '.')) return false;
    previous = c;
  }
  return true;
}
bool Application::IsDevelopmentBuild() { return developmentBuild; }
void Application::SetDevelopmentBuild(bool value) { developmentBuild = value; }

// Looks at the state of the interfaces without contacting any host, so a reachable result doesn't
// prove that the internet answers.
NetworkReachability Application::InternetReachability() {
  if (reachabilityOverride) return *reachabilityOverride;
#ifdef __EMSCRIPTEN__
  return velmorant_navigator_online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                      : NetworkReachability::NotReachable;
#else
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // getifaddrs may list an interface without an address, so the pointer is tested before the
    // family is read. Loopback is left out because it is up even on a machine with no network.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    // Both flags are required: an interface can be enabled yet have no link. The first match ends
    // the loop.
    up = (a->ifa_flags & (IFF_UP | IFF_RUNNING)) == (IFF_UP | IFF_RUNNING);
  }
  ::freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#endif
}

void Application::SetInternetReachabilityOverride(std::optional<NetworkReachability> value) {
  reachabilityOverride = value;
}

// Splits a POSIX name or a browser tag into language and region. "zh_Hant_TW.UTF-8" loses its
// suffix, splits into zh, Hant and TW, and gives ChineseTraditional with region TW. An unlisted
// language gives "Unknown" but keeps its region.
LocaleInfo Application::ParseLocale(std::string_view locale) {
  const size_t end = locale.find_first_of(".@");
  std::string_view base = locale.substr(0, end);
  if (base.empty() || base == "C" || base == "POSIX") return {"English", "US"};

  std::vector<std::string_view> parts;
  // The bound includes base.size() so that a trailing separator yields one last empty part, which
  // matches neither test below.
  for (size_t pos = 0; pos <= base.size();) {
    const size_t next = base.find_first_of("_-", pos);
    parts.push_back(base.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos));
    if (next == std::string_view::npos) break;
    pos = next + 1;
  }
  const std::string code = Lower(parts[0]);
  std::string script, region;
  for (size_t i = 1; i < parts.size(); ++i) {
    // Length tells the parts apart: four letters are a script, two a region, and the first of each
    // counts. A script is accepted only before the region; other parts, such as the 419 of
    // "es-419", are skipped.
    if (parts[i].size() == 4 && AllAlpha(parts[i]) && script.empty() && region.empty())
      script = Lower(parts[i]);
    else if (parts[i].size() == 2 && AllAlpha(parts[i]) && region.empty()) {
      region = std::string(parts[i]);
      for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }

  LocaleInfo info{"Unknown", region};
  // Chinese is decided by script first and by region only when no script was given, so
  // "zh-Hans-TW" is simplified. With neither to go by, as in plain "zh", it stays "Chinese".
  if (code == "zh") {
    if (script == "hans" || (script.empty() && (region == "CN" || region == "SG")))
      info.language = "ChineseSimplified";
    else if (script == "hant" || (script.empty() && (region == "TW" || region == "HK" || region == "MO")))
      info.language = "ChineseTraditional";
    else
      info.language = "Chinese";
    return info;
  }
  for (const auto& l : LANGUAGES)
    if (code == l.code) info.language = l.name;
  return info;
}

std::string Application::SystemLanguage() { return ParseLocale(CurrentLocaleName()).language; }
std::string Application::Region() { return ParseLocale(CurrentLocaleName()).region; }

// Empty when the table has no entry for the region, whereas RegionDisplayName falls back to the
// region code itself.
std::string Application::RegionThreeLetterCode() {
  const RegionEntry* entry = RegionTable::Find(Region());
  return entry ? std::string(entry->threeLetterCode) : std::string();
}

std::string Application::RegionDisplayName() {
  const std::string region = Region();
  const RegionEntry* entry = RegionTable::Find(region);
  return entry ? std::string(entry->displayName) : region;
}

// Decides which addresses OpenURL passes on: http and https with a host, and mailto with a
// recipient part that doesn't start with a slash. The scheme is compared without regard to case.
bool Application::IsOpenableUrl(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string scheme = Lower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "mailto") return rest.size() > 0 && rest.front() != '/';
  if (scheme != "http" && scheme != "https") return false;
  if (rest.substr(0, 2) != "//") return false;
  // With no '/', '?' or '#' after the slashes, npos - 2 is still a huge count, which substr cuts
  // to the end of the string.
  const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  const size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("Application.OpenURL: refused \"" + Printable(url) +
               "\" (only http, https and mailto addresses without spaces or control characters)");
    return false;
  }
  // A custom opener replaces the platform's one but still sees only addresses that passed the
  // check, and its result is returned as it is.
  if (urlOpener) return urlOpener(url);
#ifdef __EMSCRIPTEN__
  // The browser's answer isn't read, so true is returned even if it blocks the new window.
  velmorant_window_open(url.c_str());
  return true;
#else
  return StartDesktopOpener(url);
#endif
}

// An empty function brings the platform's opener back.
void Application::SetUrlOpener(UrlOpener opener) { urlOpener = std::move(opener); }

// Only records the request; nothing stops here, and callers have to poll QuitRequested. A later
// call replaces the exit code.
void Application::Quit(int code) {
  quitRequested = true;
  exitCode = code;
}
bool Application::QuitRequested() { return quitRequested; }
int Application::ExitCode() { return exitCode; }
void Application::ClearQuitRequest() {
  quitRequested = false;
  exitCode = 0;
}

}  // namespace Engine

#pragma once
// Facts about the running application and the device, and the few requests a game makes of
// its host. Main thread only. The target frame rate lives in Time.
//
//   PersistentDataPath   the per-installation writable folder: on the desktop
//                        $XDG_DATA_HOME/velmorant or ~/.local/share/velmorant unless
//                        SetPersistentDataPath (--data-dir) chose another; on the web "/data",
//                        which the web host mounts as IndexedDB. Created when set or first read.
//   Version, Identifier  the build's version ("0.1.0") and package identifier: the CMake
//                        setting VELMORANT_APP_IDENTIFIER (default "com.velmorant.game.dev";
//                        a development build's identifier contains "dev"), or --identifier.
//   IsDevelopmentBuild   true in debug builds, or when the host says so.
//   InternetReachability desktop: some non-loopback network interface is up and running;
//                        web: the browser's online flag.
//   SystemLanguage, Region  from the locale (LC_ALL, LC_MESSAGES, LANG; the browser's language
//                        on the web): "ja_JP.UTF-8" gives "Japanese" and "JP". No locale (or
//                        "C"/"POSIX") gives "English" and "US"; a locale without a region gives
//                        an empty region; an unknown language gives "Unknown".
//   RegionThreeLetterCode, RegionDisplayName  the region's ISO 3166-1 three-letter code ("JPN")
//                        and English name ("Japan"); both empty without a region, and for a
//                        code ISO 3166-1 does not assign the code is "" and the name the
//                        two-letter code itself.
//   OpenURL              http, https and mailto only; desktop through xdg-open (no shell),
//                        web in a new tab with no opener.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

/// Language and region read from a locale name.
struct LocaleInfo {
  /// English name of the language ("Japanese", "ChineseSimplified", "Unknown").
  std::string language;
  /// Upper-case ISO 3166 code ("JP"), or empty when the locale names none.
  std::string region;
};

class Application {
 public:
  /// The persistent data folder (see above); created on first read. A folder that cannot be
  /// created is logged as an error once; the path is returned all the same.
  static const std::string& PersistentDataPath();
  /// Chooses the data folder (the --data-dir flag; tests use temporary folders) and creates
  /// it. False (and a logged error) when it cannot be created; the path is used all the same.
  static bool SetPersistentDataPath(const std::string& path);

  /// The build's version, "0.1.0" unless the host sets another.
  static const std::string& Version();
  static void SetVersion(std::string value);
  /// Package identifier: the build's (VELMORANT_APP_IDENTIFIER) unless the host sets another.
  static const std::string& Identifier();
  static void SetIdentifier(std::string value);
  /// The identifier the build was made with.
  static const char* BuildIdentifier();
  /// A package identifier: dot-separated segments of ASCII letters, digits, '_' and '-', none
  /// empty, at most 255 characters ("com.velmorant.game.dev").
  static bool IsValidIdentifier(std::string_view value);
  /// True in debug builds unless set otherwise.
  static bool IsDevelopmentBuild();
  static void SetDevelopmentBuild(bool value);

  /// Whether the device has a network (see above); asked afresh on each call unless forced.
  static NetworkReachability InternetReachability();
  /// Forces the answer of InternetReachability (hosts, tests); nothing restores the real one.
  static void SetInternetReachabilityOverride(std::optional<NetworkReachability> value);

  /// English name of the system language ("English", "Japanese").
  static std::string SystemLanguage();
  /// Two-letter region code ("US", "JP"), empty when the locale names none.
  static std::string Region();
  /// ISO 3166-1 three-letter code of the region ("JPN"; see above).
  static std::string RegionThreeLetterCode();
  /// English name of the region ("Japan"; see above).
  static std::string RegionDisplayName();
  /// Reads a POSIX ("ja_JP.UTF-8@euro") or BCP 47 ("zh-Hant-TW") locale name.
  static LocaleInfo ParseLocale(std::string_view locale);

  /// True when `url` may be opened: scheme http, https (with a host) or mailto (with an
  /// address), no spaces or control characters.
  static bool IsOpenableUrl(std::string_view url);
  /// Opens `url` in the user's browser or mail program. A refused URL, or an opener that
  /// cannot be started, is logged as an error and gives false.
  static bool OpenURL(const std::string& url);
  /// Replaces how accepted URLs are opened (the headless host records them instead of
  /// starting a browser); an empty function restores the platform's own.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);

  /// Asks the host to end the run after the current frame.
  static void Quit(int exitCode = 0);
  static bool QuitRequested();
  static int ExitCode();
  /// Forgets a quit request (hosts that run several sessions, tests).
  static void ClearQuitRequest();
};

}  // namespace Engine

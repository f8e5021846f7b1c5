/*
 * Checks the functions through which the engine deals with its host: opening addresses, reading
 * language and region, choosing the data folder, and handling identifiers and quit requests.
 * Tables of cases drive the pure string functions, while the other tests change environment
 * variables or settings held by the application itself. That state is shared by the whole process,
 * so environment changes go through a guard object, and openers, overrides and quit requests are
 * cleared by the test that set them.
 */
#include "engine/platform/Application.h"
#include "engine/platform/RegionTable.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <thread>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::Application;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // A null value unsets the variable. Only the first call for a name records the old value, so
  // after LANG has been set twice the destructor still restores what it held before the test.
  void Set(const char* name, const char* value) {
    if (!saved.count(name)) {
      const char* old = std::getenv(name);
      // The text is copied because a later setenv or unsetenv may invalidate the pointer from
      // getenv. An empty optional marks a variable that did not exist, which differs from one that
      // was set to an empty string.
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // Variables that did not exist before are removed again instead of being left behind as empty
  // strings.
  ~ScopedEnv() {
    for (auto& [name, value] : saved) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved;
};

TEST(ApplicationTest, OnlyWebAndMailAddressesMayBeOpened) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://velmorant.example/privacy", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/a?b=c#d", true},
      {"https://user@example.com:8080/", true},
      {"mailto:support@velmorant.example", true},
      {"mailto:a@b.c?subject=Hi%20there", true},
      {"", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {"ftp://example.com", false},
      {"https:example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"mailto:", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"https://example.com/\t", false},
      {"https://example.com/\x7f", false},
      {"-https://example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Application::IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(ApplicationTest, OpenURLRefusesAndLogsBadAddressesAndHandsGoodOnesToTheOpener) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ::Test::LogCapture log;
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(Application::OpenURL("https://example.com/\nx"));
  EXPECT_EQ(log.Count(Engine::LogType::Error), 2);
  EXPECT_TRUE(log.Contains("\\x0A")) << "control characters are escaped in the log";
  EXPECT_TRUE(Application::OpenURL("https://example.com/ok"));
  // The two refused addresses never reached the opener; only the accepted one did, unchanged.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/ok"});
  // The opener refers to the local vector, so it must be taken out before that vector is
  // destroyed.
  Application::SetUrlOpener(nullptr);
}

#ifndef __EMSCRIPTEN__
TEST(ApplicationTest, DesktopOpensThroughXdgOpenWithoutAShell) {
  ::Test::TempFolder dir;
  // The script writes to a ".part" file and then renames it, so once this path exists its content
  // is complete and the wait below cannot read half a record.
  const std::string record = dir.File("opened.txt");
  // A stand-in opener that records its arguments, one per line.
  const std::string script =
      dir.Write("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + record + ".part\"\nmv \"" +
                                    record + ".part\" \"" + record + "\"\n");
  ::chmod(script.c_str(), 0755);
  ScopedEnv env;
  env.Set("PATH", (dir.File("bin") + ":/usr/bin:/bin").c_str());
  // Shell syntax in the address must reach the opener as one plain argument.
  const std::string url = "https://example.com/?a=$(touch%20x)&b=';'";
  ASSERT_TRUE(Application::OpenURL(url));
  // The record may appear only after OpenURL has returned, so the test polls every 5 ms. The
  // ten-second limit turns an opener that never ran into a failed comparison instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The script prints one line per argument, so the address followed by a single newline shows
  // that it arrived whole, with "$(touch%20x)", "&" and the quotes untouched.
  EXPECT_EQ(::Test::TempFolder::Read(record), url + "\n");

  ::Test::LogCapture log;
  // This folder is never created, so the search for xdg-open finds nothing and the call must
  // report failure.
  env.Set("PATH", dir.File("empty").c_str());
  EXPECT_FALSE(Application::OpenURL("https://example.com/"));
  EXPECT_TRUE(log.Contains("xdg-open"));
}
#endif

TEST(ApplicationTest, LocaleNamesGiveLanguageAndRegion) {
  struct Case {
    const char* locale;
    const char* language;
    const char* region;
  };
  // Anything from "." or "@" on is dropped, "_" and "-" both separate parts, and the region is
  // returned in capitals, so "en-gb" gives GB. For Chinese, the script or the region selects the
  // variant: "zh-Hant-HK" is traditional with region HK, and a bare "zh" stays plain Chinese. The
  // numeric area in "es-419" gives no region, and an unknown language still keeps its region.
  const Case cases[] = {
      {"ja_JP.UTF-8", "Japanese", "JP"},
      {"en_US.UTF-8", "English", "US"},
      {"de_DE@euro", "German", "DE"},
      {"fr_CA.ISO-8859-1@x", "French", "CA"},
      {"pt-BR", "Portuguese", "BR"},
      {"en-gb", "English", "GB"},
      {"ja", "Japanese", ""},
      {"zh_CN.UTF-8", "ChineseSimplified", "CN"},
      {"zh_TW", "ChineseTraditional", "TW"},
      {"zh-Hant-HK", "ChineseTraditional", "HK"},
      {"zh-Hans", "ChineseSimplified", ""},
      {"zh", "Chinese", ""},
      {"nb_NO", "Norwegian", "NO"},
      {"es-419", "Spanish", ""},
      {"C", "English", "US"},
      {"C.UTF-8", "English", "US"},
      {"POSIX", "English", "US"},
      {"", "English", "US"},
      {"xx_YY", "Unknown", "YY"},
      {"tlh", "Unknown", ""},
  };
  for (const Case& c : cases) {
    const Engine::LocaleInfo info = Application::ParseLocale(c.locale);
    EXPECT_EQ(info.language, c.language) << c.locale;
    EXPECT_EQ(info.region, c.region) << c.locale;
  }
}

#ifndef __EMSCRIPTEN__
TEST(ApplicationTest, LanguageAndRegionComeFromTheLocaleVariablesInOrder) {
  ScopedEnv env;
  // LC_ALL outranks LC_MESSAGES, which outranks LANG. The two stronger variables are removed first
  // so that LANG decides, then they are added back one at a time, weakest first.
  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", nullptr);
  env.Set("LANG", "ja_JP.UTF-8");
  EXPECT_EQ(Application::SystemLanguage(), "Japanese");
  EXPECT_EQ(Application::Region(), "JP");
  env.Set("LC_MESSAGES", "fr_FR.UTF-8");
  EXPECT_EQ(Application::SystemLanguage(), "French");
  // LC_MESSAGES still says fr_FR here, so the answer AT can only come from LC_ALL.
  env.Set("LC_ALL", "de_AT");
  EXPECT_EQ(Application::Region(), "AT");
  env.Set("LC_ALL", "");
  EXPECT_EQ(Application::SystemLanguage(), "French") << "an empty variable is skipped";
  env.Set("LC_MESSAGES", nullptr);
  env.Set("LANG", nullptr);
  // With none of the three variables giving a value, the result is the same as for the "C" locale.
  EXPECT_EQ(Application::SystemLanguage(), "English");
  EXPECT_EQ(Application::Region(), "US");
}

TEST(ApplicationTest, RegionCodesAndNamesFollowTheLocale) {
  struct Case {
    const char* locale;
    const char* twoLetter;
    const char* threeLetter;
    const char* displayName;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8", "JP", "JPN", "Japan"},
      {"zh_CN.UTF-8", "CN", "CHN", "China"},
      {"zh-Hant-TW", "TW", "TWN", "Taiwan"},
      {"ko_KR", "KR", "KOR", "South Korea"},
      {"en_GB", "GB", "GBR", "United Kingdom"},
      {"C", "US", "USA", "United States"},
      {"de", "", "", ""},         // no region at all
      {"en_XX", "XX", "", "XX"},  // a code nobody is assigned: named by the code
  };
  // LC_ALL alone carries each case; the weaker variables are removed so that they cannot supply a
  // value in its place.
  ScopedEnv env;
  env.Set("LC_MESSAGES", nullptr);
  env.Set("LANG", nullptr);
  for (const Case& c : cases) {
    env.Set("LC_ALL", c.locale);
    EXPECT_EQ(Application::Region(), c.twoLetter) << c.locale;
    EXPECT_EQ(Application::RegionThreeLetterCode(), c.threeLetter) << c.locale;
    EXPECT_EQ(Application::RegionDisplayName(), c.displayName) << c.locale;
  }
}

TEST(ApplicationTest, PersistentDataPathFollowsTheUserDataFolderOrTheFlagAndIsCreated) {
  ::Test::TempFolder dir;
  ScopedEnv env;
  env.Set("XDG_DATA_HOME", dir.File("xdg").c_str());
  env.Set("HOME", dir.File("home").c_str());
  // An empty path asks for the folder to be chosen from the environment. The call is repeated
  // after XDG_DATA_HOME changes below, so that the choice is made again from the new value.
  Application::SetPersistentDataPath("");
  EXPECT_EQ(Application::PersistentDataPath(), dir.File("xdg/velmorant"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("xdg/velmorant")));

  // Only an absolute XDG_DATA_HOME counts, so this value leads to the fallback, .local/share under
  // HOME.
  env.Set("XDG_DATA_HOME", "relative/is/ignored");
  Application::SetPersistentDataPath("");
  EXPECT_EQ(Application::PersistentDataPath(), dir.File("home/.local/share/velmorant"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("home/.local/share/velmorant")));

  EXPECT_TRUE(Application::SetPersistentDataPath(dir.File("flag/data")));
  EXPECT_EQ(Application::PersistentDataPath(), dir.File("flag/data"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("flag/data")));

  // A plain file where a parent folder is needed makes creation fail even for a user whom
  // permissions would not stop.
  dir.Write("file", "");
  ::Test::LogCapture log;
  EXPECT_FALSE(Application::SetPersistentDataPath(dir.File("file/data")));
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
  // Leave no test pointing at a folder about to be removed or at the user's own.
  Application::SetPersistentDataPath(dir.File("unused"));
}
#endif

TEST(ApplicationTest, RegionTableFindsEveryAssignedCodeInEitherCase) {
  const Engine::RegionEntry* china = Engine::RegionTable::Find("cn");
  ASSERT_NE(china, nullptr);
  EXPECT_EQ(china->threeLetterCode, "CHN");
  EXPECT_EQ(Engine::RegionTable::Find("CI")->displayName, "C\xC3\xB4te d'Ivoire") << "names are UTF-8";
  // The first and the last of the table, so that the search reaches both ends.
  EXPECT_EQ(Engine::RegionTable::Find("AD")->threeLetterCode, "AND");
  EXPECT_EQ(Engine::RegionTable::Find("ZW")->threeLetterCode, "ZWE");
  // These are codes of the wrong length, an unassigned pair, one with a digit and one with a byte
  // outside ASCII. The lookup must return null for each rather than a neighbouring entry.
  for (const char* bad : {"", "C", "CHN", "XX", "1A", "c\xC3"})
    EXPECT_EQ(Engine::RegionTable::Find(bad), nullptr) << bad;
}

TEST(ApplicationTest, PackageIdentifiers) {
  for (const char* good : {"com.velmorant.game", "com.velmorant.game.dev", "a", "com.ex-ample.my_game2"})
    EXPECT_TRUE(Application::IsValidIdentifier(good)) << good;
  // Dots separate parts that may not be empty, so a leading, trailing or doubled dot is refused,
  // as are spaces, slashes, semicolons and non-ASCII letters.
  for (const char* bad : {"", ".com.x", "com.x.", "com..x", "com x", "com/x", "com.\xC3\xA9", "com.x;rm"})
    EXPECT_FALSE(Application::IsValidIdentifier(bad)) << bad;
  // The limit is 255 characters: 256 fails and 255 passes.
  EXPECT_FALSE(Application::IsValidIdentifier(std::string(256, 'a')));
  EXPECT_TRUE(Application::IsValidIdentifier(std::string(255, 'a')));
}

TEST(ApplicationTest, BuildFactsAndHostRequests) {
  EXPECT_TRUE(std::regex_match(Application::Version(), std::regex(R"(\d+\.\d+\.\d+)"))) << Application::Version();
  EXPECT_NE(Application::Version(), "0.0.0") << "the build's version reaches the engine";
  EXPECT_EQ(Application::Identifier(), Application::BuildIdentifier());
  EXPECT_TRUE(Application::IsValidIdentifier(Application::Identifier())) << Application::Identifier();
  EXPECT_NE(Application::Identifier().find("dev"), std::string::npos)
      << "the default build's identifier marks it as a development build";
#ifdef NDEBUG
  EXPECT_FALSE(Application::IsDevelopmentBuild());
#else
  EXPECT_TRUE(Application::IsDevelopmentBuild());
#endif

  Application::SetInternetReachabilityOverride(Engine::NetworkReachability::NotReachable);
  EXPECT_EQ(Application::InternetReachability(), Engine::NetworkReachability::NotReachable);
  // Without this the override would stay in force for later tests in the same process.
  Application::SetInternetReachabilityOverride(std::nullopt);

  EXPECT_FALSE(Application::QuitRequested());
  // Quit only records the request and the exit code, leaving the process running, so the request
  // can be examined and then cleared for the tests that follow.
  Application::Quit(3);
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_EQ(Application::ExitCode(), 3);
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace

/*
 * Turns the program's arguments into launch options, or into an error text for the first problem
 * met. Small strict parsers handle numbers, points, presses and sizes, and give nothing unless the
 * whole text fits. Parse goes through the arguments once, checking each value before storing it
 * and noting which flags were given. Rules between different flags are checked after that pass, so
 * the order of flags does not matter to them; repeated presses and typed lines are checked against
 * the one before as they arrive.
 */
#include "engine/host/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>

#include "engine/platform/Application.h"

namespace Engine {

namespace {

// Shared by frames, levels, presses and typed lines. It also fits an int, which the hold of a
// press is parsed as.
constexpr std::int64_t MAX_FRAMES = 1'000'000'000;

// Accepts digits only, with a minus sign for signed types: no leading space and no plus sign. A
// value too large for Int is reported through `ec`, so it is refused and not wrapped.
template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
  Int value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first character that does not belong, so "12x" leaves `ptr` short of the
  // end and is refused.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// The classic locale whatever the process's global one is, so "0.5" never reads as 0.
std::optional<double> ParseReal(std::string_view text) {
  // The stream would skip leading blanks by itself, so they are refused here. The cast matters
  // because isspace is undefined for negative char values.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  // The order counts: peeking at the end of the text sets the fail state, so fail() has to be
  // asked first. The peek refuses leftovers, as in "0.5s".
  if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "X,Y" in pixels.
std::optional<Vector2> ParsePoint(std::string_view text) {
  // Splits at the first comma, so in "10,20,30" the second part is "20,30", which is no number and
  // fails.
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto x = ParseReal(text.substr(0, comma));
  auto y = ParseReal(text.substr(comma + 1));
  // Finite as a float too: "1e75" is a finite double but no float.
  constexpr double MAX_COORDINATE = std::numeric_limits<float>::max();
  // The two tests for a missing value come first, so nothing empty is dereferenced.
  if (!x || !y || *x < 0 || *y < 0 || *x > MAX_COORDINATE || *y > MAX_COORDINATE) return std::nullopt;
  return Vector2(static_cast<float>(*x), static_cast<float>(*y));
}

// "F:X,Y" or "F:X,Y:H".
std::optional<ScriptedPress> ParsePress(std::string_view text) {
  // For "5:100,200:3" the colons are at 1 and 9: the frame is "5", the point is the 7 characters
  // from 2, "100,200", and the hold is "3".
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto colon2 = text.find(':', colon + 1);
  auto frame = ParseInteger<std::uint64_t>(text.substr(0, colon));
  auto point = ParsePoint(
      text.substr(colon + 1, colon2 == std::string_view::npos ? std::string_view::npos : colon2 - colon - 1));
  // Starts as 1, so a press without a third part passes the checks below. With a second colon but
  // nothing after it, as in "5:1,2:", the hold becomes empty and the press is refused.
  std::optional<int> hold = 1;
  if (colon2 != std::string_view::npos) hold = ParseInteger<int>(text.substr(colon2 + 1));
  // Bounded like --frames, so that the frame of a release (and the order check) cannot overflow.
  if (!frame || *frame < 1 || *frame > MAX_FRAMES || !point || !hold || *hold < 1 || *hold > MAX_FRAMES)
    return std::nullopt;
  return ScriptedPress{*frame, *point, *hold};
}

// "WxH".
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  // Only a lower-case x separates the sides. "10x20x30" fails, since "20x30" is not a whole
  // number.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = ParseInteger<int>(text.substr(0, x));
  auto h = ParseInteger<int>(text.substr(x + 1));
  constexpr int MAX_SIDE = 16384;
  if (!w || !h || *w < 1 || *h < 1 || *w > MAX_SIDE || *h > MAX_SIDE) return std::nullopt;
  return std::make_pair(*w, *h);
}

}  // namespace

CommandLineResult CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 because the first entry is the program's name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLineResult result;
  LaunchOptions& o = result.options;
  // Fills in the error and returns a copy of the result, so each `return fail(...)` ends the
  // parse. The options read up to then stay in it.
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };

  // Flag names without their values. The checks at the end need to know what was typed, which the
  // option values alone cannot tell when a flag repeats a default.
  std::vector<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    // Only arguments that begin with "--" are split, so "-h=1" stays whole and is unknown. The cut
    // is at the first equals sign: "--type=5:a=b" gives the value "5:a=b".
    if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag.resize(eq);
    }
    // A new flag has to be added to one of these two lists as well as to the branches below, or it
    // is refused as unknown.
    const bool takesValue = flag == "--frames" || flag == "--seed" || flag == "--data-dir" || flag == "--dt" ||
                            flag == "--identifier" || flag == "--remote-config" || flag == "--screenshot" ||
                            flag == "--log-events" || flag == "--size" || flag == "--press" || flag == "--type" ||
                            flag == "--scene" || flag == "--record" || flag == "--replay" || flag == "--levels" ||
                            flag == "--video" || flag == "--video-size" || flag == "--video-fps";
    const bool isSwitch = flag == "--headless" || flag == "--help" || flag == "-h" || flag == "--play-sounds" ||
                          flag == "--bot" || flag == "--hand-cursor";
    if (!takesValue && !isSwitch) return fail("unknown argument '" + args[i] + "'");
    given.push_back(flag);
    if (isSwitch) {
      // Refuses forms such as "--headless=1" or "--bot=false", which might otherwise be read as
      // switching something on or off.
      if (inlineValue) return fail(flag + " takes no value");
      if (flag == "--headless")
        o.headless = true;
      else if (flag == "--play-sounds")
        o.playSounds = true;
      else if (flag == "--bot")
        o.bot = true;
      else if (flag == "--hand-cursor")
        o.handCursor = true;
      else
        o.help = true;
      // Help does not end the parse, so a bad argument after it is still an error.
      continue;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= args.size()) return fail(flag + " needs a value");
      // The next argument is taken whatever it looks like, so "--frames --headless" fails as a bad
      // number and not as a missing value. The increment keeps it from being read again as a flag.
      value = args[++i];
    }

    // A flag given twice keeps its last value, except for --press and --type, which add to their
    // lists.
    if (flag == "--frames") {
      auto n = ParseInteger<std::int64_t>(value);
      if (!n || *n < 1 || *n > MAX_FRAMES)
        return fail("--frames wants a whole number from 1 to 1000000000, not '" + value + "'");
      o.host.frames = *n;
    } else if (flag == "--levels") {
      auto n = ParseInteger<std::int64_t>(value);
      if (!n || *n < 1 || *n > MAX_FRAMES)
        return fail("--levels wants a whole number from 1 to 1000000000, not '" + value + "'");
      o.levels = *n;
    } else if (flag == "--seed") {
      auto s = ParseInteger<std::uint64_t>(value);
      if (!s) return fail("--seed wants a whole number from 0 to 18446744073709551615, not '" + value + "'");
      o.seed = *s;
    } else if (flag == "--data-dir") {
      // Empty text can arrive here from "--data-dir=" or from an empty argument.
      if (value.empty()) return fail("--data-dir wants a folder");
      o.dataDir = value;
    } else if (flag == "--identifier") {
      if (!Application::IsValidIdentifier(value))
        return fail("--identifier wants a package identifier (dot-separated letters, digits, '_', '-'), not '" + value +
                    "'");
      o.identifier = value;
    } else if (flag == "--remote-config") {
      if (value.empty()) return fail("--remote-config wants a JSON file");
      o.remoteConfig = value;
    } else if (flag == "--log-events") {
      if (value.empty()) return fail("--log-events wants a file name");
      o.logEvents = value;
    } else if (flag == "--record" || flag == "--replay") {
      if (value.empty()) return fail(flag + " wants a file name");
      (flag == "--record" ? o.record : o.replay) = value;
    } else if (flag == "--video") {
      if (value.empty()) return fail("--video wants a file name");
      o.video.path = value;
    } else if (flag == "--video-size") {
      auto size = ParseSize(value);
      // ParseSize has already limited each side to 1 to 16384; the video's own rule then narrows
      // that further.
      if (!size || !VideoSettings::ValidSide(size->first) || !VideoSettings::ValidSide(size->second))
        return fail("--video-size wants WIDTHxHEIGHT in pixels, each side even and at most " +
                    std::to_string(VideoSettings::MAX_SIDE) + ", not '" + value + "'");
      o.video.width = size->first;
      o.video.height = size->second;
    } else if (flag == "--video-fps") {
      auto fps = ParseInteger<int>(value);
      if (!fps || !VideoSettings::ValidFps(*fps)) return fail("--video-fps wants 30 or 60, not '" + value + "'");
      o.video.fps = *fps;
    } else if (flag == "--dt") {
      auto dt = ParseReal(value);
      // The missing value is tested before it is read. Zero is refused, so a frame step is always
      // above 0.
      if (!dt || *dt <= 0 || *dt > 1) return fail("--dt wants seconds above 0 and at most 1, not '" + value + "'");
      o.host.frameSeconds = *dt;
    } else if (flag == "--scene") {
      // Checks only the form of the name, by plain character ranges that do not depend on the
      // locale. Whether such a scene exists is not decided here.
      const bool plain = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
      });
      if (!plain) return fail("--scene wants a scene name (lower-case letters, digits, '-'), not '" + value + "'");
      o.scene = value;
    } else if (flag == "--screenshot") {
      if (value.empty()) return fail("--screenshot wants a file name");
      o.host.screenshotPath = value;
    } else if (flag == "--size") {
      auto size = ParseSize(value);
      if (!size) return fail("--size wants WIDTHxHEIGHT in pixels (1 to 16384), not '" + value + "'");
      o.host.width = size->first;
      o.host.height = size->second;
    } else if (flag == "--press") {
      auto press = ParsePress(value);
      if (!press)
        return fail("--press wants FRAME:X,Y or FRAME:X,Y:HOLD (frame and hold from 1 to 1000000000), not '" + value +
                    "'");
      if (!o.host.presses.empty()) {
        const ScriptedPress& last = o.host.presses.back();
        // A press at frame 10 held for 3 frames is released at 13, so the next may start at 14.
        // The hold is widened to 64 bits before the sum.
        const std::uint64_t freeFrom = last.frame + static_cast<std::uint64_t>(last.holdFrames) + 1;
        if (press->frame < freeFrom)
          return fail("--press " + value + " must come at frame " + std::to_string(freeFrom) +
                      " or later (presses go in frame order, each after the release of the one before)");
      }
      o.host.presses.push_back(*press);
    } else if (flag == "--type") {
      // Without a colon, substr takes the whole text, so "5" would parse as a frame; the test for
      // a missing colon below refuses it.
      const auto colon = value.find(':');
      auto frame = ParseInteger<std::uint64_t>(std::string_view(value).substr(0, colon));
      if (colon == std::string::npos || colon + 1 == value.size() || !frame || *frame < 1 || *frame > MAX_FRAMES)
        return fail("--type wants FRAME:TEXT (frame from 1 to 1000000000, some text), not '" + value + "'");
      if (!o.host.lines.empty()) {
        // A line typed at frame 7 has its Enter at 8, so the next may come at 9.
        const std::uint64_t freeFrom = o.host.lines.back().frame + 2;
        if (*frame < freeFrom)
          return fail("--type " + value + " must come at frame " + std::to_string(freeFrom) +
                      " or later (lines go in frame order, each after the Enter of the one before)");
      }
      // Splits at the first colon only, so the text may contain more: "5:a:b" types "a:b".
      o.host.lines.push_back({*frame, value.substr(colon + 1)});
    }
  }
  // Looks at the flags given, not at their values, so even a value equal to the default is refused
  // beside a replay. When several clash, the message names the first in this list, not the first
  // typed.
  if (!o.replay.empty())
    for (const char* other :
         {"--record", "--press", "--type", "--seed", "--dt", "--size", "--frames", "--scene", "--bot", "--levels"})
      if (std::find(given.begin(), given.end(), other) != given.end())
        return fail(std::string(other) +
                    " does not go with --replay (the replay sets the seed, scene, screen, step, frames and input)");
  // Asked of the given flags for the same reason: the size and rate fields do not show whether
  // anyone set them.
  const bool videoShaped = std::find(given.begin(), given.end(), "--video-size") != given.end() ||
                           std::find(given.begin(), given.end(), "--video-fps") != given.end();
  if (videoShaped && o.video.path.empty()) return fail("--video-size and --video-fps shape a --video: give one");
  // Runs after the replay check above, so a video run has also passed that check and carries none
  // of the flags it refuses.
  if (!o.video.path.empty() && o.replay.empty()) return fail("--video renders a recorded run: it needs --replay FILE");
  if (!o.video.path.empty() && !o.host.screenshotPath.empty())
    return fail("--screenshot does not go with --video (extract a frame of the video instead)");
  // The smallest level count accepted is 1, so a value above 0 shows that the flag was used.
  if (o.levels > 0 && !o.bot) return fail("--levels counts the bot's levels: it needs --bot");
  if (o.bot && !o.scene.empty()) return fail("--bot plays the game: it takes no --scene");
  return result;
}

// The ranges and defaults in this text are typed out, not built from the constants. A change to a
// limit in Parse, to MAX_FRAMES or to the largest video side has to be repeated here by hand, and
// the frame limit also stands written out in the error messages above.
std::string CommandLine::Usage(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  --headless          run without a window, GPU or audio device, on a simulated clock\n"
         "  --frames N          run N frames (1 or more), then exit 0\n"
         "  --seed S            seed the random generator (0 to 18446744073709551615; default: the clock)\n"
         "  --data-dir DIR      keep saves and preferences in DIR (created at start)\n"
         "  --identifier ID     report ID as the package identifier instead of the build's\n"
         "  --remote-config FILE  read the remote configuration from FILE, a JSON object from key to\n"
         "                      string value (desktop and web builds; default: the build's, or none)\n"
         "  --log-events FILE   write the game's events to FILE, one JSON line each with the frame\n"
         "                      number and game time: level loads, starts, first shots, ends and\n"
         "                      failures, hits, coin changes, analytics and ad events\n"
         "  --dt SECONDS        headless frame step, above 0 and at most 1 (default 0.0166667)\n"
         "  --screenshot FILE   write a PNG of the last frame (window only: headless runs write none)\n"
         "  --size WxH          window size, or the screen size when headless (default 540x960)\n"
         "  --press F:X,Y[:H]   press the pointer at pixel X,Y (origin bottom left) on frame F,\n"
         "                      held H frames (default 1); repeat for more presses, in frame order\n"
         "  --type F:TEXT       type TEXT on frame F and press Enter on frame F + 1 (window and\n"
         "                      headless); repeat for more lines, in frame order\n"
         "  --record FILE       write this run to FILE as a replay: the seed, the scene, the screen and\n"
         "                      the input on its frames (and a window's frame times)\n"
         "  --replay FILE       play the run recorded in FILE back, frame for frame; it sets the seed,\n"
         "                      scene, screen, step and frames (start from the same data folder)\n"
         "  --scene NAME        a check scene instead of the game: \"reference\" (the renderer's\n"
         "                      reference scene), \"interface\" (a caption and a button that changes\n"
         "                      colour when clicked), \"guns\" (the four player guns side by side),\n"
         "                      \"enemies\" (an enemy of each kind and a fallen one's ragdoll),\n"
         "                      \"level\" (a generated course, its enemies and goal tower; --seed picks it)\n"
         "                      or \"screens\" (the in-game interface through one won level)\n"
         "  --play-sounds       play every sound effect and the music in turn, then exit 0\n"
         "  --bot               the bot plays the game, tapping like a finger: the consent window,\n"
         "                      each level and the screens after it (a demo in the window)\n"
         "  --levels N          with --bot: end the run with exit code 0 after N levels\n"
         "  --hand-cursor       draw a hand at each touch (for recording videos), whatever the setting\n"
         "  --video FILE        with --replay: render the replay off screen into FILE, an MP4 video\n"
         "                      with its sound (H.264 and AAC; desktop development builds)\n"
         "  --video-size WxH    the video's size, each side even and at most 4096 (default 1080x1920)\n"
         "  --video-fps N       the video's frame rate, 30 or 60 (default 30)\n"
         "  --help              show this text\n"
         "Values may also be given as --flag=value. A bad command line exits with code 2.\n";
}

}  // namespace Engine

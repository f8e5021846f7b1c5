/*
 * Writes a recorded run as lines of printable ASCII and reads such text back. Serialize puts the
 * header first, then the input events, the recorded clock steps and an end line with the frame
 * count. Parse accepts only that grammar, checking each line as it comes and the totals at the end
 * line, so a file that was cut short or edited badly is refused with its line number. Load reads a
 * file in pieces and hands the text to Parse. Writer and reader share the key table and the number
 * format, so a change to one side needs the same change on the other.
 */
#include "engine/host/Replay.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>

namespace Engine {

namespace {

// Read in both directions by KeyName and KeyFromName. The names are part of the file format:
// renaming one makes existing recordings unreadable, and a key that is to be recorded needs a row
// here.
constexpr std::array<std::pair<Key, const char*>, 9> KEY_NAMES{{
    {Key::Enter, "Enter"},
    {Key::Backspace, "Backspace"},
    {Key::Escape, "Escape"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Tab, "Tab"},
    {Key::BackQuote, "BackQuote"},
}};

// The classic locale keeps the decimal point a '.' and leaves out digit grouping whatever the
// program's global locale is, so a file reads back on another machine.
std::string Number(double value, int digits) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(digits);
  out << value;
  return out.str();
}

// Nine significant digits give every float back exactly; seventeen every double.
std::string FloatText(float value) { return Number(value, std::numeric_limits<float>::max_digits10); }

// The whole text must be the number: "12x", "+5", " 5" and values too large for Int are refused,
// and so is "-1" for an unsigned type.
template <class Int>
bool ReadInteger(std::string_view text, Int& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// The stream itself would skip a leading space and take a '+', so both are refused first to leave
// one way of writing a number. The peek catches trailing characters, as in "1.5x".
bool ReadReal(std::string_view text, double& value) {
  if (text.empty() || text.front() == ' ' || text.front() == '+') return false;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  in >> value;
  return !in.fail() && in.peek() == std::char_traits<char>::eof() && std::isfinite(value);
}

bool ReadFloat(std::string_view text, float& value) {
  double d = 0;
  // Checked before narrowing, because converting a double outside float's range is undefined.
  if (!ReadReal(text, d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  value = static_cast<float>(d);
  return true;
}

// `upper` admits more than capitals: '.', '_' and '+' as well. Build versions and the maths name
// use it; scene names do not.
bool IsNameChar(char c, bool upper) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         (upper && ((c >= 'A' && c <= 'Z') || c == '.' || c == '_' || c == '+'));
}

// From 1 to 64 characters. Spaces are not allowed, since a name has to stay one word of its line.
bool IsName(std::string_view text, bool upper) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!IsNameChar(c, upper)) return false;
  return true;
}

// Lower case only, as Hex writes it; capitals give -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Typed text may hold spaces, line ends or UTF-8 bytes, which would break the line format as they
// are. Byte 0xC3 becomes "c3": 0xC3 >> 4 is 12 and 0xC3 & 15 is 3.
std::string Hex(std::string_view bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // Without the cast a byte above 0x7F could be negative where char is signed and index outside
    // DIGITS.
    const auto b = static_cast<unsigned char>(c);
    out += DIGITS[b >> 4];
    out += DIGITS[b & 15];
  }
  return out;
}

bool FromHex(std::string_view text, std::string& bytes) {
  // The even length keeps text[i + 1] inside the text below. Empty text is refused too, so an
  // event without text cannot be read back.
  if (text.empty() || text.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// Splits at single spaces and keeps empty words: "k  12" gives "k", "" and "12", so a doubled or
// trailing space fails the word counts in Parse. An empty line gives one empty word, which lets
// Parse read w[0] without a check. The words are views into `line` and live no longer than its
// text.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t space = line.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? line.size() : space;
    words.push_back(line.substr(start, end - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  return words;
}

}  // namespace

// A key without a row in KEY_NAMES is written as Enter.
const char* Replay::KeyName(Key key) {
  for (const auto& [k, name] : KEY_NAMES)
    if (k == key) return name;
  return "Enter";
}

bool Replay::KeyFromName(std::string_view name, Key& key) {
  for (const auto& [k, n] : KEY_NAMES)
    if (name == n) {
      key = k;
      return true;
    }
  return false;
}

// The order must match HEADER in Parse. An empty maths name leaves its line out, and an empty
// scene is written as "-" so that the line still has two words.
std::string Replay::Header() const {
  std::string out = std::string(MAGIC) + " " + std::to_string(FORMAT) + "\n";
  out += "build " + build.version + " " + build.variant + " " + build.platform + "\n";
  if (!build.maths.empty()) out += "maths " + build.maths + "\n";
  out += "host " + host + "\n";
  out += "seed " + std::to_string(seed) + "\n";
  out += "scene " + (scene.empty() ? std::string("-") : scene) + "\n";
  out += "size " + std::to_string(width) + " " + std::to_string(height) + "\n";
  // 16 hexadecimal digits and the terminating null; the zero padding matters because Parse wants
  // exactly 16 digits.
  char data[17];
  std::snprintf(data, sizeof data, "%016llx", static_cast<unsigned long long>(dataFingerprint));
  out += std::string("data ") + data + "\n";
  // Chooses the kind of clock: "dt" gives one fixed step for the whole run, while "steps"
  // announces that the length of each frame follows in "t" lines.
  out += frameSeconds > 0 ? "dt " + Number(frameSeconds, std::numeric_limits<double>::max_digits10) + "\n"
                          : std::string("steps\n");
  return out;
}

// The value of the event's kind is the letter that starts the line. Typing "Hi" on frame 5 becomes
// "x 5 4869"; the default case writes the pointer events, which share the form FRAME X Y.
std::string Replay::EventLine(const ReplayEvent& e) {
  const std::string head = std::string(1, static_cast<char>(e.kind)) + " " + std::to_string(e.frame) + " ";
  switch (e.kind) {
    case ReplayEvent::Kind::Key: return head + KeyName(e.key) + "\n";
    case ReplayEvent::Kind::Text: return head + Hex(e.text) + "\n";
    case ReplayEvent::Kind::Size: return head + std::to_string(e.width) + " " + std::to_string(e.height) + "\n";
    default: return head + FloatText(e.position.x) + " " + FloatText(e.position.y) + "\n";
  }
}

// `first` is the frame, counted from 1, that values[0] belongs to; the rest follow on the next
// frames.
std::string Replay::StepsLine(std::uint64_t first, const std::uint32_t* values, std::size_t count) {
  std::string out = "t " + std::to_string(first);
  for (std::size_t i = 0; i < count; ++i) out += " " + std::to_string(values[i]);
  return out + "\n";
}

// Checks nothing itself. For Parse to take the result, the events must be in frame order, and
// `steps` must be empty with a fixed dt or hold one entry per frame without one.
std::string Replay::Serialize() const {
  std::string out = Header();
  for (const ReplayEvent& e : events) out += EventLine(e);
  constexpr std::size_t STEPS_PER_LINE = 30;
  // 65 steps make three lines, starting at frames 1, 31 and 61, the last with 5 values.
  for (std::size_t i = 0; i < steps.size(); i += STEPS_PER_LINE)
    out += StepsLine(i + 1, steps.data() + i, std::min(STEPS_PER_LINE, steps.size() - i));
  return out + "end " + std::to_string(frames) + "\n";
}

// Goes through the text line by line: the header by position, then the events and steps by their
// first word, until the end line. Nothing is skipped or repaired; the first line that does not fit
// ends the parse.
ReplayParseResult Replay::Parse(std::string_view text) {
  ReplayParseResult result;
  Replay& r = result.replay;
  r.frameSeconds = 0;
  std::size_t lineNumber = 0;
  // Replaces the partly filled replay with a fresh one, so a caller that gets an error cannot pick
  // up half a recording.
  auto fail = [&](const std::string& message) {
    result.error = "replay line " + std::to_string(lineNumber) + ": " + message;
    result.replay = Replay();
    return result;
  };
  if (text.size() > MAX_FILE_BYTES) {
    result.error = "the replay file is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
    return result;
  }
  if (text.empty()) {
    result.error = "the replay file is empty";
    return result;
  }

  // The header, in its fixed order.
  static constexpr std::array<const char*, 8> HEADER{MAGIC, "build", "host", "seed", "scene", "size", "data", "dt"};
  std::size_t at = 0;
  bool ended = false;
  // The lowest frame an event may have. It then follows the last event read; "t" lines do not move
  // it, so steps and events may be mixed in the file.
  std::uint64_t lastFrame = 1;
  std::size_t mathsLines = 0;
  while (at < text.size()) {
    const std::size_t newline = text.find('\n', at);
    // Each line must end in a newline, the last one included; otherwise a number cut off in the
    // middle could pass as a shorter one.
    if (newline == std::string_view::npos) {
      ++lineNumber;
      return fail("the last line has no end (the file is cut short)");
    }
    const std::string_view line = text.substr(at, newline - at);
    at = newline + 1;
    ++lineNumber;
    if (ended) return fail("text after the end line");
    // This also refuses carriage returns, so a file whose line ends were converted to CR LF does
    // not parse.
    for (char c : line)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
        return fail("a character that is not printable ASCII");
    const std::vector<std::string_view> w = Words(line);
    const std::string_view tag = w[0];

    // The maths line follows the build line; a file of an older build has none.
    if (lineNumber == 3 && tag == "maths") {
      if (w.size() != 2 || !IsName(w[1], true)) return fail("maths wants the name of the build's maths");
      r.build.maths = std::string(w[1]);
      mathsLines = 1;
      continue;
    }
    const std::size_t headerLine = lineNumber - mathsLines;
    if (headerLine <= HEADER.size()) {
      const std::string expected = HEADER[headerLine - 1];
      // The last header line has two accepted forms, "dt" and "steps"; the other lines have just
      // the one in HEADER.
      const bool dtLine = headerLine == HEADER.size();
      if (dtLine ? (tag != "dt" && tag != "steps") : tag != expected) {
        if (lineNumber == 1) return fail("not a replay file (it does not begin with \"" + expected + "\")");
        return fail("\"" + (dtLine ? std::string("dt\" or \"steps") : expected) + "\" expected here");
      }
      switch (headerLine) {
        case 1: {
          int format = 0;
          if (w.size() != 2 || !ReadInteger(w[1], format)) return fail("no format number");
          if (format != FORMAT)
            return fail("replay format " + std::string(w[1]) + " is not known to this build (it reads " +
                        std::to_string(FORMAT) + ")");
          break;
        }
        case 2:
          if (w.size() != 4 || !IsName(w[1], true) || (w[2] != "development" && w[2] != "release") ||
              (w[3] != "desktop" && w[3] != "web"))
            return fail("build wants VERSION development|release desktop|web");
          r.build = {std::string(w[1]), std::string(w[2]), std::string(w[3]), {}};
          break;
        case 3:
          if (w.size() != 2 || (w[1] != "headless" && w[1] != "window" && w[1] != "web"))
            return fail("host wants headless, window or web");
          r.host = std::string(w[1]);
          break;
        case 4:
          if (w.size() != 2 || !ReadInteger(w[1], r.seed)) return fail("seed wants a whole number");
          break;
        case 5:
          if (w.size() != 2 || !(w[1] == "-" || IsName(w[1], false))) return fail("scene wants a scene name or -");
          r.scene = w[1] == "-" ? std::string() : std::string(w[1]);
          break;
        case 6:
          if (w.size() != 3 || !ReadInteger(w[1], r.width) || !ReadInteger(w[2], r.height) || r.width < 1 ||
              r.height < 1 || r.width > MAX_SIDE || r.height > MAX_SIDE)
            return fail("size wants WIDTH HEIGHT from 1 to " + std::to_string(MAX_SIDE));
          break;
        case 7:
          if (w.size() != 2 || w[1].size() != 16 || w[1].find_first_not_of("0123456789abcdef") != std::string::npos)
            return fail("data wants 16 hexadecimal digits");
          // The result needs no check: the line above has made sure of 16 hexadecimal digits,
          // which exactly fill 64 bits.
          std::from_chars(w[1].data(), w[1].data() + 16, r.dataFingerprint, 16);
          break;
        default:
          if (tag == "steps") {
            if (w.size() != 1) return fail("steps takes no value");
            // Zero marks a run with recorded steps; the checks at "t" and "end" rely on it.
            r.frameSeconds = 0;
          } else if (w.size() != 2 || !ReadReal(w[1], r.frameSeconds) || r.frameSeconds <= 0 || r.frameSeconds > 1) {
            return fail("dt wants seconds above 0 and at most 1");
          }
          break;
      }
      continue;
    }

    if (tag == "end") {
      if (w.size() != 2 || !ReadInteger(w[1], r.frames) || r.frames < 1 || r.frames > MAX_FRAMES)
        return fail("end wants the frame count, 1 to " + std::to_string(MAX_FRAMES));
      // The last event is enough to look at, as the events were held to frame order while they
      // were read.
      if (!r.events.empty() && r.events.back().frame > r.frames)
        return fail("an event on frame " + std::to_string(r.events.back().frame) + " after the last frame");
      // Without a fixed dt every frame needs its own step, so the two counts must agree.
      if (r.frameSeconds == 0 && r.steps.size() != r.frames)
        return fail(std::to_string(r.steps.size()) + " steps for " + std::to_string(r.frames) + " frames");
      ended = true;
      continue;
    }
    if (w.size() < 2) return fail("\"" + std::string(tag) + "\" wants a frame");
    std::uint64_t frame = 0;
    if (!ReadInteger(w[1], frame) || frame < 1 || frame > MAX_FRAMES)
      return fail("a frame from 1 to " + std::to_string(MAX_FRAMES) + " expected, not '" + std::string(w[1]) + "'");

    if (tag == "t") {
      if (r.frameSeconds > 0) return fail("steps in a replay with a fixed dt");
      // Steps carry no frame of their own, only their place in the list. After a line of 30 values
      // from frame 1 the next must say 31; a gap or overlap would shift the later frames.
      if (frame != r.steps.size() + 1)
        return fail("steps from frame " + std::to_string(frame) + ", where frame " +
                    std::to_string(r.steps.size() + 1) + " was next");
      if (w.size() < 3) return fail("t wants at least one step");
      for (std::size_t i = 2; i < w.size(); ++i) {
        std::uint64_t micros = 0;
        if (!ReadInteger(w[i], micros) || micros > MAX_STEP_MICROS)
          return fail("a step wants microseconds from 0 to " + std::to_string(MAX_STEP_MICROS));
        if (r.steps.size() >= MAX_FRAMES) return fail("more steps than frames");
        r.steps.push_back(static_cast<std::uint32_t>(micros));
      }
      continue;
    }

    // Equal frames are fine: several events on one frame keep their order in the file.
    if (frame < lastFrame)
      return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
    ReplayEvent e;
    e.frame = frame;
    if (tag == "d" || tag == "m" || tag == "u" || tag == "c") {
      if (w.size() != 4 || !ReadFloat(w[2], e.position.x) || !ReadFloat(w[3], e.position.y))
        return fail("a pointer event wants FRAME X Y (finite numbers)");
      // The cast holds because the tag was just matched against the four pointer letters.
      e.kind = static_cast<ReplayEvent::Kind>(tag[0]);
    } else if (tag == "k") {
      if (w.size() != 3 || !KeyFromName(w[2], e.key)) return fail("k wants FRAME and a key name");
      e.kind = ReplayEvent::Kind::Key;
    } else if (tag == "x") {
      // Two hexadecimal digits stand for one byte, hence the doubled limit, which is tested before
      // anything is decoded.
      if (w.size() != 3 || w[2].size() > 2 * MAX_TEXT_BYTES || !FromHex(w[2], e.text))
        return fail("x wants FRAME and up to " + std::to_string(MAX_TEXT_BYTES) + " bytes of text in hex");
      e.kind = ReplayEvent::Kind::Text;
    } else if (tag == "s") {
      if (w.size() != 4 || !ReadInteger(w[2], e.width) || !ReadInteger(w[3], e.height) || e.width < 1 || e.height < 1 ||
          e.width > MAX_SIDE || e.height > MAX_SIDE)
        return fail("s wants FRAME WIDTH HEIGHT (1 to " + std::to_string(MAX_SIDE) + ")");
      e.kind = ReplayEvent::Kind::Size;
    } else {
      // Shortened to 32 characters so that a long line of junk does not fill the error message.
      return fail("unknown record '" + std::string(tag.substr(0, 32)) + "'");
    }
    lastFrame = frame;
    r.events.push_back(std::move(e));
  }
  if (lineNumber < HEADER.size() + mathsLines) {
    ++lineNumber;
    return fail("the header ends early (the file is cut short)");
  }
  if (!ended) {
    ++lineNumber;
    return fail("no end line (the recording was cut short)");
  }
  return result;
}

ReplayParseResult Replay::Load(const std::string& path) {
  ReplayParseResult result;
  // Binary mode hands Parse the bytes as they are, without the translation of line ends that text
  // mode does on some platforms.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "cannot read the replay file " + path;
    return result;
  }
  std::string text;
  char buffer[65536];
  // The last read normally comes up short and fails, but gcount still tells how much arrived. A
  // file of 70000 bytes gives 65536 and then 4464, and the next read gives 0 and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Tested after each piece, so an oversized file is given up early instead of being read into
    // memory whole.
    if (text.size() > MAX_FILE_BYTES) {
      result.error = path + " is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes: not a replay file";
      return result;
    }
  }
  // Tells a read error apart from the normal end of the file, which would otherwise look like a
  // recording cut short.
  if (in.bad()) {
    result.error = "reading the replay file " + path + " failed";
    return result;
  }
  result = Parse(text);
  if (!result.Ok()) result.error = path + ": " + result.error;
  return result;
}

}  // namespace Engine

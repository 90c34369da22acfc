// Input recordings; see input_record.h.
#include "input_record.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <sstream>

#include "app/Game_Application.h"
#include "engine/director.h"
#include "engine/events.h"
#include "host_list.h"

namespace voltaris {
namespace {
// Turns input events into lines of text and back, and hands them to the running game. On the way
// out, InputRecorder writes one header line at open and then a line per event through formatEvent.
// On the way in, parseRecording pulls bounded lines, splits them into words, gives the first
// meaningful one to readHeader and the later ones to readEvent. InputPlayer then walks the parsed
// events by index and passes those that are due to applyInput. Writer and reader share the name
// table and the two field predicates, so a change to either changes the file format on both sides.
constexpr const char* kMagic = "voltaris-input";

struct KindName {
  InputKind kind;
  const char* name;
};
// Searched both ways: nameOf goes from kind to name, readEvent from name to kind. A kind without a
// row here would be written as "?", which readEvent then refuses as an unknown event.
constexpr KindName kKindNames[] = {
    {InputKind::TouchBegan, "touch-began"}, {InputKind::TouchMoved, "touch-moved"},
    {InputKind::TouchEnded, "touch-ended"}, {InputKind::TouchCancelled, "touch-cancelled"},
    {InputKind::KeyPressed, "key-pressed"}, {InputKind::KeyReleased, "key-released"},
    {InputKind::Background, "background"},  {InputKind::Foreground, "foreground"},
};

const char* nameOf(InputKind kind) {
  for (const auto& entry : kKindNames) {
    if (entry.kind == kind) return entry.name;
  }
  return "?";
}

// TouchCancelled is left out on purpose: its line carries no point, and applyInput calls
// touchCancelled without one. Together with hasKey this decides both the words formatEvent writes
// and the count readEvent demands.
bool hasLocation(InputKind kind) {
  return kind == InputKind::TouchBegan || kind == InputKind::TouchMoved || kind == InputKind::TouchEnded;
}
bool hasKey(InputKind kind) {
  return kind == InputKind::KeyPressed || kind == InputKind::KeyReleased;
}

// The shortest text that reads back as the same float, so a replay touches
// exactly where the recording did.
std::string floatText(float value) {
  char buffer[32];
#ifdef __EMSCRIPTEN__
  // The browser's C++ library has no floating-point to_chars; nine digits read back as the same float.
  const int length = std::snprintf(buffer, sizeof buffer, "%.9g", double(value));
  return length > 0 ? std::string(buffer, std::size_t(length)) : "0";
#else
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string has to be built from the buffer up to
  // `end`.
  return ec == std::errc() ? std::string(buffer, end) : "0";
#endif
}

// A token as an error message shows it: quoted, cut to a short prefix (a
// damaged file may hold megabytes without a space), control bytes as '?'.
std::string quoted(const std::string& token) {
  constexpr std::size_t kShownBytes = 32;
  std::size_t shown = token.size();
  if (shown > kShownBytes) {
    shown = kShownBytes;
    // Steps back while the first byte left out is a UTF-8 continuation byte (10xxxxxx). With a
    // three-byte letter at bytes 31 to 33, token[32] is a continuation, so `shown` drops to 31,
    // where the lead byte stands, and the letter is left out whole.
    while (shown > 0 && (static_cast<unsigned char>(token[shown]) & 0xC0) == 0x80)
      --shown;  // whole UTF-8 letters
  }
  std::string out = "'";
  for (std::size_t i = 0; i < shown; ++i) {
    const unsigned char byte = static_cast<unsigned char>(token[i]);
    out += byte < 0x20 || byte == 0x7F ? '?' : token[i];
  }
  if (shown < token.size()) out += "\u2026";
  return out + "'";
}

// Succeeds only when the whole text is one number that fits T: "12a" stops at the 'a' and fails
// the `ptr == end` test, a value too large comes back in `ec`, and leading spaces or a plus sign
// are refused. Use `out` only after true, since "12a" has already stored 12 in it.
template <class T>
bool readNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool readFloat(const std::string& text, float& out) {
#ifdef __EMSCRIPTEN__
  // No floating-point from_chars there: strtof, on the whole token only.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would look like a failure here.
  errno = 0;
  out = std::strtof(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
#else
  // from_chars also accepts "inf" and "nan"; the finite check keeps them out of touch points.
  return readNumber(text, out) && std::isfinite(out);
#endif
}

// "WxH", both sides whole numbers from 1 to 16384.
bool readSize(const std::string& text, engine::Size& out) {
  const auto x = text.find('x');
  int w = 0, h = 0;
  // Splits at the first 'x', so a second one ends up in the height's text and fails there: "1x2x3"
  // gives "1" and "2x3". A missing side is an empty text, which readNumber refuses.
  if (x == std::string::npos || !readNumber(text.substr(0, x), w) || !readNumber(text.substr(x + 1), h))
    return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  out = {float(w), float(h)};
  return true;
}

// Converts to int because readSize takes whole numbers only; std::to_string on the float would
// give "720.000000".
std::string sizeText(engine::Size size) {
  return std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
}

// Runs of spaces and tabs count as one separator, so no word is ever empty. parseRecording relies
// on that when it looks at the first character of the first word.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

enum class LineRead { Whole, Torn, TooLong, End };

// The next line without its line break: Whole when a line break ended it,
// Torn when the input ended first, End when nothing was left, and TooLong as
// soon as it grows past the bound, read no further.
LineRead readLine(std::istream& in, std::string& line) {
  line.clear();
  for (auto c = in.get(); c != std::istream::traits_type::eof(); c = in.get()) {
    if (c == '\n') return LineRead::Whole;
    // Tested before the byte is added: a line of exactly 4096 bytes followed by a line break is
    // still Whole, and the 4097th byte makes it TooLong. A '\r' counts too, as it is removed
    // later.
    if (line.size() == kMaxRecordLineBytes) return LineRead::TooLong;
    line += char(c);
  }
  return line.empty() ? LineRead::End : LineRead::Torn;
}

// Reads the header's words; an empty string when fine, else the fault.
std::string readHeader(const std::vector<std::string>& fields, InputRecordHeader& header) {
  // The magic word and the version are checked before the fields, so a recording in another format
  // is reported by its version and not by some field it happens to have. The fields after them may
  // come in any order, and a repeated one overwrites the earlier value.
  if (fields.size() < 2 || fields[0] != kMagic)
    return "not an input recording (no \"voltaris-input\" header)";
  int version = 0;
  if (!readNumber(fields[1], version) || version != kInputRecordVersion)
    return "format version " + quoted(fields[1]) + " is not " + std::to_string(kInputRecordVersion);
  bool haveDesign = false, haveLanguage = false;
  for (std::size_t i = 2; i < fields.size(); ++i) {
    const std::string& field = fields[i];
    const auto eq = field.find('=');
    // A word without '=' becomes a key with an empty value, so a bare "seed" is reported as a bad
    // seed. The npos case needs its own branch because npos + 1 wraps to 0 and would make the
    // whole word the value.
    const std::string key = field.substr(0, eq), value = eq == std::string::npos ? "" : field.substr(eq + 1);
    if (key == "seed") {
      uint32_t seed = 0;
      if (!readNumber(value, seed)) return "seed " + quoted(value) + " is not a number from 0 to 4294967295";
      header.seed = seed;
    } else if (key == "device") {
      engine::Size size;
      if (value == "none") {
        header.device.reset();
      } else if (readSize(value, size)) {
        header.device = size;
      } else {
        return "device " + quoted(value) + " is not a size like 768x1024 or none";
      }
    } else if (key == "design") {
      if (!readSize(value, header.design)) return "design " + quoted(value) + " is not a size like 720x1280";
      haveDesign = true;
    } else if (key == "lang") {
      if (value != "ko" && value != "en") return "lang " + quoted(value) + " is not ko or en";
      header.language = value == "ko" ? engine::Language::Korean : engine::Language::English;
      haveLanguage = true;
    } else {
      return "unknown header field " + quoted(field);
    }
  }
  // Seed and device may be missing, but these two may not: otherwise the struct's defaults,
  // 720x1280 and English, would silently stand in for what the session really used.
  if (!haveDesign) return "the header has no design size";
  if (!haveLanguage) return "the header has no lang";
  return {};
}

// Reads an event line's words; an empty string when fine, else the fault.
std::string readEvent(const std::vector<std::string>& fields, InputEvent& event, bool& isEnd) {
  // The caller skips lines without words, so fields[0] exists. The unsigned type refuses a minus
  // sign, and 0 is refused because the numbering starts at 1.
  if (!readNumber(fields[0], event.frame) || event.frame == 0 || event.frame > kMaxRecordedFrame)
    return "frame " + quoted(fields[0]) + " is not a frame number from 1 to " +
           std::to_string(kMaxRecordedFrame) + " (414 days at 60 fps)";
  if (fields.size() < 2) return "no event after the frame";
  const std::string& name = fields[1];
  // "end" has no row in kKindNames, so it must be recognised before the search. For such a line
  // only event.frame is meaningful.
  isEnd = name == "end";
  if (isEnd) return fields.size() == 2 ? "" : "\"end\" takes nothing after it";
  bool known = false;
  for (const auto& entry : kKindNames) {
    if (name == entry.name) {
      event.kind = entry.kind;
      known = true;
    }
  }
  if (!known) return "unknown event " + quoted(name);
  // Counts the frame and the name as well: "12 touch-moved 360 640" has four words, "12
  // key-pressed 6" three, "12 background" two. The exact match is also what allows fields[2] and
  // fields[3] to be read below.
  const std::size_t wanted = hasLocation(event.kind) ? 4 : hasKey(event.kind) ? 3 : 2;
  if (fields.size() != wanted) {
    return name + (wanted == 4   ? " needs x and y"
                   : wanted == 3 ? " needs a key code"
                                 : " takes nothing after it");
  }
  if (hasLocation(event.kind) &&
      (!readFloat(fields[2], event.location.x) || !readFloat(fields[3], event.location.y)))
    return name + " needs x and y as numbers, not " + quoted(fields[2]) + " " + quoted(fields[3]);
  if (hasKey(event.kind) && !readNumber(fields[2], event.keyCode))
    return name + " needs a whole key code, not " + quoted(fields[2]);
  return {};
}
}  // namespace

// A missing seed is left out, while a missing device is spelled "none". With seed 7, no device and
// the default design and language, the line is "voltaris-input 1 seed=7 device=none
// design=720x1280 lang=en".
std::string formatHeader(const InputRecordHeader& header) {
  std::string line = std::string(kMagic) + " " + std::to_string(kInputRecordVersion);
  if (header.seed) line += " seed=" + std::to_string(*header.seed);
  line += " device=" + (header.device ? sizeText(*header.device) : std::string("none"));
  line += " design=" + sizeText(header.design);
  line += std::string(" lang=") + (header.language == engine::Language::Korean ? "ko" : "en");
  return line;
}

std::string formatEvent(const InputEvent& event) {
  std::string line = std::to_string(event.frame) + " " + nameOf(event.kind);
  if (hasLocation(event.kind)) line += " " + floatText(event.location.x) + " " + floatText(event.location.y);
  if (hasKey(event.kind)) line += " " + std::to_string(event.keyCode);
  return line;
}

std::optional<InputRecording> parseRecording(std::istream& in, const std::string& name, std::string* error) {
  InputRecording recording;
  bool haveHeader = false;
  uint64_t lineNumber = 0;
  // Captures lineNumber by reference, so a message names the line being read when the fault is
  // found, counted from 1.
  auto where = [&] { return name + ":" + std::to_string(lineNumber) + ": "; };
  auto fail = [&](const std::string& why) -> std::optional<InputRecording> {
    if (error) *error = where() + why;
    return std::nullopt;
  };
  std::string line;
  for (LineRead read; (read = readLine(in, line)) != LineRead::End;) {
    ++lineNumber;
    if (read == LineRead::TooLong)
      return fail("a line longer than " + std::to_string(kMaxRecordLineBytes) +
                  " bytes: not an input recording, or a damaged one");
    // The writer ends every line, so a line that runs into the end of the
    // file was cut by a crash, maybe inside its last number: replaying it
    // could touch a wrong point.
    const bool torn = read == LineRead::Torn;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> fields = words(line);
    // Comes before the torn check, so a last comment without a line break is skipped without a
    // warning. Comments may also stand before the header or after the end line.
    if (fields.empty() || fields[0][0] == '#') continue;  // blank lines and comments
    // A torn "end" line is dropped like a torn event: endFrame stays empty and
    // InputPlayer::lastFrame falls back to the last event's frame.
    if (torn) {
      if (!haveHeader) return fail("the header has no line break after it: the recording was cut short");
      recording.warning =
          where() + "the last line has no line break (cut short by a crash?); replaying without it";
      break;
    }
    if (!haveHeader) {
      if (std::string why = readHeader(fields, recording.header); !why.empty()) return fail(why);
      haveHeader = true;
      continue;
    }
    if (recording.endFrame) return fail("nothing may follow the \"end\" line");
    InputEvent event;
    bool isEnd = false;
    if (std::string why = readEvent(fields, event, isEnd); !why.empty()) return fail(why);
    // Several events may share a frame, but none may go back: after frame 12, another 12 passes
    // and 11 is a fault. InputPlayer::deliver depends on this order, as it stops at the first
    // event that is not due yet.
    const uint64_t previous = recording.events.empty() ? 0 : recording.events.back().frame;
    // The end names the last frame stepped; input that came after it is kept
    // but never played.
    if (!isEnd && event.frame < previous)
      return fail("frame " + std::to_string(event.frame) + " comes after frame " + std::to_string(previous));
    if (isEnd) {
      recording.endFrame = event.frame;
    } else {
      recording.events.push_back(event);
    }
  }
  // readLine sees a read error as the end of input, so the two are told apart only here. Without
  // this check a recording cut off by a failing disk would pass as a complete one.
  if (in.bad()) {
    if (error) *error = name + ": cannot be read after line " + std::to_string(lineNumber);
    return std::nullopt;
  }
  if (!haveHeader) {
    lineNumber = 1;
    return fail("empty, not an input recording");
  }
  return recording;
}

std::optional<InputRecording> readRecording(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  // On some systems a folder can be opened as a file and fails only when read, so it gets its own
  // message first. Passing `ec` keeps is_directory from throwing; if the query fails, the open
  // below reports the problem.
  if (std::filesystem::is_directory(file, ec)) {
    if (error) *error = file.string() + ": is a folder, not a recording";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot open the recording";
    return std::nullopt;
  }
  return parseRecording(in, file.string(), error);
}

void applyInput(const InputEvent& event) {
  engine::Director& director = engine::Director::instance();
  engine::EventDispatcher& events = director.events();
  switch (event.kind) {
    case InputKind::TouchBegan:
      events.touchBegan(event.location);
      break;
    case InputKind::TouchMoved:
      events.touchMoved(event.location);
      break;
    case InputKind::TouchEnded:
      events.touchEnded(event.location);
      break;
    case InputKind::TouchCancelled:
      events.touchCancelled();
      break;
    case InputKind::KeyPressed:
      // The host list is offered the back key first, and when it takes the key the game does not
      // see it. The argument is false for a press and true for the release below.
      if (event.keyCode == engine::kKeyBack && takeBackKeyForHostList(false)) break;
      events.keyPressed(event.keyCode);
      break;
    case InputKind::KeyReleased:
      if (event.keyCode == engine::kKeyBack && takeBackKeyForHostList(true)) break;
      events.keyReleased(event.keyCode);
      break;
    case InputKind::Background:
      Game_Application::Set_EnterBackground();
      break;
    case InputKind::Foreground:
      Game_Application::Set_EnterForeground();
      break;
  }
}

std::unique_ptr<InputRecorder> InputRecorder::open(const std::filesystem::path& file,
                                                   const InputRecordHeader& header, std::string* error) {
  // The constructor is private, so make_unique could not call it.
  std::unique_ptr<InputRecorder> recorder(new InputRecorder());
  recorder->file_ = file;
  recorder->out_.open(file, std::ios::binary | std::ios::trunc);
  // Flushing the header at once brings out a path or disk that cannot be written here, before any
  // input has been recorded.
  if (!recorder->out_ || !(recorder->out_ << formatHeader(header) << '\n') || !recorder->out_.flush()) {
    if (error) *error = file.string() + ": cannot write the recording";
    return nullptr;
  }
  return recorder;
}

void InputRecorder::record(const InputEvent& event) {
  // The write is not checked here: a failed stream stays failed, and the next flush finds it.
  if (!failed_) out_ << formatEvent(event) << '\n';
}

// The first failure sets failed_ for good. Only that call fills `error`; later ones return false
// and leave it alone, so the caller has one message to show.
bool InputRecorder::flush(std::string* error) {
  if (failed_) return false;
  if (!out_.flush()) {
    failed_ = true;
    if (error) *error = file_.string() + ": cannot write the recording any more; recording stops";
    return false;
  }
  return true;
}

bool InputRecorder::finish(uint64_t lastFrame, std::string* error) {
  if (!failed_) out_ << lastFrame << " end\n";
  return flush(error);
}

void InputPlayer::deliver(uint64_t frame) {
  // Applying may do anything the game does; take the index first.
  while (next_ < recording_.events.size() && recording_.events[next_].frame <= frame) {
    applyInput(recording_.events[next_++]);
  }
}

uint64_t InputPlayer::lastFrame() const {
  if (recording_.endFrame) return *recording_.endFrame;
  return recording_.events.empty() ? 0 : recording_.events.back().frame;
}

}  // namespace voltaris

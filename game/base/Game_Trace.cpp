// The event trace; see Game_Trace.h.
#include "base/Game_Trace.h"

#include <cxxabi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/director.h"

namespace {

// At most one of file and buffer is set, because Open and Open_Buffer both go through Close, which
// resets the whole struct. With neither set, Emit drops the line.
struct Sink {
  std::FILE* file = nullptr;
  std::string path;
  std::string* buffer = nullptr;
  // Raised by Emit at the first failed write or flush and cleared by Close. While it is up no
  // further line is tried, so the file has no gap in the middle and the fault is printed once.
  bool failed = false;
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

// One line being built: `{"f":N,"e":"event"` then fields, then `}`.
class Line {
 public:
  explicit Line(const char* event) {
    // The first two fields are written by hand because Key puts a comma before its field. A save
    // at frame 12 ends up as {"f":12,"e":"save"} and a newline.
    text_ = "{\"f\":" + std::to_string(engine::Director::instance().frameCount()) + ",\"e\":";
    String(event);
  }
  // The key is copied without escaping, so it must hold no quote, backslash or control byte. A
  // value has to follow before the next Key or Finish, or the line is not valid JSON.
  Line& Key(const char* key) {
    text_ += ",\"";
    text_ += key;
    text_ += "\":";
    return *this;
  }
  Line& Int(const char* key, long long value) {
    Key(key);
    text_ += std::to_string(value);
    return *this;
  }
  Line& True(const char* key) {
    Key(key);
    text_ += "true";
    return *this;
  }
  Line& Str(const char* key, std::string_view value) {
    Key(key);
    String(value);
    return *this;
  }
  Line& Ints(const char* key, const std::vector<Index_Car>& values) {
    Key(key);
    Array(values);
    return *this;
  }
  // Raw JSON after a key, for nested arrays.
  std::string& Text() { return text_; }
  // Writes no key, so Write_Hint can call it once per row to nest arrays. An empty vector gives
  // [].
  void Array(const std::vector<Index_Car>& values) {
    text_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i) text_ += ',';
      text_ += std::to_string(static_cast<int>(values[i]));
    }
    text_ += ']';
  }
  std::string Finish() { return text_ + "}\n"; }

 private:
  // A JSON string: quotes, backslashes and control bytes escaped; other bytes
  // (UTF-8) as they are.
  void String(std::string_view value) {
    text_ += '"';
    for (const char c : value) {
      // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test below
      // 0x20, so the comparison needs the unsigned value.
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += c;
      } else if (byte < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        text_ += escaped;
      } else {
        text_ += c;
      }
    }
    text_ += '"';
  }

  std::string text_;
};

void Emit(Line& line) {
  Sink& sink = TheSink();
  const std::string text = line.Finish();
  if (sink.buffer) {
    sink.buffer->append(text);
    return;
  }
  if (!sink.file || sink.failed) return;
  // Flushed per line: a crash keeps every event before it.
  if (std::fwrite(text.data(), 1, text.size(), sink.file) == text.size() && std::fflush(sink.file) == 0)
    return;
  // Copied at once, since the fprintf below may change errno.
  const int why = errno;
  sink.failed = true;
  std::fprintf(stderr, "voltaris: %s: the trace could not be written (%s); it stops here\n",
               sink.path.c_str(), std::strerror(why));
}

}  // namespace

bool Game_Trace::Open(const std::string& path, std::string* error) {
  // The old trace ends before the new file is tried, so when fopen fails tracing is left off
  // rather than going on in the old file.
  Close();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error) *error = path + ": cannot write the trace (" + std::strerror(errno) + ")";
    return false;
  }
  Sink& sink = TheSink();
  sink.file = file;
  sink.path = path;
  s_bOn = true;
  return true;
}

void Game_Trace::Open_Buffer(std::string* buffer) {
  Close();
  TheSink().buffer = buffer;
  // A null buffer leaves tracing off, the same as calling Close.
  s_bOn = buffer != nullptr;
}

bool Game_Trace::Close() {
  Sink& sink = TheSink();
  bool fine = !sink.failed;
  // The file is closed even after a failed write. Testing fine last keeps a second message from
  // being printed for a fault Emit has already told.
  if (sink.file && std::fclose(sink.file) != 0 && fine) {
    std::fprintf(stderr, "voltaris: %s: the trace could not be written (%s)\n", sink.path.c_str(),
                 std::strerror(errno));
    fine = false;
  }
  // Forgets the buffer without freeing it, as it belongs to the caller.
  sink = Sink{};
  s_bOn = false;
  return fine;
}

std::string Game_Trace::ClassName(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc and must be freed here. On failure the pointer is
  // null, the raw type name is used instead, and free does nothing.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name ? name : type.name();
  std::free(name);
  return result;
}

void Game_Trace::Write_Name(const char* event, std::string_view name) {
  Line line(event);
  line.Str("name", name);
  Emit(line);
}

void Game_Trace::Write_Int(const char* event, const char* field, int value) {
  Line line(event);
  line.Int(field, value);
  Emit(line);
}

void Game_Trace::Write_Hint(const std::vector<Cell>& cells, const std::vector<Index_Car>& cars,
                            const std::vector<std::vector<Index_Car>>& board) {
  Line line("hint");
  line.Key("cells");
  // A reference into the line's own string, so what is appended here and what line.Ints and
  // line.Key add land in one text, in call order.
  std::string& text = line.Text();
  text += '[';
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i) text += ',';
    // Cells (2,0) and (2,1) come out as [[2,0],[2,1]].
    text += '[' + std::to_string(cells[i][0]) + ',' + std::to_string(cells[i][1]) + ']';
  }
  text += ']';
  line.Ints("cars", cars);
  line.Key("board");
  text += '[';
  for (std::size_t row = 0; row < board.size(); ++row) {
    if (row) text += ',';
    line.Array(board[row]);
  }
  text += ']';
  Emit(line);
}

void Game_Trace::Write_Judge(const std::vector<Index_Car>& picks, int state) {
  Line line("judge");
  line.Ints("picks", picks).Int("state", state);
  Emit(line);
}

void Game_Trace::Write_Monster(int index, int hp, bool appear) {
  Line line("monster");
  line.Int("index", index).Int("hp", hp);
  // Written only when true; a reader takes a missing field as false.
  if (appear) line.True("appear");
  Emit(line);
}

void Game_Trace::Write_Sound(const char* event, int id, bool loop) {
  Line line(event);
  line.Int("id", id);
  if (loop) line.True("loop");
  Emit(line);
}

void Game_Trace::Write_Host(std::string_view call, const int* arg) {
  Line line("host");
  line.Str("call", call);
  // The pointer tells "no argument" from an argument of 0, which is still written.
  if (arg) line.Int("arg", *arg);
  Emit(line);
}

void Game_Trace::Write_Save(bool saved) {
  Line line("save");
  if (!saved) line.True("failed");
  Emit(line);
}

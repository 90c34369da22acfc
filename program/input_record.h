// Recording a session's input to a text file and playing it back.
//
// A recording holds every touch, key and trip to the background the game
// received, each with the director frame it came just before (the frame
// count plus one when it arrived, as `HeadlessRunner` counts), and a header
// with what the replay needs to start the same way: seed, device, design
// size, language. Played back before the same frames from the same start,
// it gives the same game. docs/program.md describes the format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/math.h"

namespace voltaris {

/// The version written in, and accepted from, a recording's header.
inline constexpr int kInputRecordVersion = 1;

/// The largest frame number a recording may carry: 2^31 - 1 frames, 414 days
/// at 60 frames a second, more than any session runs. A larger number is a
/// damaged file, and a headless replay running to it would never end.
inline constexpr uint64_t kMaxRecordedFrame = 2147483647;

/// The longest line a recording may hold, in bytes without the line break.
/// The recorder's lines are under a hundred bytes; a longer one is damage or
/// not a recording at all (an endless input without a line break), and it is
/// refused as soon as it passes the bound instead of being read to its end.
inline constexpr std::size_t kMaxRecordLineBytes = 4096;

enum class InputKind {
  TouchBegan,
  TouchMoved,
  TouchEnded,
  TouchCancelled,
  KeyPressed,
  KeyReleased,
  Background,  ///< The app went to the background (the frame loop stops).
  Foreground,  ///< The app came back.
};

/// One input, delivered just before director frame `frame` is stepped.
struct InputEvent {
  uint64_t frame = 1;
  InputKind kind = InputKind::TouchBegan;
  engine::Vec2 location;  ///< World point; touches other than "cancelled" only.
  int keyCode = 0;        ///< Keys only.
  bool operator==(const InputEvent& other) const {
    return frame == other.frame && kind == other.kind && location.x == other.location.x &&
           location.y == other.location.y && keyCode == other.keyCode;
  }
};

/// The start of the session the events belong to.
struct InputRecordHeader {
  std::optional<uint32_t> seed;
  std::optional<engine::Size> device;  ///< The emulated device, when there was one.
  engine::Size design{720, 1280};
  engine::Language language = engine::Language::English;
  bool operator==(const InputRecordHeader&) const = default;
};

/// A whole recording as read from a file.
struct InputRecording {
  InputRecordHeader header;
  std::vector<InputEvent> events;
  /// The last frame the session stepped, when it ended cleanly.
  std::optional<uint64_t> endFrame;
  /// One line naming the file and the line, when something was left out and
  /// the rest is still fine to replay (a last line cut short by a crash).
  std::string warning;
};

/// The header line and an event line, without the line break.
std::string formatHeader(const InputRecordHeader& header);
std::string formatEvent(const InputEvent& event);

/// Reads a recording. On a fault returns nullopt and sets `error` to one line
/// naming `name` (the file), the line number and the fault; a line longer than
/// `kMaxRecordLineBytes` is one, found without reading past the bound. A last
/// line with no line break is the torn tail of a crash: it is left out, with
/// a warning.
std::optional<InputRecording> parseRecording(std::istream& in, const std::string& name, std::string* error);
std::optional<InputRecording> readRecording(const std::filesystem::path& file, std::string* error);

/// Hands an input to the running game: touches and keys to the director's
/// dispatcher, the background and foreground to its frame loop.
void applyInput(const InputEvent& event);

/// Writes a recording as the session goes.
class InputRecorder {
 public:
  /// Creates (or truncates) `file` and writes the header. Null, with `error`
  /// naming the file, when it cannot be written.
  static std::unique_ptr<InputRecorder> open(const std::filesystem::path& file,
                                             const InputRecordHeader& header, std::string* error);

  /// Adds an event; it reaches the disk at the next `flush`.
  void record(const InputEvent& event);
  /// Writes what was recorded so far to the disk (once per frame, so a crash
  /// keeps all but the last frame). False, with `error` naming the file, when
  /// the disk refused; later calls do nothing.
  bool flush(std::string* error);
  /// Writes the end line with the last frame stepped, and flushes.
  bool finish(uint64_t lastFrame, std::string* error);

 private:
  InputRecorder() = default;
  std::filesystem::path file_;
  std::ofstream out_;
  bool failed_ = false;
};

/// Plays a recording back.
class InputPlayer {
 public:
  explicit InputPlayer(InputRecording recording) : recording_(std::move(recording)) {}

  /// Applies every event due before frame `frame` (that frame and any
  /// earlier ones not yet played), in the recorded order.
  void deliver(uint64_t frame);
  /// True once every event was applied.
  bool done() const { return next_ == recording_.events.size(); }
  /// The frame a headless replay runs to when no frame count is given: the
  /// recorded end, else the last event's frame.
  uint64_t lastFrame() const;
  const InputRecording& recording() const { return recording_; }

 private:
  InputRecording recording_;
  std::size_t next_ = 0;
};

}  // namespace voltaris

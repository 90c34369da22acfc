// The command line of the desktop program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/math.h"

namespace voltaris {

struct Options {
  bool help = false;
  bool headless = false;
  bool fullscreen = false;
  bool checkAssets = false;
  /// Frames to step before quitting; none means until the player quits
  /// (headless: `kDefaultHeadlessFrames`).
  std::optional<uint64_t> frames;
  /// PNG written from the last frame, at the design size.
  std::string screenshot;
  /// A device to emulate: its frame size in pixels.
  std::optional<engine::Size> device;
  std::optional<engine::Language> language;
  std::string saveDir;
  std::string assetDir;
  std::optional<uint32_t> seed;
  /// A file to record the session's input to, or to replay input from
  /// (never both).
  std::string record;
  std::string replay;
  /// A file the game's events are written to as JSON Lines.
  std::string trace;
  /// The battle to start straight into: act 1 to 3 and stage 1 to 11, or
  /// survival (act 4). The program quits when that battle closes.
  struct Stage {
    int act = 1;
    int stage = 1;
    bool survival = false;
  };
  std::optional<Stage> stage;
  /// The bot plays through the touch input, as a person would.
  bool autoplay = false;
  /// How a window draws: on the graphics card when SDL offers a renderer for
  /// it (the default), or with SDL's software renderer.
  enum class Renderer { Gpu, Software };
  std::optional<Renderer> renderer;
  /// Time every frame of a window (update, draw, present) and say at the end
  /// how many came late and what the usual and the slowest ones took.
  bool frameTimes = false;
};

/// Frames a headless run steps when `--frames` is not given (10 s of game time).
inline constexpr uint64_t kDefaultHeadlessFrames = 600;
/// The most frames a headless --stage battle runs when nothing closes it (one hour).
inline constexpr uint64_t kHeadlessBattleFrameLimit = 60 * 60 * 60;

/// One command-line option: its name (and a short alias), the argument it
/// takes (none for a flag), its --help text (lines after the first are
/// indented under it), and how it is applied. The parser and --help both read
/// the one table, so they cannot drift apart.
struct OptionEntry {
  const char* name;
  const char* alias;
  const char* argument;
  const char* help;
  std::string (*apply)(Options& options, const std::string* value);
};

/// Every option, in the order --help lists them.
const std::vector<OptionEntry>& optionTable();

/// Reads the arguments after the program name. On a fault returns nullopt and
/// sets `error` to one line naming the option.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);

/// The text of --help.
std::string usage();

}  // namespace voltaris

// The command line; see options.h.
#include "options.h"

#include <charconv>

namespace voltaris {
namespace {
template <class T>
bool parseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// "WxH" with both sides from 1 to 16384 pixels.
std::optional<engine::Size> parseSize(const std::string& text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  int w = 0, h = 0;
  if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return std::nullopt;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
  return engine::Size{float(w), float(h)};
}

std::optional<Options::Stage> parseStage(const std::string& text) {
  if (text == "survival") return Options::Stage{4, 1, true};
  const auto dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  int act = 0, stage = 0;
  if (!parseNumber(text.substr(0, dash), act) || !parseNumber(text.substr(dash + 1), stage))
    return std::nullopt;
  if (act < 1 || act > 3 || stage < 1 || stage > 11) return std::nullopt;
  return Options::Stage{act, stage, false};
}
}  // namespace

std::string usage() {
  return "usage: voltaris [options]\n"
         "  --help              show this text\n"
         "  --headless          run without a window or sound (as when there is no display)\n"
         "  --frames N          step N frames (1/60 s each), then quit; headless default 600\n"
         "  --screenshot FILE   write the last frame as a PNG at the design size\n"
         "  --device WxH        emulate a device's screen of W x H pixels (e.g. 768x1024)\n"
         "  --fullscreen        start in fullscreen (F11 toggles)\n"
         "  --lang ko|en        language of the texts (default: from LC_ALL, LC_MESSAGES or LANG,\n"
         "                      the first that is set; English when none is)\n"
         "  --save-dir DIR      where the profile is saved (default: $XDG_DATA_HOME/voltaris\n"
         "                      or ~/.local/share/voltaris)\n"
         "  --assets DIR        the game's assets (default: the assets folder of the build)\n"
         "  --seed N            seed the random numbers, to replay a game exactly\n"
         "  --record FILE       write every touch, key and trip to the background to FILE as it\n"
         "                      happens, with the frame it came before (picks a seed when none is given)\n"
         "  --replay FILE       play the input of a recording back (real input is ignored); its seed,\n"
         "                      device and language apply unless given here; headless it runs to the\n"
         "                      recording's end unless --frames is given\n"
         "  --trace FILE        write the game's events (scenes, dialogs, battle states, hints with the\n"
         "                      board, judged picks, battery, monster hit points, sounds, host calls,\n"
         "                      saves) to FILE as JSON Lines, one object per line as they happen\n"
         "  --stage A-S         start straight into act A (1-3), stage S (1-11) with the saved profile,\n"
         "                      whatever is unlocked, and quit when that battle closes;\n"
         "                      --stage survival starts a survival battle\n"
         "  --autoplay          a bot plays through the touch input (drags along the hints, takes\n"
         "                      item cars, taps in the finisher, answers the battle's question)\n"
         "  --renderer gpu|software  how a window draws: on the graphics card (the default where SDL\n"
         "                      offers it) or with the software renderer; headless runs and\n"
         "                      screenshots always use the software renderer\n"
         "  --frame-times       time each frame of a window and print at the end how many took over\n"
         "                      1/60 s and the 50th and 99th percentiles of update, draw and present\n"
         "  --check-assets      check every table, layout, image, sound and font, list each fault\n"
         "                      and quit (exit 1 when there is any)\n"
         "keys: Escape or Backspace = back, F11 = fullscreen\n"
         "sandbox keys (the developer's, never the game's): P = pause/resume, N = one frame while paused,\n"
         "  B = outline every node's bounds, T = outline the areas that take touches\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
  Options options;
  auto fail = [&](const std::string& message) -> std::optional<Options> {
    if (error) *error = message;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool hasValue = false;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    auto flag = [&](bool& target) -> bool {
      if (hasValue) return false;
      target = true;
      return true;
    };
    if (name == "--help" || name == "-h") {
      if (!flag(options.help)) return fail(name + " takes no value");
    } else if (name == "--headless") {
      if (!flag(options.headless)) return fail(name + " takes no value");
    } else if (name == "--fullscreen") {
      if (!flag(options.fullscreen)) return fail(name + " takes no value");
    } else if (name == "--check-assets") {
      if (!flag(options.checkAssets)) return fail(name + " takes no value");
    } else if (name == "--frames") {
      uint64_t frames = 0;
      if (!takeValue() || !parseNumber(value, frames)) return fail("--frames needs a number of frames");
      options.frames = frames;
    } else if (name == "--screenshot") {
      if (!takeValue() || value.empty()) return fail("--screenshot needs a file name");
      options.screenshot = value;
    } else if (name == "--device") {
      const std::string sizes = "a size WxH like 768x1024, each side 1 to 16384 pixels";
      if (!takeValue()) return fail("--device needs " + sizes);
      options.device = parseSize(value);
      if (!options.device) return fail("--device needs " + sizes + ", not '" + value + "'");
    } else if (name == "--lang") {
      if (!takeValue()) return fail("--lang takes ko or en");
      // Either case, as --device takes 768X1024.
      std::string code = value;
      for (char& c : code) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      if (code != "ko" && code != "en") return fail("--lang takes ko or en, not '" + value + "'");
      options.language = code == "ko" ? engine::Language::Korean : engine::Language::English;
    } else if (name == "--save-dir") {
      if (!takeValue() || value.empty()) return fail("--save-dir needs a folder");
      options.saveDir = value;
    } else if (name == "--assets") {
      if (!takeValue() || value.empty()) return fail("--assets needs a folder");
      options.assetDir = value;
    } else if (name == "--seed") {
      uint32_t seed = 0;
      if (!takeValue() || !parseNumber(value, seed))
        return fail("--seed needs a number from 0 to 4294967295");
      options.seed = seed;
    } else if (name == "--autoplay") {
      if (!flag(options.autoplay)) return fail(name + " takes no value");
    } else if (name == "--stage") {
      if (!takeValue()) return fail("--stage needs a stage like 1-3, or survival");
      options.stage = parseStage(value);
      if (!options.stage) {
        return fail(
            "--stage takes act-stage with act 1 to 3 and stage 1 to 11 (like 1-3), or survival; not '" +
            value + "'");
      }
    } else if (name == "--frame-times") {
      if (!flag(options.frameTimes)) return fail(name + " takes no value");
    } else if (name == "--renderer") {
      if (!takeValue()) return fail("--renderer takes gpu or software");
      if (value == "gpu") {
        options.renderer = Options::Renderer::Gpu;
      } else if (value == "software") {
        options.renderer = Options::Renderer::Software;
      } else {
        return fail("--renderer takes gpu or software, not '" + value + "'");
      }
    } else if (name == "--trace") {
      if (!takeValue() || value.empty()) return fail("--trace needs a file name");
      options.trace = value;
    } else if (name == "--record" || name == "--replay") {
      if (!takeValue() || value.empty()) return fail(name + " needs a file name");
      (name == "--record" ? options.record : options.replay) = value;
    } else {
      return fail("unknown option '" + args[i] + "'");
    }
  }
  if (!options.record.empty() && !options.replay.empty())
    return fail("--record and --replay cannot be used together");
  return options;
}

}  // namespace voltaris

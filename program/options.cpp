// The command line; see options.h.
#include "options.h"

#include <charconv>

namespace voltaris {
namespace {
// Turns the words of the command line into an Options value, driven by one table. parseOptions
// splits each argument into a name and a value, looks up the row with findOption and runs the
// row's function, which converts and stores the value and returns a fault line or an empty string.
// The first fault ends the parse and the half-filled Options is dropped. usage prints its list
// from the same rows, so an option added to kOptions is both parsed and listed. The number, size
// and stage parsers accept a text only when all of it fits.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// "WxH" with both sides from 1 to 16384 pixels.
std::optional<engine::Size> parseSize(const std::string& text) {
  // Takes either case, so "768X1024" splits into 768 and 1024. parseNumber lets a minus sign
  // through for an int, which is why the range check below also tests the lower bound.
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  int w = 0, h = 0;
  if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return std::nullopt;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
  return engine::Size{float(w), float(h)};
}

std::optional<Options::Stage> parseStage(const std::string& text) {
  // Survival is carried as act 4, stage 1 with the last member set. Typing "4-1" does not reach
  // it, because the range check below ends at act 3.
  if (text == "survival") return Options::Stage{4, 1, true};
  const auto dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  int act = 0, stage = 0;
  // Splits at the first dash only: "1--3" leaves "-3" as the stage, which parses and then fails
  // the range check, while "-1-3" leaves an empty act, which parseNumber refuses.
  if (!parseNumber(text.substr(0, dash), act) || !parseNumber(text.substr(dash + 1), stage))
    return std::nullopt;
  if (act < 1 || act > 3 || stage < 1 || stage > 11) return std::nullopt;
  return Options::Stage{act, stage, false};
}

// Fault lines that two options share.
std::string needsFile(const char* option) {
  return std::string(option) + " needs a file name";
}

// Each entry applies its value (a flag gets none); `value` is null when the
// command line ends before it. An empty return is success, else the fault line.
const std::vector<OptionEntry> kOptions = {
    {"--help", "-h", nullptr, "show this text",
     [](Options& o, const std::string*) {
       // Only sets the flag. Parsing goes on, so a faulty option later on the line is still
       // reported.
       o.help = true;
       return std::string();
     }},
    {"--headless", nullptr, nullptr, "run without a window or sound (as when there is no display)",
     [](Options& o, const std::string*) {
       o.headless = true;
       return std::string();
     }},
    {"--frames", nullptr, "N", "step N frames (1/60 s each), then quit; headless default 600",
     [](Options& o, const std::string* v) {
       uint64_t frames = 0;
       // `v` is null when --frames is the last word, whereas "--frames=" passes an empty text that
       // parseNumber refuses. The unsigned type rejects a minus sign; 0 is accepted.
       if (!v || !parseNumber(*v, frames)) return std::string("--frames needs a number of frames");
       o.frames = frames;
       return std::string();
     }},
    {"--screenshot", nullptr, "FILE", "write the last frame as a PNG at the design size",
     [](Options& o, const std::string* v) {
       if (!v || v->empty()) return std::string("--screenshot needs a file name");
       o.screenshot = *v;
       return std::string();
     }},
    {"--device", nullptr, "WxH", "emulate a device's screen of W x H pixels (e.g. 768x1024)",
     [](Options& o, const std::string* v) {
       const std::string sizes = "a size WxH like 768x1024, each side 1 to 16384 pixels";
       // Adding to a std::string makes this return a std::string like the others in the lambda.
       // With no declared return type, all returns must have the same type, so a bare literal
       // would not compile beside them.
       if (!v) return "--device needs " + sizes;
       o.device = parseSize(*v);
       if (!o.device) return "--device needs " + sizes + ", not '" + *v + "'";
       return std::string();
     }},
    {"--fullscreen", nullptr, nullptr, "start in fullscreen (F11 toggles)",
     [](Options& o, const std::string*) {
       o.fullscreen = true;
       return std::string();
     }},
    {"--lang", nullptr, "ko|en",
     "language of the texts (default: from LC_ALL, LC_MESSAGES or LANG,\n"
     "the first that is set; English when none is)",
     [](Options& o, const std::string* v) {
       if (!v) return std::string("--lang takes ko or en");
       // Either case, as --device takes 768X1024.
       std::string code = *v;
       // Lowers ASCII letters only and does not depend on the locale: 'K' is 75, and 75 - 65 + 97
       // gives 107, 'k'. The fault below quotes the text as it was typed.
       for (char& c : code) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
       if (code != "ko" && code != "en") return "--lang takes ko or en, not '" + *v + "'";
       o.language = code == "ko" ? engine::Language::Korean : engine::Language::English;
       return std::string();
     }},
    {"--save-dir", nullptr, "DIR",
     "where the profile is saved (default: $XDG_DATA_HOME/voltaris\n"
     "or ~/.local/share/voltaris)",
     [](Options& o, const std::string* v) {
       if (!v || v->empty()) return std::string("--save-dir needs a folder");
       o.saveDir = *v;
       return std::string();
     }},
    {"--assets", nullptr, "DIR", "the game's assets (default: the assets folder of the build)",
     [](Options& o, const std::string* v) {
       if (!v || v->empty()) return std::string("--assets needs a folder");
       o.assetDir = *v;
       return std::string();
     }},
    {"--seed", nullptr, "N", "seed the random numbers, to replay a game exactly",
     [](Options& o, const std::string* v) {
       uint32_t seed = 0;
       // Parsing straight into 32 bits lets parseNumber enforce the range: 4294967296 overflows
       // and is refused, as is "-1".
       if (!v || !parseNumber(*v, seed)) return std::string("--seed needs a number from 0 to 4294967295");
       o.seed = seed;
       return std::string();
     }},
    {"--record", nullptr, "FILE",
     "write every touch, key and trip to the background to FILE as it\n"
     "happens, with the frame it came before (picks a seed when none is given)",
     [](Options& o, const std::string* v) {
       // An empty name must be refused because an empty `record` means the option was not given;
       // the check at the end of parseOptions reads it that way, and `replay` likewise.
       if (!v || v->empty()) return needsFile("--record");
       o.record = *v;
       return std::string();
     }},
    {"--replay", nullptr, "FILE",
     "play the input of a recording back (real input is ignored); its seed,\n"
     "device and language apply unless given here; headless it runs to the\n"
     "recording's end unless --frames is given",
     [](Options& o, const std::string* v) {
       if (!v || v->empty()) return needsFile("--replay");
       o.replay = *v;
       return std::string();
     }},
    {"--trace", nullptr, "FILE",
     "write the game's events (scenes, dialogs, battle states, hints with the\n"
     "board, judged picks, battery, monster hit points, sounds, host calls,\n"
     "saves) to FILE as JSON Lines, one object per line as they happen",
     [](Options& o, const std::string* v) {
       if (!v || v->empty()) return needsFile("--trace");
       o.trace = *v;
       return std::string();
     }},
    {"--stage", nullptr, "A-S",
     "start straight into act A (1-3), stage S (1-11) with the saved profile,\n"
     "whatever is unlocked, and quit when that battle closes;\n"
     "--stage survival starts a survival battle",
     [](Options& o, const std::string* v) {
       if (!v) return std::string("--stage needs a stage like 1-3, or survival");
       o.stage = parseStage(*v);
       if (!o.stage) {
         return "--stage takes act-stage with act 1 to 3 and stage 1 to 11 (like 1-3), or survival; not '" +
                *v + "'";
       }
       return std::string();
     }},
    {"--autoplay", nullptr, nullptr,
     "a bot plays through the touch input (drags along the hints, takes\n"
     "item cars, taps in the finisher, answers the battle's question)",
     [](Options& o, const std::string*) {
       o.autoplay = true;
       return std::string();
     }},
    {"--renderer", nullptr, "gpu|software",
     "how a window draws: on the graphics card (the default where SDL\n"
     "offers it) or with the software renderer; headless runs and\n"
     "screenshots always use the software renderer",
     [](Options& o, const std::string* v) {
       if (!v) return std::string("--renderer takes gpu or software");
       // Matched exactly as written, so "GPU" is a fault, unlike the language code above.
       if (*v == "gpu") {
         o.renderer = Options::Renderer::Gpu;
       } else if (*v == "software") {
         o.renderer = Options::Renderer::Software;
       } else {
         return "--renderer takes gpu or software, not '" + *v + "'";
       }
       return std::string();
     }},
    {"--frame-times", nullptr, nullptr,
     "time each frame of a window and print at the end how many took over\n"
     "1/60 s and the 50th and 99th percentiles of update, draw and present",
     [](Options& o, const std::string*) {
       o.frameTimes = true;
       return std::string();
     }},
    {"--check-assets", nullptr, nullptr,
     "check every table, layout, image, sound and font, list each fault\n"
     "and quit (exit 1 when there is any)",
     [](Options& o, const std::string*) {
       o.checkAssets = true;
       return std::string();
     }},
};

// Names must match in full: "--frame" does not find "--frames". The alias is tested for null
// before the comparison, since most rows have none. The pointer refers into the constant table and
// stays valid while the program runs.
const OptionEntry* findOption(const std::string& name) {
  for (const OptionEntry& entry : kOptions) {
    if (name == entry.name || (entry.alias && name == entry.alias)) return &entry;
  }
  return nullptr;
}
}  // namespace

const std::vector<OptionEntry>& optionTable() {
  return kOptions;
}

std::string usage() {
  // Each option's name and argument in a column, its help beside it; the
  // help's further lines are indented under its first.
  constexpr std::size_t kColumn = 20;
  std::string text = "usage: voltaris [options]\n";
  for (const OptionEntry& entry : kOptions) {
    std::string shown = entry.name;
    if (entry.argument) shown += std::string(" ") + entry.argument;
    // Fills up to column 20, or adds two spaces when the name is too long. "--headless" has 10
    // characters and gets 10 spaces; "--renderer gpu|software" has 23, and 20 - 23 would wrap
    // round as an unsigned number, so it takes the other branch.
    shown += std::string(shown.size() + 2 > kColumn ? 2 : kColumn - shown.size(), ' ');
    const std::string help = entry.help;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = help.find('\n', start);
      // On the last line `end` is npos, and substr cuts the huge length down to what is left.
      // Later lines get 22 spaces: the column plus the two that stand before the option's name.
      text += (start == 0 ? "  " + shown : std::string(kColumn + 2, ' ')) + help.substr(start, end - start) +
              "\n";
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return text +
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
    // Only words that begin with "--" are split, so "-h=x" stays whole and is unknown. The first
    // '=' separates, which lets a value hold more of them: "--save-dir=a=b" gives "a=b".
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    const OptionEntry* entry = findOption(name);
    if (!entry) return fail("unknown option '" + args[i] + "'");
    if (!entry->argument) {
      if (hasValue) return fail(name + " takes no value");
    } else if (!hasValue && i + 1 < args.size()) {
      // Moving `i` on keeps the value from being read as an option in the next round, so "--frames
      // 60" and "--frames=60" reach the row's function alike. "--frames=" already has its value,
      // an empty one, and does not take the next word.
      value = args[++i];
      hasValue = true;
    }
    // Null tells the function that there was no value at all, as opposed to an empty one. An
    // option given twice is applied twice, and the later value stays.
    const std::string fault = entry->apply(options, hasValue ? &value : nullptr);
    if (!fault.empty()) return fail(fault);
  }
  // Checked after the loop because the two options may come in either order, with others between
  // them.
  if (!options.record.empty() && !options.replay.empty())
    return fail("--record and --replay cannot be used together");
  return options;
}

}  // namespace voltaris

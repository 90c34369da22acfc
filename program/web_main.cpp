// The browser's entry point. The page's address parameters are the command
// line (stage=1-3&autoplay&seed=11&trace), and the browser owns the loop: one
// pass of the window's loop per animation frame, the game's 60 steps a second
// kept by the frame pacer whatever the display's rate.
//
// The console is the page's output: with `trace` each event goes there as
// "voltaris-trace " and its JSON object, and "voltaris-done" says the program
// finished (the battle of `stage` closed), so a headless browser can follow a run.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop_app.h"

namespace {
// The trace goes to a file in the page's memory; each pass reads what was added.
constexpr const char* kTraceFile = "/voltaris-trace.jsonl";

struct Page {
  std::unique_ptr<voltaris::ProgramRun> run;
  double lastMs = 0;
  std::FILE* trace = nullptr;
  std::string partLine;
};
Page page;

int fromHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An address component with its %XX escapes and '+' spaces undone.
std::string decoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && fromHex(text[i + 1]) >= 0 &&
               fromHex(text[i + 2]) >= 0) {
      out += char(fromHex(text[i + 1]) * 16 + fromHex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// "?stage=1-3&autoplay&seed=11&trace" as the program's options. A parameter
// the page does not know is handed on as an option, so the program's own
// check names it.
std::vector<std::string> argumentsFromQuery(const std::string& query) {
  std::vector<std::string> args{"voltaris", "--assets", "/assets", "--save-dir", "/save"};
  std::size_t start = query.empty() || query[0] != '?' ? 0 : 1;
  while (start < query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string item = query.substr(start, end - start);
    start = end + 1;
    if (item.empty()) continue;
    const std::size_t equals = item.find('=');
    const std::string name = decoded(item.substr(0, equals));
    if (name == "trace") {
      args.insert(args.end(), {"--trace", kTraceFile});
      continue;
    }
    args.push_back("--" + name);
    if (equals != std::string::npos) args.push_back(decoded(item.substr(equals + 1)));
  }
  return args;
}

// The trace's new whole lines, each to the console.
void passTraceOn() {
  if (!page.trace) page.trace = std::fopen(kTraceFile, "rb");
  if (!page.trace) return;
  std::clearerr(page.trace);
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, page.trace)) > 0) {
    page.partLine.append(buffer, got);
  }
  std::size_t start = 0;
  for (std::size_t end; (end = page.partLine.find('\n', start)) != std::string::npos; start = end + 1) {
    std::printf("voltaris-trace %s\n", page.partLine.substr(start, end - start).c_str());
  }
  page.partLine.erase(0, start);
}

void finish() {
  emscripten_cancel_main_loop();
  const int status = page.run->finish();
  passTraceOn();
  page.run.reset();
  if (page.trace) std::fclose(page.trace);
  page.trace = nullptr;
  if (status != 0) std::printf("voltaris: the program ended with status %d\n", status);
  std::printf("voltaris-done\n");
  std::fflush(stdout);
}

void animationFrame() {
  const double now = emscripten_get_now();
  const double elapsed = (now - page.lastMs) / 1000.0;
  page.lastMs = now;
  const bool running = page.run->pass(elapsed);
  passTraceOn();
  if (!running) finish();
}
}  // namespace

int main() {
  // The canvas is the display: the program opens its window on it.
  setenv("SDL_VIDEODRIVER", "emscripten", 0);
  char* query = emscripten_run_script_string("location.search");
  std::vector<std::string> args = argumentsFromQuery(query ? query : "");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int status = 0;
  page.run = voltaris::ProgramRun::start(int(args.size()), argv.data(), &status);
  if (!page.run) {
    std::printf("voltaris: the program stopped at its start with status %d\n", status);
    std::printf("voltaris-done\n");
    return status;
  }
  page.lastMs = emscripten_get_now();
  // Called once per animation frame of the browser; the program's pass never blocks.
  emscripten_set_main_loop(animationFrame, 0, 0);
  return 0;
}

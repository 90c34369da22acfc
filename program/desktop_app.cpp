// The desktop program; see desktop_app.h.
#include "desktop_app.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

#include "app/Asset_Check.h"
#include "app/Game_Application.h"
#include "app/Game_Reset.h"
#include "autoplay.h"
#include "base/Game_Trace.h"
#include "desktop_host.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/process.h"
#include "engine/scene.h"
#include "engine/sdl/audio.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/text.h"
#include "engine/sdl/window.h"
#include "engine/store.h"
#include "frame_loop.h"
#include "frame_times.h"
#include "input_record.h"
#include "options.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "sandbox.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Scene_Game.h"
#include "sound/Effect_Sound.h"
#include "startup.h"
#include "stderr_hold.h"
#include "table/Table_Error.h"
#include "table/Table_Random.h"

namespace voltaris {
namespace {
// The language the environment asks for, in the usual order of precedence.
engine::Language languageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name); value && *value)
      return engine::Device::languageFromCode(value);
  }
  return engine::Language::English;
}

void seedRandom(uint32_t seed) {
  // Each draw still gets a fresh generator; its seed now comes from one
  // seeded sequence, so the same --seed gives the same game.
  auto sequence = std::make_shared<std::mt19937>(seed);
  Table_Random::Set_SeedSource([sequence] { return unsigned((*sequence)()); });
  srand48(long(seed));
}

// The battle of --stage, on the saved profile, whatever is unlocked, with
// every scene made as the game makes it; the program ends when it closes.
void startBattle(const Options::Stage& stage) {
  Game_Application::Set_LoadTables();
  Game_Application::Set_SceneFactories();
  Property_User* user = Property_User::Get();
  user->Load_Data();
  user->Set_SurvaivalMode(stage.survival);
  Property_Global::Get()->Set_SelectedAct(stage.act);
  Property_Global::Get()->Set_SelectedStage(stage.stage);
  Effect_Sound::Create();
  Scene_Game::Set_CloseHandler([] { engine::Director::instance().end(); });
  engine::Scene* battle = Scene_Game::createScene();
  applyLetterbox(*battle);
  engine::Director::instance().runWithScene(battle);
}

// The first scene: the battle of --stage, or the game from its logo. False,
// with one line naming the file, when a table file is broken or a table
// value is out of range (before anything is loaded or saved).
bool startGame(const Options& options) {
  if (options.seed) Scene_Game::Set_SeedSource([seed = *options.seed] { return long(seed); });
  try {
    if (options.stage) {
      startBattle(*options.stage);
    } else {
      Game_Application::Set_Launch();
    }
  } catch (const Table_Error& error) {
    std::cerr << "voltaris: " << error.what() << "\n";
    return false;
  }
  return true;
}

// Whether `file` can be written, found out by opening it to append; a file
// created only to find out is removed again. False with the system's reason.
bool canWrite(const std::filesystem::path& file, std::string* why) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(file, ec);
  std::FILE* out = std::fopen(file.c_str(), "ab");
  if (!out) {
    *why = std::strerror(errno);
    return false;
  }
  std::fclose(out);
  if (!existed) std::filesystem::remove(file, ec);
  return true;
}

// Whether a display is named for a window: X's or Wayland's, or a video
// driver chosen by hand. Without one, trying only makes the libraries
// complain before the program can say that it runs headless.
bool displayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    if (const char* value = std::getenv(name); value && *value) return true;
  }
  return false;
}

InputKind kindOf(engine::sdl::MappedInput::Kind kind) {
  using Kind = engine::sdl::MappedInput::Kind;
  switch (kind) {
    case Kind::TouchBegan:
      return InputKind::TouchBegan;
    case Kind::TouchMoved:
      return InputKind::TouchMoved;
    case Kind::TouchEnded:
      return InputKind::TouchEnded;
    case Kind::TouchCancelled:
      return InputKind::TouchCancelled;
    case Kind::KeyPressed:
      return InputKind::KeyPressed;
    case Kind::KeyReleased:
      break;
  }
  return InputKind::KeyReleased;
}

void stepFrames(engine::Director& director, uint64_t frames, InputSession& session) {
  const uint64_t target = director.frameCount() + frames;
  while (director.frameCount() < target && !director.isEnding()) {
    session.beforeStep();
    // Left in the background by the recording: nothing would bring it back.
    if (!director.isAnimating()) break;
    director.step();
    session.flush();
  }
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times the drawing it passes on, so a frame's update and draw are told apart.
class TimedRenderer : public engine::Renderer {
 public:
  explicit TimedRenderer(engine::Renderer& inner) : inner_(inner) {}
  void render(engine::Scene& scene) override {
    const auto start = Clock::now();
    inner_.render(scene);
    seconds_ += secondsSince(start);
  }
  /// Seconds spent drawing since the last call.
  double take() { return std::exchange(seconds_, 0.0); }

 private:
  engine::Renderer& inner_;
  double seconds_ = 0;
};

// The window's sandbox, its renderer (timed) and the loop's pass, for the
// desktop's own loop and for the browser's.
struct WindowLoop {
  WindowLoop(engine::sdl::DesktopWindow& shown, std::optional<uint64_t> frameLimit, InputSession& session)
      : window(shown),
        renderer(shown.renderer(), sandbox),
        timed(renderer),
        loop(timed, sandbox, session, frameLimit) {
    window.input().onLetterKey = [this](char letter) { sandbox.handleKey(letter); };
  }
  ~WindowLoop() { window.input().onLetterKey = nullptr; }
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  engine::sdl::DesktopWindow& window;
  Sandbox sandbox;
  SandboxRenderer renderer;
  TimedRenderer timed;
  FrameLoop loop;
};

// The window's loop: fixed steps paced to the display, drawing once per pass.
// With `times`, every pass that steps and draws is timed into it.
void runWindow(engine::sdl::DesktopWindow& window, std::optional<uint64_t> frameLimit, InputSession& session,
               FrameTimes* times) {
  engine::Director& director = engine::Director::instance();
  WindowLoop shown(window, frameLimit, session);
  auto last = Clock::now();
  while (!director.isEnding() && window.pumpEvents()) {
    const auto now = Clock::now();
    const uint64_t framesBefore = director.frameCount();
    const FrameLoop::Pass pass = shown.loop.pass(std::chrono::duration<double>(now - last).count());
    last = now;
    if (pass == FrameLoop::Pass::Done) break;
    if (pass == FrameLoop::Pass::Background) {
      // In the background: nothing moves, so do not burn the processor.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = Clock::now();
    } else if (pass == FrameLoop::Pass::Waiting) {
      std::this_thread::sleep_for(std::chrono::duration<double>(std::min(shown.loop.untilNext(), 0.002)));
    } else {
      const double passed = secondsSince(now), drawn = shown.timed.take();
      const auto presentStart = Clock::now();
      window.present();
      // A frame the sandbox's pause redraws is not one of the game's.
      if (times && drawn > 0 && director.frameCount() != framesBefore)
        times->add(passed - drawn, drawn, secondsSince(presentStart));
    }
  }
}

// A step of the start that may stop the program: the exit status, or nothing to go on.
using Stop = std::optional<int>;

// The command line, or the exit of a bad one or of --help.
Stop readCommandLine(int argc, char** argv, Options& options) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string error;
  auto parsed = parseOptions(args, &error);
  if (!parsed) {
    std::cerr << "voltaris: " << error << " (voltaris --help lists the options)\n";
    return 2;
  }
  options = *parsed;
  if (options.help) {
    std::cout << usage();
    return 0;
  }
  return std::nullopt;
}

// The asset folder: --assets, or the one beside the program.
Stop useAssetFolder(const Options& options, const char* programPath) {
  std::filesystem::path assets;
  if (!options.assetDir.empty()) {
    assets = options.assetDir;
    std::error_code ec;
    const auto kind = std::filesystem::status(assets, ec).type();
    if (kind != std::filesystem::file_type::directory) {
      std::cerr << "voltaris: the assets folder " << assets.string()
                << (kind == std::filesystem::file_type::not_found ? " does not exist"
                    : ec ? " cannot be reached (" + ec.message() + ")"
                         : " is not a folder")
                << "\n";
      return 1;
    }
  } else if (auto found = defaultAssetDir(programPath)) {
    assets = *found;
  } else {
    std::cerr << "voltaris: no assets folder beside the program (build the 'assets' target, or pass --assets "
                 "DIR)\n";
    return 1;
  }
  // The run starts as in a fresh process, even in one that ran other things
  // (the tests): nothing of an earlier run, and the tables, layouts and
  // textures are read from this asset folder.
  Game_Reset();
  engine::Files::setAssetRoot(assets);
  return std::nullopt;
}

// --check-assets: every fault listed, and the exit status.
int checkAssets() {
  const bool passed = Check_Assets(std::cout, std::cerr);
  Game_Reset();  // the tables' nodes go while the director they reach still lives
  return passed ? 0 : 1;
}

// Files written at the end or along the way are checked now, not after a whole run.
Stop tryOutputFiles(const Options& options) {
  std::string error;
  if (!options.screenshot.empty() && !canWrite(options.screenshot, &error)) {
    std::cerr << "voltaris: " << options.screenshot << ": cannot write the screenshot (" << error << ")\n";
    return 1;
  }
  if (!options.trace.empty() && !Game_Trace::Open(options.trace, &error)) {
    std::cerr << "voltaris: " << error << "\n";
    return 1;
  }
  return std::nullopt;
}

// A replay starts as its recording did, unless the command line says otherwise.
Stop loadReplay(Options& options, InputSession& session) {
  if (options.replay.empty()) return std::nullopt;
  std::string error;
  auto recording = readRecording(options.replay, &error);
  if (!recording) {
    std::cerr << "voltaris: " << error << "\n";
    return 1;
  }
  if (!recording->warning.empty()) std::cerr << "voltaris: " << recording->warning << "\n";
  const InputRecordHeader& header = recording->header;
  if (!options.seed) options.seed = header.seed;
  if (!options.device) options.device = header.device;
  if (!options.language) options.language = header.language;
  session.player.emplace(std::move(*recording));
  return std::nullopt;
}

void chooseLanguageAndSeed(Options& options) {
  // A recording is only worth having if it can be replayed exactly.
  if (!options.record.empty() && !options.seed) options.seed = uint32_t(std::random_device{}());
  engine::Device::setLanguage(options.language ? *options.language : languageFromEnvironment());
  if (options.seed) seedRandom(*options.seed);
}

// The save folder with the profile store in it, and whether this session may save there.
struct SaveFolder {
  std::filesystem::path dir;
  bool writable = true;
};

Stop openSaveFolder(const Options& options, SaveFolder& save) {
  save.dir = options.saveDir.empty() ? defaultSaveDir() : std::filesystem::path(options.saveDir);
  std::error_code ec;
  std::filesystem::create_directories(save.dir, ec);
  if (ec || !std::filesystem::is_directory(save.dir)) {
    std::cerr << "voltaris: cannot create the save directory " << save.dir.string() << ": "
              << (ec ? ec.message() : "it is not a folder") << "\n";
    return 1;
  }
  std::string error;
  engine::KeyValueStore& store = engine::KeyValueStore::shared();
  if (!engine::KeyValueStore::openShared(save.dir / "voltaris.store", &error)) {
    // The store starts empty (keeping a broken file aside when it may, and
    // leaving one it may not read alone): say so and play on.
    std::cerr << "voltaris: " << error << "\n";
  }
  if (store.lockedElsewhere()) {
    // A second window on one folder plays on, but saving from it would
    // overwrite the first window's progress with an older profile.
    std::cerr << "voltaris: save folder " << save.dir.string()
              << " is in use by another VOLTARIS; this session will not save\n";
  } else if (!store.tryWrite(&error)) {
    // Found now, not after the first won stage, and said once for the session.
    std::cerr << "voltaris: save folder " << save.dir.string() << " cannot be written (" << error
              << "); this session will not save\n";
    store.refuseSaves("the save folder cannot be written");
    save.writable = false;
  }
  return std::nullopt;
}

// A window, unless headless or there is no display (then the run goes on headless).
std::unique_ptr<engine::sdl::DesktopWindow> openWindow(Options& options) {
  std::unique_ptr<engine::sdl::DesktopWindow> window;
  if (!options.headless && !displayNamed()) {
    std::cerr << "voltaris: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless\n";
    options.headless = true;
  }
  if (!options.headless) {
    engine::sdl::WindowOptions windowOptions;
    windowOptions.device = options.device;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.software = options.renderer == Options::Renderer::Software;
    StderrHold libraries;
    std::string error;
    window = engine::sdl::DesktopWindow::open(windowOptions, &error);
    const std::string librariesSaid = libraries.release();
    if (!window) {
      std::cerr << "voltaris: no display (" << error << "); running headless\n";
      options.headless = true;
    }
    std::cerr << librariesSaid;
    if (window && options.renderer == Options::Renderer::Gpu && !window->accelerated()) {
      std::cerr << "voltaris: SDL offers no accelerated renderer here; the window draws with the "
                   "software renderer\n";
    }
  }
  return window;
}

// The frame and design sizes, from the window or the device.
void setUpScreen(const Options& options, const engine::sdl::DesktopWindow* window,
                 const InputSession& session) {
  engine::Director& director = engine::Director::instance();
  director.setFrameSize(window ? window->frameSize() : options.device.value_or(engine::Size{720, 1280}));
  Game_Application::Set_ScreenSetting();
  if (session.player && director.designSize() != session.player->recording().header.design) {
    const engine::Size recorded = session.player->recording().header.design;
    std::cerr << "voltaris: " << options.replay << " was recorded on a " << int(recorded.width) << "x"
              << int(recorded.height) << " design area, this replay has " << int(director.designSize().width)
              << "x" << int(director.designSize().height) << "; it may not play the same\n";
  }
}

Stop startRecording(const Options& options, InputSession& session) {
  if (options.record.empty()) return std::nullopt;
  InputRecordHeader header;
  header.seed = options.seed;
  header.device = options.device;
  header.design = engine::Director::instance().designSize();
  header.language = engine::Device::language();
  std::string error;
  session.recorder = InputRecorder::open(options.record, header, &error);
  if (!session.recorder) {
    std::cerr << "voltaris: " << error << "\n";
    return 1;
  }
  return std::nullopt;
}

// The window's sound device, and its input routed through the session.
void connectWindow(engine::sdl::DesktopWindow& window, InputSession& session) {
  std::ostringstream said;
  StderrHold libraries;
  engine::Director::instance().setAudio(engine::sdl::openAudio(said));
  const std::string librariesSaid = libraries.release();
  std::cerr << said.str() << librariesSaid;
  engine::sdl::InputMapper& input = window.input();
  input.route = [&session](const engine::sdl::MappedInput& in) {
    session.received(kindOf(in.kind), in.location, in.keyCode);
  };
  input.hooks.enterBackground = [&session] { session.received(InputKind::Background); };
  input.hooks.enterForeground = [&session] { session.received(InputKind::Foreground); };
}

// The frames: the window's loop, or headless as many as the run asks for.
void runFrames(const Options& options, engine::sdl::DesktopWindow* window, InputSession& session) {
  if (window) {
    FrameTimes times;
    runWindow(*window, options.frames, session, options.frameTimes ? &times : nullptr);
    if (options.frameTimes) {
      std::cerr << "voltaris: frame times with the " << window->rendererName() << " renderer\n"
                << times.summary();
    }
    return;
  }
  if (options.frameTimes)
    std::cerr << "voltaris: --frame-times times the frames of a window; none was open\n";
  // A battle of --stage runs until it closes (bounded, in case nothing ends it).
  uint64_t frames = options.stage ? kHeadlessBattleFrameLimit : kDefaultHeadlessFrames;
  if (options.frames) {
    frames = *options.frames;
  } else if (session.player && session.player->lastFrame() > 0) {
    frames = session.player->lastFrame();
  }
  stepFrames(engine::Director::instance(), frames, session);
}

// What the run leaves: the end of the recording and the screenshot. The exit status.
int writeOutputs(const Options& options, InputSession& session) {
  engine::Director& director = engine::Director::instance();
  std::string error;
  int status = 0;
  if (session.recorder) {
    if (!session.recordFailed && !session.recorder->finish(director.frameCount(), &error)) {
      std::cerr << "voltaris: " << error << "\n";
      session.recordFailed = true;
    }
    if (session.recordFailed) status = 1;
  }
  if (!options.screenshot.empty()) {
    // With no frame stepped (--frames 0) nothing runs yet: the scene about to be shown is drawn as built.
    engine::Scene* shown = director.runningScene() ? director.runningScene() : director.nextScene();
    if (shown && !writeScreenshot(*shown, options.screenshot, &error)) {
      std::cerr << "voltaris: " << error << "\n";
      status = 1;
    }
  }
  return status;
}
}  // namespace

bool writeScreenshot(engine::Scene& scene, const std::filesystem::path& file, std::string* error) {
  const engine::Size design = engine::Director::instance().designSize();
  std::string why;
  auto renderer = engine::sdl::SdlRenderer::createOffscreen(int(design.width), int(design.height), &why);
  if (!renderer) {
    if (error) *error = file.string() + ": " + why;
    return false;
  }
  renderer->render(scene);
  const std::string png = renderer->readPixels().encodePng();
  if (png.empty()) {
    if (error) *error = file.string() + ": the screenshot could not be encoded as PNG";
    return false;
  }
  // The system's reason for the first step that fails.
  std::FILE* out = std::fopen(file.c_str(), "wb");
  int fault = out ? 0 : errno;
  if (out && std::fwrite(png.data(), 1, png.size(), out) != png.size()) fault = errno ? errno : EIO;
  if (out && std::fclose(out) != 0 && fault == 0) fault = errno;
  if (fault != 0) {
    if (error) *error = file.string() + ": cannot write the screenshot (" + std::strerror(fault) + ")";
    return false;
  }
  return true;
}

// What a started program holds until it finishes, destroyed in the reverse
// order of its start: the game, the host, the window, the trace last.
struct ProgramRun::State {
  // The trace is closed on every way out; the normal end also checks it was all written.
  struct TraceCloser {
    ~TraceCloser() { Game_Trace::Close(); }
  } traceCloser;
  Options options;
  InputSession session;
  SaveFolder save;
  std::unique_ptr<engine::sdl::DesktopWindow> window;
  std::optional<ScopedDesktopHost> host;
  // The run leaves nothing for the next one in the process, on every way out.
  struct GameCloser {
    ~GameCloser() { Game_Reset(); }
  };
  std::optional<GameCloser> gameCloser;
  // The browser's loop, made at its first pass.
  std::unique_ptr<WindowLoop> browserLoop;
};

ProgramRun::ProgramRun() : state_(std::make_unique<State>()) {}
ProgramRun::~ProgramRun() = default;

// The program's start as a list of steps: each one that can fail says why in one line and stops the run.
std::unique_ptr<ProgramRun> ProgramRun::start(int argc, char** argv, int* status) {
  std::unique_ptr<ProgramRun> run(new ProgramRun);
  State& s = *run->state_;
  Options& options = s.options;
  InputSession& session = s.session;
  Stop stop;
  if ((stop = readCommandLine(argc, argv, options)) ||
      (stop = useAssetFolder(options, argc > 0 ? argv[0] : nullptr))) {
    *status = *stop;
    return nullptr;
  }
  if (options.checkAssets) {
    *status = checkAssets();
    return nullptr;
  }
  if ((stop = tryOutputFiles(options)) || (stop = loadReplay(options, session))) {
    *status = *stop;
    return nullptr;
  }
  chooseLanguageAndSeed(options);
  if ((stop = openSaveFolder(options, s.save))) {
    *status = *stop;
    return nullptr;
  }
  s.window = openWindow(options);
  setUpScreen(options, s.window.get(), session);
  if ((stop = startRecording(options, session))) {
    *status = *stop;
    return nullptr;
  }
  engine::sdl::installText();
  if (s.window) connectWindow(*s.window, session);

  s.host.emplace(s.save.dir, options.headless, s.save.writable);
  if (options.autoplay) session.bot.emplace(options.seed.value_or(1));
  s.gameCloser.emplace();
  if (!startGame(options)) {
    engine::resetProcessState();
    engine::sdl::uninstallText();
    *status = 1;
    return nullptr;
  }
  return run;
}

void ProgramRun::runFrames() {
  State& s = *state_;
  voltaris::runFrames(s.options, s.window.get(), s.session);
}

bool ProgramRun::pass(double elapsedSeconds) {
  State& s = *state_;
  engine::Director& director = engine::Director::instance();
  if (!s.window || director.isEnding() || !s.window->pumpEvents()) return false;
  if (!s.browserLoop) s.browserLoop = std::make_unique<WindowLoop>(*s.window, s.options.frames, s.session);
  const FrameLoop::Pass pass = s.browserLoop->loop.pass(elapsedSeconds);
  if (pass == FrameLoop::Pass::Done) return false;
  if (pass == FrameLoop::Pass::Drawn) s.window->present();
  return !director.isEnding();
}

int ProgramRun::finish() {
  State& s = *state_;
  s.browserLoop.reset();
  int status = writeOutputs(s.options, s.session);
  if (!Game_Trace::Close()) status = 1;
  engine::resetProcessState();
  s.window.reset();
  engine::sdl::uninstallText();
  return status;
}

int runProgram(int argc, char** argv) {
  int status = 0;
  std::unique_ptr<ProgramRun> run = ProgramRun::start(argc, argv, &status);
  if (!run) return status;
  run->runFrames();
  return run->finish();
}

}  // namespace voltaris

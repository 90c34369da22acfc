// The desktop program; see desktop_app.h.
#include "desktop_app.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "app/Asset_Check.h"
#include "demo/demo_scene.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/sdl/audio.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/text.h"
#include "engine/sdl/window.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "frame_pacer.h"
#include "options.h"
#include "startup.h"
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

void stepFrames(engine::Director& director, uint64_t frames) {
  for (uint64_t i = 0; i < frames && !director.isEnding(); ++i) director.step();
}

// The window's loop: fixed steps paced to the display, drawing once per pass.
void runWindow(engine::sdl::DesktopWindow& window, std::optional<uint64_t> frameLimit) {
  engine::Director& director = engine::Director::instance();
  using Clock = std::chrono::steady_clock;
  FramePacer pacer;
  auto last = Clock::now();
  while (!director.isEnding() && window.pumpEvents()) {
    if (frameLimit && director.frameCount() >= *frameLimit) break;
    const auto now = Clock::now();
    int steps = pacer.advance(std::chrono::duration<double>(now - last).count());
    last = now;
    if (!director.isAnimating()) {
      // In the background: nothing moves, so do not burn the processor.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = Clock::now();
      continue;
    }
    if (steps == 0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(std::min(pacer.untilNext(), 0.002)));
      continue;
    }
    if (frameLimit) steps = int(std::min<uint64_t>(uint64_t(steps), *frameLimit - director.frameCount()));
    // Only the last of several catch-up steps is drawn; the player sees that one.
    for (int i = 0; i < steps && !director.isEnding(); ++i) {
      director.setRenderer(i + 1 == steps ? &window.renderer() : nullptr);
      director.step();
    }
    director.setRenderer(nullptr);
    window.present();
  }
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
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (png.empty() || !out.write(png.data(), std::streamsize(png.size())) || !out.flush()) {
    if (error) *error = file.string() + ": cannot write the screenshot";
    return false;
  }
  return true;
}

int runProgram(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string error;
  auto parsed = parseOptions(args, &error);
  if (!parsed) {
    std::cerr << "voltaris: " << error << "\n" << usage();
    return 2;
  }
  Options options = *parsed;
  if (options.help) {
    std::cout << usage();
    return 0;
  }

  // Assets.
  std::filesystem::path assets;
  if (!options.assetDir.empty()) {
    assets = options.assetDir;
    if (!std::filesystem::is_directory(assets)) {
      std::cerr << "voltaris: the assets folder " << assets.string() << " does not exist\n";
      return 1;
    }
  } else if (auto found = defaultAssetDir(argc > 0 ? argv[0] : nullptr)) {
    assets = *found;
  } else {
    std::cerr << "voltaris: no assets folder beside the program (build the 'assets' target, or pass --assets "
                 "DIR)\n";
    return 1;
  }
  engine::Files::setAssetRoot(assets);

  if (options.checkAssets) return Check_Assets(std::cout, std::cerr) ? 0 : 1;
  if (!checkDemoScene(std::cerr)) return 1;  // before any window opens: nothing to show without it

  engine::Device::setLanguage(options.language ? *options.language : languageFromEnvironment());
  if (options.seed) seedRandom(*options.seed);

  // The save folder and the profile store.
  const std::filesystem::path saveDir =
      options.saveDir.empty() ? defaultSaveDir() : std::filesystem::path(options.saveDir);
  std::error_code ec;
  std::filesystem::create_directories(saveDir, ec);
  if (ec || !std::filesystem::is_directory(saveDir)) {
    std::cerr << "voltaris: cannot create the save directory " << saveDir.string() << ": "
              << (ec ? ec.message() : "it is not a folder") << "\n";
    return 1;
  }
  if (!engine::KeyValueStore::openShared(saveDir / "voltaris.store", &error)) {
    // The store kept the broken file aside and starts empty: say so and play on.
    std::cerr << "voltaris: " << error << "\n";
  }

  // A window, unless headless or there is no display.
  std::unique_ptr<engine::sdl::DesktopWindow> window;
  if (!options.headless) {
    engine::sdl::WindowOptions windowOptions;
    windowOptions.device = options.device;
    windowOptions.fullscreen = options.fullscreen;
    window = engine::sdl::DesktopWindow::open(windowOptions, &error);
    if (!window) {
      std::cerr << "voltaris: no display (" << error << "); running headless\n";
      options.headless = true;
    }
  }

  engine::Director& director = engine::Director::instance();
  director.setWindowTitle("VOLTARIS");
  const engine::Size frame = window ? window->frameSize() : options.device.value_or(engine::Size{720, 1280});
  director.setFrameSize(frame);
  director.setDesignResolution(designSizeForFrame(frame), engine::FitPolicy::ShowAll);
  director.setFrameInterval(1.0 / 60.0);
  engine::sdl::installText();
  if (window) {
    director.setAudio(engine::sdl::openAudio(std::cerr));
    window->input().hooks.enterBackground = [&director] { director.stopAnimation(); };
    window->input().hooks.enterForeground = [&director] { director.startAnimation(); };
  }

  engine::Scene* scene = createDemoScene();
  applyLetterbox(*scene);
  director.runWithScene(scene);

  if (window) {
    runWindow(*window, options.frames);
  } else {
    stepFrames(director, options.frames.value_or(kDefaultHeadlessFrames));
  }

  int status = 0;
  if (!options.screenshot.empty()) {
    if (engine::Scene* shown = director.runningScene()) {
      if (!writeScreenshot(*shown, options.screenshot, &error)) {
        std::cerr << "voltaris: " << error << "\n";
        status = 1;
      }
    }
  }
  director.reset();
  engine::TextureCache::shared().clear();
  engine::ReleasePool::drain();
  window.reset();
  engine::sdl::uninstallText();
  return status;
}

}  // namespace voltaris

// The desktop window; see window.h.
#include "engine/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/director.h"
#include "x11_geometry.h"

namespace engine::sdl {
namespace {
// How long a window manager is given to make the window fullscreen.
constexpr Uint32 kFullscreenAnswerMs = 300;

// Succeeds only with a driver that can show a window. The dummy and offscreen drivers initialise
// without trouble but display nothing, so they are turned down and the reason goes to why.
bool startVideo(std::string* why) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
    if (why) *why = std::string("the video driver is ") + (driver ? driver : "missing");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}
}  // namespace

bool haveDisplay(std::string* why) {
  if (!startVideo(why)) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowOptions& options, std::string* error) {
  // The mouse is the one touch by itself; it must not also pose as a finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (!startVideo(error)) return nullptr;
  std::unique_ptr<DesktopWindow> self(new DesktopWindow());
  self->device_ = options.device;
  const Size target = options.device ? *options.device : options.size;
  // Fullscreen is entered once the window is shown, the same way as by F11.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, int(target.width)), std::max(1, int(target.height)), flags);
  if (!self->window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  if (!options.software) {
    const Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    self->sdlRenderer_ = SDL_CreateRenderer(self->window_, -1, rendererFlags);
  }
  if (!self->sdlRenderer_) {
    // The software renderer draws into the window's surface, which SDL by
    // default shows through an OpenGL texture: several milliseconds a frame
    // on a software GL. Put straight to the window (X's shared memory) it
    // takes a fraction of one. Set unless the environment chose otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    self->sdlRenderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!self->sdlRenderer_) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(self->sdlRenderer_, &info) == 0) {
    self->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }

  {
    // Size the window so its drawable has the wanted pixels (fewer window
    // points on a HiDPI screen), shrunk to fit the desktop when it is smaller.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(self->window_, &ww, &wh);
    SDL_GetRendererOutputSize(self->sdlRenderer_, &dw, &dh);
    const float ratio = ww > 0 && dw > 0 ? float(dw) / float(ww) : 1.0f;
    float w = target.width / ratio, h = target.height / ratio;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(self->window_), &usable) == 0 && usable.w > 0 &&
        usable.h > 0) {
      // Leave room for the window's frame and title bar.
      const float fit = std::min({1.0f, 0.96f * float(usable.w) / w, 0.92f * float(usable.h) / h});
      w *= fit;
      h *= fit;
    }
    SDL_SetWindowSize(self->window_, std::max(1, int(w)), std::max(1, int(h)));
    SDL_SetWindowPosition(self->window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  SDL_ShowWindow(self->window_);
  // The software renderer draws into the window's surface, whose layout
  // (often RGB888 under X) its pictures are best copied in.
  uint32_t surfaceFormat = 0;
  SDL_RendererInfo drawnWith;
  if (SDL_GetRendererInfo(self->sdlRenderer_, &drawnWith) == 0 && (drawnWith.flags & SDL_RENDERER_SOFTWARE)) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(self->window_)) surfaceFormat = surface->format->format;
  }
  self->renderer_ = std::make_unique<SdlRenderer>(self->sdlRenderer_, surfaceFormat);
  self->input_.onToggleFullscreen = [raw = self.get()] { raw->toggleFullscreen(); };
  self->updateGeometry();
  if (options.fullscreen) self->toggleFullscreen();
  return self;
}

// Tears down in reverse order of creation: the wrapper that uses the SDL renderer, then that
// renderer, then its window, and video last.
DesktopWindow::~DesktopWindow() {
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string DesktopWindow::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && info.name ? info.name : "unknown";
}

// Gives the input both the window size in points and the drawable size in pixels, which differ on
// HiDPI screens. The director follows the drawable only when no device size is set, and an empty
// drawable is not passed on.
void DesktopWindow::updateGeometry() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Size drawable = drawableSize();
  input_.setGeometry({float(ww), float(wh)}, drawable);
  if (!device_ && drawable.width > 0 && drawable.height > 0) Director::instance().setFrameSize(drawable);
}

Size DesktopWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  return {float(w), float(h)};
}

Size DesktopWindow::frameSize() const {
  return device_ ? *device_ : drawableSize();
}

// Empties the event queue and returns false if a quit was among the events; the rest are still
// handled after it.
bool DesktopWindow::pumpEvents() {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_RESIZED)) {
      // Done before the event is passed on, so input later in the queue is handled with the new
      // sizes.
      updateGeometry();
    }
    input_.handle(event);
  }
  return open;
}

void DesktopWindow::present() {
  SDL_RenderPresent(sdlRenderer_);
}

bool DesktopWindow::isFullscreen() const {
  return byHand_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::toggleFullscreen() {
  if (isFullscreen()) {
    if (byHand_) {
      SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
    }
    byHand_ = false;
    // Back where the window was: without a window manager nothing else puts it there.
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    updateGeometry();
    return;
  }
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_Rect screen{0, 0, 0, 0};
  const bool known =
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0 && screen.w > 0 && screen.h > 0;
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Fullscreen is the window manager's to grant; with none (a bare X server)
  // the window keeps its size and place and the screen shows part of it,
  // while SDL reports the screen's size all the same. So the X server is
  // asked; given a moment to answer and found still short of the screen, the
  // window covers the screen by hand: no border, the screen's place and size.
  SDL_Rect shown{0, 0, 0, 0};
  auto coversScreen = [&] {
    return shown.x == screen.x && shown.y == screen.y && shown.w == screen.w && shown.h == screen.h;
  };
  if (known && x11Geometry(window_, &shown)) {
    const Uint32 start = SDL_GetTicks();
    while (!coversScreen() && SDL_GetTicks() - start < kFullscreenAnswerMs) {
      SDL_PumpEvents();
      SDL_Delay(10);
      x11Geometry(window_, &shown);
    }
    if (!coversScreen()) {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
      SDL_RaiseWindow(window_);
      byHand_ = true;
    }
  }
  updateGeometry();
}

}  // namespace engine::sdl

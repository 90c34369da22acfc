// The desktop window: a resizable, HiDPI-aware SDL window with its renderer.
//
// The director's frame size is the drawable's size in pixels, or the emulated
// device's size when one is given; in that case the window shows the device's
// pixels, scaled down when the desktop is too small for them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/sdl/input.h"
#include "engine/sdl/renderer.h"

struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
  std::string title = "VOLTARIS";
  /// The window's size when no device is emulated (shrunk to fit the desktop).
  Size size{720, 1280};
  /// A device to emulate: its frame size in pixels.
  std::optional<Size> device;
  bool fullscreen = false;
  /// Wait for the display's refresh when presenting.
  bool vsync = true;
  /// Draw with SDL's software renderer even where an accelerated one is
  /// offered (otherwise it is only the fallback).
  bool software = false;
};

/// True when SDL can open a video display (there is one, and it is not the
/// dummy driver); `why` says why not.
bool haveDisplay(std::string* why = nullptr);

class DesktopWindow {
 public:
  /// Opens the window; null (and `error` set) when there is no display.
  static std::unique_ptr<DesktopWindow> open(const WindowOptions& options, std::string* error = nullptr);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  /// Handles every pending event. False once the player closed the window.
  bool pumpEvents();
  /// Shows what the renderer drew.
  void present();
  /// Fullscreen on and off: the game letterboxed over the whole screen, then
  /// the window back at its place and size. Asked of the window manager; where
  /// none grants it (a bare X server), the window covers the screen by hand.
  void toggleFullscreen();
  bool isFullscreen() const;

  /// The frame size for the director: the device's, or the drawable's.
  Size frameSize() const;
  /// The drawable's size in pixels.
  Size drawableSize() const;
  SdlRenderer& renderer() { return *renderer_; }
  InputMapper& input() { return input_; }
  /// Whether presenting waits for the display's refresh.
  bool hasVsync() const { return vsync_; }
  /// Whether the renderer draws on the graphics card (not SDL's software one).
  bool accelerated() const { return !renderer_->isSoftware(); }
  /// SDL's name for the renderer ("opengl", "software", ...).
  std::string rendererName() const;

 private:
  DesktopWindow() = default;
  void updateGeometry();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  InputMapper input_;
  std::optional<Size> device_;
  bool vsync_ = false;
  // Fullscreen made by hand (no window manager granted it), and the window's
  // place and size to go back to.
  bool byHand_ = false;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } windowed_;
};

}  // namespace engine::sdl

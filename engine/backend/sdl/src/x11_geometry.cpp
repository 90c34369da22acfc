// Where the X server has put a window; see x11_geometry.h. Xlib stays in this
// file: its macros (None, Bool, Status) would reach into every other one.
#include "x11_geometry.h"

#if defined(VOLTARIS_HAVE_X11)
#include <SDL_syswm.h>
#endif

namespace engine::sdl {

bool x11Geometry(SDL_Window* window, SDL_Rect* out) {
#if defined(VOLTARIS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Window handle = info.info.x11.window;
  XSync(display, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, handle, &attributes)) return false;
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(display, handle, attributes.root, 0, 0, &x, &y, &child)) return false;
  *out = SDL_Rect{x, y, attributes.width, attributes.height};
  return true;
#else
  (void)window;
  (void)out;
  return false;
#endif
}

}  // namespace engine::sdl

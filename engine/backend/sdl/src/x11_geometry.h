// The window's place and size as the X server has them, which is what the
// screen shows: SDL reports the size it asked for, granted or not.
#pragma once

#include <SDL.h>

namespace engine::sdl {

/// The window's place on the screen and its size in the X server's pixels;
/// false when it is no X window (another video driver) or X cannot say.
bool x11Geometry(SDL_Window* window, SDL_Rect* out);

}  // namespace engine::sdl

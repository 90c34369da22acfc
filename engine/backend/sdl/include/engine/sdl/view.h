// Where the design area lands on a drawing surface, shared by drawing and input.
//
// The renderer fits the design area into whatever it draws on (a window's
// drawable, an offscreen surface of the design size) with the director's fit
// policy; the input mapper uses the same rectangle backwards, so a click lands
// on what is drawn under the pointer whatever the window's size.
#pragma once

#include "engine/director.h"
#include "engine/math.h"

namespace engine::sdl {

/// The rectangle (pixels from the top left) that the design area fills on a
/// surface of `output` pixels under `policy`; centred, with bars under show-all.
Rect fitDesignArea(Size output, Size design, FitPolicy policy);

/// Maps a pixel of a surface of `output` pixels, showing the director's design
/// area with `fitDesignArea`, to the matching pixel of the director's frame.
Vec2 outputToFrame(Vec2 pixel, Size output);

}  // namespace engine::sdl

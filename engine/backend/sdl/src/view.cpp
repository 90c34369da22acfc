// The fit of the design area on a surface; see view.h.
#include "engine/sdl/view.h"

#include <algorithm>

namespace engine::sdl {

Rect fitDesignArea(Size output, Size design, FitPolicy policy) {
  if (design.width <= 0 || design.height <= 0 || output.width <= 0 || output.height <= 0) {
    return {0, 0, output.width, output.height};
  }
  if (policy == FitPolicy::ExactFit) return {0, 0, output.width, output.height};
  const float sx = output.width / design.width, sy = output.height / design.height;
  // The larger factor covers the output and crops; the smaller one shows everything and leaves
  // bars. A 1024x768 design on 1920x1080 has factors 1.875 and 1.406: NoBorder gives 1920x1440 at
  // y -180, the other case 1440x1080 at x 240.
  const float scale = policy == FitPolicy::NoBorder ? std::max(sx, sy) : std::min(sx, sy);
  const float w = design.width * scale, h = design.height * scale;
  return {(output.width - w) / 2, (output.height - h) / 2, w, h};
}

// Maps a surface pixel linearly from the fitted rectangle to the director's viewport. Nothing is
// clamped, so a pixel in a bar lands outside the viewport.
Vec2 outputToFrame(Vec2 pixel, Size output) {
  const Director& director = Director::instance();
  const Rect shown = fitDesignArea(output, director.designSize(), director.fitPolicy());
  const Rect frame = director.viewport();
  if (shown.size.width <= 0 || shown.size.height <= 0) return pixel;
  return {frame.origin.x + (pixel.x - shown.origin.x) * frame.size.width / shown.size.width,
          frame.origin.y + (pixel.y - shown.origin.y) * frame.size.height / shown.size.height};
}

}  // namespace engine::sdl

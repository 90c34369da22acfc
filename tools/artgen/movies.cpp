// Pictures of the four cut-scenes.
#include "art.h"

namespace artgen {

void PaintMovies(Output& out) {
  (void)out;
}

}  // namespace artgen

// Pictures of the tutorial pages: hands, arrows, frames and captions.
#include "art.h"

namespace artgen {

void PaintTutorial(Output& out) {
  (void)out;
}

}  // namespace artgen

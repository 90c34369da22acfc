// Pictures of the logo and title screens.
#include "art.h"

namespace artgen {

void PaintFrontMenus(Output& out) {
  (void)out;
}

}  // namespace artgen

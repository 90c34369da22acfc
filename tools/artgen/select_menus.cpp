// Pictures of the act select and stage select screens.
#include "art.h"

namespace artgen {

void PaintSelectMenus(Output& out) {
  (void)out;
}

}  // namespace artgen

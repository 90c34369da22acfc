// Pictures of the new-parts and new-skill dialogs, and the robot setting dialog.
#include "art.h"

namespace artgen {

void PaintRewards(Output& out) {
  (void)out;
}

}  // namespace artgen

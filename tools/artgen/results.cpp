// Pictures of the clear, fail and survival-end dialogs.
#include "art.h"

namespace artgen {

void PaintResults(Output& out) {
  (void)out;
}

}  // namespace artgen

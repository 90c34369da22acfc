#include "art.h"
namespace artgen {
void PaintEffects(Output&) {}
}

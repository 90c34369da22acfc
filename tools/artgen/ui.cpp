#include "art.h"
namespace artgen {
void PaintUi(Output&) {}
}

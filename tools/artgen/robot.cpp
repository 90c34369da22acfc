#include "art.h"
namespace artgen {
void PaintRobotParts(Output&, const std::vector<PartArt>&) {}
}

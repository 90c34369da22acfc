#include "art.h"
namespace artgen {
void PaintMonsters(Output&, const std::vector<MonsterArt>&) {}
}

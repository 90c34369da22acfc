// Robot part sets. Every folder named in the robot parts table gets the twelve bone pictures of one set
// (head, body, both shoulders, upper arms, forearms, thighs and shins with feet). Every set shares one
// skeleton: each bone picture has the same size and pivot in every folder, so a robot dressed from any mix
// of sets still fits together. The look of a set comes from its folder name (robot_style.cpp); the bones
// are painted by robot_bones.cpp.
// The robot faces left, towards the monster; "F_" bones are the near side, "B_" the far side (drawn darker).
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "art.h"
#include "robot_style.h"

namespace artgen {
namespace {

// One bone picture of the shared skeleton. Pivot: the joint, as a fraction of the picture with (0, 0) at the
// bottom left (y up, as the game places sprites). Rest: where that pivot sits in the robot's own space,
// in points, origin between the feet on the ground, y up.
struct Bone {
  const char* file;
  int w, h;
  double pivot_x, pivot_y;
  double rest_x, rest_y;
};

// Keep docs/art.md in step with this table: the robot layout is built on these numbers.
const Bone kBones[] = {
    {"head.png", 120, 110, 0.50, 0.10, -6, 372},     {"Body.png", 180, 170, 0.50, 0.50, 0, 300},
    {"B_Shoulder.png", 90, 80, 0.50, 0.50, 86, 350}, {"B_altong.png", 60, 100, 0.50, 0.88, 86, 340},
    {"B_arm.png", 80, 130, 0.50, 0.90, 86, 257},     {"F_Shoulder.png", 90, 80, 0.50, 0.50, -92, 350},
    {"F_altong.png", 60, 100, 0.50, 0.88, -92, 340}, {"F_arm.png", 80, 130, 0.50, 0.90, -92, 257},
    {"B_Thigh.png", 70, 110, 0.50, 0.90, 30, 224},   {"B_feet.png", 100, 130, 0.55, 0.92, 30, 126},
    {"F_thigh.png", 70, 110, 0.50, 0.90, -30, 224},  {"F_feet.png", 100, 130, 0.55, 0.92, -30, 126},
};

Canvas DrawBone(const Bone& b, const SetStyle& s) {
  Canvas c(b.w, b.h);
  std::string f = b.file;
  PaintBone(c.cr(), f, s, f[0] == 'B' && f[1] == '_');
  return c;
}

// Puts a bone picture at its rest place in a preview (preview origin: robot's feet at (ox, oy), y down).
void Place(cairo_t* cr, const Canvas& pic, const Bone& b, double ox, double oy) {
  double x = ox + b.rest_x - b.pivot_x * b.w;
  double y = oy - b.rest_y - (1 - b.pivot_y) * b.h;
  cairo_set_source_surface(cr, pic.surface(), x, y);
  cairo_paint(cr);
}

}  // namespace

void PaintRobotParts(Output& out, const std::vector<PartArt>& parts) {
  std::set<std::string> folders;
  for (const PartArt& p : parts) folders.insert(p.folder);
  // Each folder gets the full set, whichever slots name it, so a robot always has every bone to show.
  std::map<std::string, std::vector<Canvas>> drawn;
  for (const std::string& folder : folders) {
    SetStyle s = StyleOfSet(folder);
    for (const Bone& b : kBones) {
      Canvas c = DrawBone(b, s);
      out.Save(folder + "/" + b.file, c);
      drawn[folder].push_back(std::move(c));
    }
  }
  if (folders.empty()) return;
  // Review preview: every set assembled in its rest pose, rows of eight, then robots mixed from several
  // sets (each slot from a different family), as a player dresses them.
  const int cell_w = 290, cell_h = 500, cols = 8;
  std::vector<std::string> list(folders.begin(), folders.end());
  const int mixes = 3;
  int n = static_cast<int>(list.size()) + mixes;
  int rows = (n + cols - 1) / cols;
  Canvas sheet(cell_w * cols, cell_h * rows);
  SetColor(sheet.cr(), Hex(0x5a6078));
  cairo_paint(sheet.cr());
  // Far side first, then body and head, then the near side.
  const int order[] = {9, 8, 4, 3, 2, 1, 0, 11, 10, 7, 6, 5};
  // Slot of each bone in kBones: 0 head, 1 body, 2 far arm, 3 near arm, 4 legs.
  const int slot_of[] = {0, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4};
  for (int k = 0; k < n; ++k) {
    double ox = (k % cols) * cell_w + cell_w / 2.0, oy = (k / cols + 1) * cell_h - 22;
    bool mixed = k >= static_cast<int>(list.size());
    int m = k - static_cast<int>(list.size());
    for (int bi : order) {
      size_t pick = mixed ? (slot_of[bi] * (5 + 2 * m) + 3 * m + 1) % list.size() : k;
      Place(sheet.cr(), drawn[list[pick]][bi], kBones[bi], ox, oy);
    }
    TextStyle t;
    t.size = 16;
    t.ay = 1;
    std::string label = mixed ? "mixed sets" : list[k].substr(list[k].rfind('/') + 1);
    Text(sheet.cr(), label, ox, (k / cols + 1) * cell_h - 3, t);
  }
  out.AddPreview("robots", sheet);
}

}  // namespace artgen

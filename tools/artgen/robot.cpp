// Robot part sets. Every folder named in the robot parts table gets the twelve bone pictures of one set
// (head, body, both shoulders, upper arms, forearms, thighs and shins with feet). Every set shares one
// skeleton: each bone picture has the same size and pivot in every folder, so a robot dressed from any mix
// of sets still fits together. The look of a set (colours, plate shapes, helmet) comes from its folder name.
// The robot faces left, towards the monster; "F_" bones are the near side, "B_" the far side (drawn darker).
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "art.h"

namespace artgen {
namespace {

const Rgb kInkC = Hex(kInk);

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

struct SetStyle {
  Rgb main, trim, dark, glow;
  int shape;   // 0 rounded, 1 angular, 2 heavy
  int helmet;  // 0 visor, 1 twin eyes, 2 mono-eye, 3 V-fin
};

// A set's family is its folder's last name without the trailing digits ("divedud" of ".../divedud2"); the
// family fixes the shapes and the base colour, the digits (the tier) turn the hue and brighten the trim.
SetStyle StyleOf(const std::string& folder) {
  std::string base = folder.substr(folder.rfind('/') + 1);
  size_t cut = base.find_last_not_of("0123456789");
  std::string family = cut == std::string::npos ? base : base.substr(0, cut + 1);
  int tier = cut + 1 < base.size() ? std::atoi(base.c_str() + cut + 1) : 0;
  Rand r("robotset:" + family);
  SetStyle s;
  double hue = r.Real(0, 360) + 28.0 * tier;
  s.main = Hsv(hue, r.Real(0.55, 0.8), r.Real(0.75, 0.92));
  s.trim = Hsv(hue + r.Real(150, 210), 0.12, 0.92);
  s.dark = Hsv(hue + 10, 0.35, 0.32);
  const uint32_t glows[4] = {0x3ee8ff, 0xffe14a, 0xff4d5e, 0x7dff6a};
  s.glow = Hex(glows[r.Int(0, 3)]);
  s.shape = r.Int(0, 2);
  s.helmet = r.Int(0, 3);
  return s;
}

double Corner(const SetStyle& s, double size) {
  return s.shape == 0 ? size * 0.35 : s.shape == 1 ? size * 0.1 : size * 0.22;
}

// An armour plate: shaded face, outline and a trim line across it.
void Plate(cairo_t* cr, const SetStyle& s, Rgb face, const std::vector<std::pair<double, double>>& pts,
           double radius) {
  double y0 = 1e9, y1 = -1e9;
  for (auto& p : pts) {
    y0 = std::min(y0, p.second);
    y1 = std::max(y1, p.second);
  }
  RoundPoly(cr, pts, radius);
  FillShaded(cr, face, y0, y1, 0.3, -0.3);
  Outline(cr, s.shape == 2 ? 4 : 3.2);
}

void Joint(cairo_t* cr, const SetStyle& s, double x, double y, double r) {
  Ellipse(cr, x, y, r, r);
  FillRadial(cr, s.dark, x - r * 0.3, y - r * 0.3, r * 1.3, 0.4, -0.3);
  Outline(cr, 3);
  Ellipse(cr, x, y, r * 0.35, r * 0.35);
  SetColor(cr, s.trim);
  cairo_fill(cr);
}

void Light(cairo_t* cr, const SetStyle& s, double x, double y, double rx, double ry) {
  Ellipse(cr, x, y, rx + 3, ry + 3);
  SetColor(cr, s.glow, 0.35);
  cairo_fill(cr);
  Ellipse(cr, x, y, rx, ry);
  SetColor(cr, s.glow);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  Ellipse(cr, x - rx * 0.3, y - ry * 0.3, rx * 0.3, ry * 0.3);
  SetColor(cr, Hex(0xffffff), 0.9);
  cairo_fill(cr);
}

// ---- the bones, each drawn in its own picture (Cairo y down) ----

void Head(cairo_t* cr, const SetStyle& s) {
  // neck
  RoundRect(cr, 46, 82, 28, 24, 6);
  SetColor(cr, s.dark);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  double r = Corner(s, 80);
  if (s.helmet == 3) {  // V-fin on the forehead
    Poly(cr, {{60, 30}, {16, 4}, {50, 30}});
    Poly(cr, {{60, 30}, {104, 4}, {70, 30}});
    FillShaded(cr, Hex(0xffc23a), 4, 30);
    Outline(cr, 2.5);
  } else if (s.helmet == 2) {  // antenna
    cairo_move_to(cr, 80, 22);
    cairo_line_to(cr, 96, 4);
    Outline(cr, 4);
    Ellipse(cr, 96, 6, 5, 5);
    SetColor(cr, s.glow);
    cairo_fill(cr);
  }
  Plate(cr, s, s.main, {{14, 34}, {30, 14}, {90, 14}, {106, 34}, {100, 88}, {20, 88}}, r * 0.5);
  // face plate (facing left: the face sits on the left half)
  Plate(cr, s, s.trim, {{10, 48}, {70, 48}, {74, 80}, {20, 86}}, 8);
  switch (s.helmet) {
    case 0:  // visor
      RoundRect(cr, 14, 52, 54, 14, 7);
      SetColor(cr, s.glow);
      cairo_fill_preserve(cr);
      Outline(cr, 2.5);
      break;
    case 1:  // twin eyes
      Light(cr, s, 26, 60, 8, 6);
      Light(cr, s, 52, 60, 8, 6);
      break;
    case 2:  // mono-eye
      Light(cr, s, 36, 60, 12, 10);
      break;
    default:  // narrow slit eyes under the fin
      Poly(cr, {{16, 56}, {38, 60}, {16, 64}});
      Poly(cr, {{44, 60}, {66, 56}, {66, 64}});
      SetColor(cr, s.glow);
      cairo_fill(cr);
      break;
  }
  // mouth vents
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 28 + i * 12, 72);
    cairo_line_to(cr, 28 + i * 12, 80);
  }
  Outline(cr, 2.5);
  // ear bolt
  Joint(cr, s, 88, 58, 10);
}

void Body(cairo_t* cr, const SetStyle& s) {
  double r = Corner(s, 60);
  // waist
  RoundRect(cr, 54, 126, 72, 40, 10);
  FillShaded(cr, s.dark, 126, 166);
  Outline(cr, 3);
  // chest
  if (s.shape == 1)
    Plate(cr, s, s.main, {{8, 16}, {172, 16}, {150, 126}, {30, 126}}, r);
  else
    Plate(cr, s, s.main, {{6, 30}, {30, 8}, {150, 8}, {174, 30}, {150, 130}, {30, 130}}, r);
  // collar and chest trim
  Plate(cr, s, s.trim, {{56, 8}, {124, 8}, {112, 30}, {68, 30}}, 6);
  Plate(cr, s, s.trim, {{20, 40}, {70, 40}, {76, 90}, {34, 96}}, 8);
  Plate(cr, s, s.trim, {{110, 40}, {160, 40}, {146, 96}, {104, 90}}, 8);
  // core
  if (s.shape == 2) {
    RoundRect(cr, 72, 52, 36, 36, 6);
    SetColor(cr, s.dark);
    cairo_fill_preserve(cr);
    Outline(cr, 3);
    Light(cr, s, 90, 70, 12, 12);
  } else {
    Light(cr, s, 90, 70, 16, 16);
  }
  // abs
  for (int i = 0; i < 2; ++i) {
    RoundRect(cr, 60, 98 + i * 14, 60, 10, 4);
    SetColor(cr, Shade(s.main, -0.3));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  }
}

void Shoulder(cairo_t* cr, const SetStyle& s, Rgb main) {
  if (s.shape == 1)
    Plate(cr, s, main, {{6, 30}, {24, 6}, {70, 6}, {84, 30}, {78, 72}, {12, 72}}, 6);
  else if (s.shape == 2)
    Plate(cr, s, main, {{4, 24}, {20, 6}, {70, 6}, {86, 24}, {86, 66}, {4, 66}}, 14);
  else {
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 66);
    cairo_curve_to(cr, 0, 10, 90, 10, 84, 66);
    cairo_close_path(cr);
    FillShaded(cr, main, 10, 66, 0.35, -0.3);
    Outline(cr, 3.2);
  }
  cairo_rectangle(cr, 14, 46, 62, 8);
  SetColor(cr, s.trim);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  Light(cr, s, 45, 28, 6, 6);
}

void UpperArm(cairo_t* cr, const SetStyle& s, Rgb main) {
  Joint(cr, s, 30, 16, 14);
  Plate(cr, s, main, {{10, 24}, {50, 24}, {46, 90}, {14, 90}}, Corner(s, 30));
  cairo_rectangle(cr, 14, 50, 32, 6);
  SetColor(cr, s.trim);
  cairo_fill(cr);
}

void Forearm(cairo_t* cr, const SetStyle& s, Rgb main) {
  Joint(cr, s, 40, 14, 13);
  Plate(cr, s, main, {{14, 20}, {66, 20}, {70, 84}, {10, 84}}, Corner(s, 36));
  // fist (knuckles to the left, where the robot faces)
  Plate(cr, s, s.trim, {{8, 82}, {72, 82}, {70, 124}, {12, 124}}, 12);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 12, 94 + i * 10);
    cairo_line_to(cr, 34, 94 + i * 10);
  }
  Outline(cr, 2.5);
  Light(cr, s, 54, 50, 6, 6);
}

void Thigh(cairo_t* cr, const SetStyle& s, Rgb main) {
  Joint(cr, s, 35, 14, 14);
  Plate(cr, s, main, {{8, 22}, {62, 22}, {56, 100}, {14, 100}}, Corner(s, 34));
  RoundRect(cr, 18, 40, 34, 10, 4);
  SetColor(cr, s.trim);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
}

void Shin(cairo_t* cr, const SetStyle& s, Rgb main) {
  Joint(cr, s, 55, 12, 13);
  Plate(cr, s, main, {{30, 20}, {84, 20}, {80, 94}, {34, 94}}, Corner(s, 34));
  // knee guard
  Plate(cr, s, s.trim, {{36, 16}, {78, 16}, {72, 40}, {42, 40}}, 6);
  // foot, toe to the left
  Plate(cr, s, s.dark, {{4, 126}, {6, 104}, {30, 90}, {92, 90}, {96, 126}}, 8);
  cairo_rectangle(cr, 6, 118, 88, 6);
  SetColor(cr, s.trim);
  cairo_fill(cr);
  Light(cr, s, 57, 64, 5, 5);
}

Canvas DrawBone(const Bone& b, const SetStyle& s) {
  Canvas c(b.w, b.h);
  cairo_t* cr = c.cr();
  std::string f = b.file;
  bool far_side = f[0] == 'B' && f[1] == '_';
  Rgb main = far_side ? Shade(s.main, -0.18) : s.main;
  if (f == "head.png")
    Head(cr, s);
  else if (f == "Body.png")
    Body(cr, s);
  else if (f.find("Shoulder") != std::string::npos)
    Shoulder(cr, s, main);
  else if (f.find("altong") != std::string::npos)
    UpperArm(cr, s, main);
  else if (f.find("arm.png") != std::string::npos)
    Forearm(cr, s, main);
  else if (f.find("high") != std::string::npos)
    Thigh(cr, s, main);
  else
    Shin(cr, s, main);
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
    SetStyle s = StyleOf(folder);
    for (const Bone& b : kBones) {
      Canvas c = DrawBone(b, s);
      out.Save(folder + "/" + b.file, c);
      drawn[folder].push_back(std::move(c));
    }
  }
  if (folders.empty()) return;
  // Review previews: every set assembled in its rest pose, and one robot mixed from several sets.
  const int cell_w = 290, cell_h = 500;
  std::vector<std::string> list(folders.begin(), folders.end());
  if (list.size() > 11) list.resize(11);
  int n = static_cast<int>(list.size()) + 1;
  Canvas sheet(cell_w * n, cell_h);
  SetColor(sheet.cr(), Hex(0x5a6078));
  cairo_paint(sheet.cr());
  // Far side first, then body and head, then the near side.
  const int order[] = {9, 8, 4, 3, 2, 1, 0, 11, 10, 7, 6, 5};
  for (int k = 0; k < n; ++k) {
    double ox = k * cell_w + cell_w / 2.0, oy = cell_h - 10;
    for (int bi : order) {
      const std::string& folder = k < n - 1 ? list[k] : list[(bi * 7 + 3) % list.size()];
      Place(sheet.cr(), drawn[folder][bi], kBones[bi], ox, oy);
    }
    TextStyle t;
    t.size = 14;
    t.ay = 1;
    std::string label = k < n - 1 ? list[k].substr(list[k].rfind('/') + 1) : "mixed sets";
    Text(sheet.cr(), label, ox, cell_h - 2, t);
  }
  out.AddPreview("robots", sheet);
}

}  // namespace artgen

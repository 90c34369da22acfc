// Pictures of the new-parts and new-skill dialogs and of the robot setting dialog: the gold-crowned
// reward frame, the radiant medal the won part or skill sits on, one badge per robot slot (the two arms
// told apart by a numbered tag as well as by the side they point to), the robot setting panel (title band,
// a hangar with a lit pedestal for the preview robot, the tab trough and the parts list well) and the
// parts list entry. Mock-ups of the three dialogs go on the contact sheet.
#include <cmath>
#include <string>

#include "art.h"

namespace artgen {
namespace {

const Rgb kGold = Hex(0xffc23a);
const Rgb kTeal = Hex(0x35c6d0);
const Rgb kSteel = Hex(0x2c3a66);
const Rgb kWell = Hex(0x111a33);

// The steel body every dialog of the family has: a soft shadow, a shaded rim and an outline.
void SteelBody(cairo_t* cr, double w, double h, double r) {
  RoundRect(cr, 6, 14, w - 12, h - 18, r);
  SetColor(cr, Hex(0x0b0a18), 0.5);
  cairo_fill(cr);
  RoundRect(cr, 6, 4, w - 12, h - 18, r);
  FillShaded(cr, kSteel, 4, h - 14, 0.15, -0.3);
  Outline(cr, 4);
  // a thin light bevel inside the rim
  RoundRect(cr, 12, 10, w - 24, h - 30, r - 6);
  SetColor(cr, Hex(0xffffff), 0.08);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// A dark recessed well with a teal line round it.
void Well(cairo_t* cr, double x, double y, double w, double h, double r, double lineAlpha = 0.55) {
  RoundRect(cr, x, y, w, h, r);
  SetColor(cr, kWell, 0.9);
  cairo_fill_preserve(cr);
  SetColor(cr, kTeal, lineAlpha);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // the inner shadow along the top edge makes it sit below the rim
  cairo_save(cr);
  RoundRect(cr, x, y, w, h, r);
  cairo_clip(cr);
  cairo_rectangle(cr, x, y, w, 18);
  FillGradient(cr, 0, y, 0, y + 18, {{0, {0, 0, 0}, 0.45}, {1, {0, 0, 0}, 0}});
  cairo_restore(cr);
}

// ---- the reward frame ----
// 560 x 680. Layout rows (from the top of the picture): the gold title band 16..126 holds the two-line
// title, the medal sits round y 262, the name well 360..520, the OK button round y 590.

constexpr int kRewardW = 560, kRewardH = 680;

void RewardFrame(Output& out) {
  Canvas c(kRewardW, kRewardH);
  cairo_t* cr = c.cr();
  SteelBody(cr, kRewardW, kRewardH, 38);
  // title band: gold, hazard ends, stars on the stripes
  const double bx = 22, by = 16, bw = kRewardW - 44, bh = 110;
  RoundRect(cr, bx, by, bw, bh, 22);
  FillShaded(cr, kGold, by, by + bh, 0.35, -0.25);
  cairo_new_path(cr);
  HazardEnds(cr, bx, by, bw, bh, 22, 56);
  for (double sx : {bx + 28, bx + bw - 28}) {
    StarPath(cr, sx, by + bh / 2, 20, 9, 20 * 0.06);
    SetColor(cr, Hex(0xfff4c8));
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
  }
  // a darker inset behind the title text so white letters read on the gold
  RoundRect(cr, bx + 64, by + 10, bw - 128, bh - 20, 16);
  FillGradient(cr, 0, by + 10, 0, by + bh - 10, {{0, Hex(0x7a4a10), 0.55}, {1, Hex(0x4a2a08), 0.65}});
  RoundRect(cr, bx, by, bw, bh, 22);
  Outline(cr, 3);
  Gloss(cr, bx + 10, by + 4, bw - 20, 26, 12, 0.3);
  // the medal's seat: a faint teal ring in the body
  Ellipse(cr, kRewardW / 2.0, 262, 124, 124);
  SetColor(cr, kTeal, 0.18);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  // the name well
  Well(cr, 40, 392, kRewardW - 80, 132, 22);
  // rivets in the corners
  for (double x : {26.0, kRewardW - 26.0})
    for (double y : {146.0, kRewardH - 40.0}) {
      Ellipse(cr, x, y, 6, 6);
      FillRadial(cr, Hex(0x9aa3bd), x - 2, y - 2, 7);
      Outline(cr, 1.5);
    }
  out.Save("Image/UI/Image/panel_reward.png", c);
}

// ---- the medal ----
// 300 x 300: gold rays behind a gold-rimmed dark disc of radius 96 that the icon sits on.

void RewardMedal(Output& out) {
  const int s = 300;
  const double cx = s / 2.0, cy = s / 2.0;
  Canvas c(s, s);
  {  // the rays, blurred a little so they glow
    Canvas rays(s, s);
    cairo_t* r = rays.cr();
    cairo_translate(r, cx, cy);
    RayFan(r, 16, 150, 0.09, -M_PI / 2);
    SetColor(r, Hex(0xffe27a), 0.9);
    cairo_fill(r);
    SoftPaint(c, rays, 6, Hex(0xffd04a), 0.85);
  }
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  RayFan(cr, 16, 140, 0.05, -M_PI / 2);
  cairo_restore(cr);
  FillGradient(cr, 0, 0, 0, s, {{0, Hex(0xfff4c8), 0.9}, {1, Hex(0xffb21a), 0.6}});
  {  // a glow round the disc
    Canvas glow(s, s);
    Ellipse(glow.cr(), cx, cy, 104, 104);
    SetColor(glow.cr(), Hex(0xffffff));
    cairo_fill(glow.cr());
    SoftPaint(c, glow, 12, Hex(0xfff0a0), 0.8);
  }
  // gold rim with notches, then the dark face
  std::vector<std::pair<double, double>> rim;
  for (int i = 0; i < 72; ++i) {
    const double a = i * M_PI / 36, rr = i % 2 ? 106 : 100;
    rim.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  RoundPoly(cr, rim, 1.5);
  FillRadial(cr, kGold, cx - 40, cy - 50, 150, 0.45, -0.35);
  Outline(cr, 4);
  Ellipse(cr, cx, cy, 86, 86);
  FillRadial(cr, Hex(0x1d2a55), cx - 20, cy - 36, 120, 0.25, -0.35);
  Outline(cr, 3);
  Ellipse(cr, cx, cy, 78, 78);
  SetColor(cr, kTeal, 0.45);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // a sheen over the upper half of the face
  cairo_save(cr);
  Ellipse(cr, cx, cy, 86, 86);
  cairo_clip(cr);
  Ellipse(cr, cx - 10, cy - 70, 92, 56);
  SetColor(cr, Hex(0xffffff), 0.08);
  cairo_fill(cr);
  cairo_restore(cr);
  out.Save("Image/UI/Image/reward_medal.png", c);
}

// ---- slot badges ----
// 170 x 170 each, drawn on the medal's face: a robot part in steel blue with teal lights.

const Rgb kPart = Hex(0x8fb4e8);
const Rgb kLight = Hex(0x5ce8ff);

void Lamp(cairo_t* cr, double x, double y, double r) {
  Ellipse(cr, x, y, r, r);
  FillRadial(cr, kLight, x - r * 0.3, y - r * 0.3, r * 1.4, 0.5, -0.2);
  Outline(cr, 2);
}

void PartShape(cairo_t* cr, double y0, double y1) {
  FillShaded(cr, kPart, y0, y1, 0.35, -0.3);
  Outline(cr, 4);
}

void BadgeHead(cairo_t* cr) {
  cairo_move_to(cr, 85, 40);
  cairo_line_to(cr, 85, 22);
  Outline(cr, 5);
  Lamp(cr, 85, 20, 7);
  RoundRect(cr, 36, 40, 98, 92, 30);
  PartShape(cr, 40, 132);
  RoundRect(cr, 46, 66, 78, 28, 12);  // visor
  FillGradient(cr, 0, 66, 0, 94, {{0, Hex(0x9ff6ff)}, {1, Hex(0x1a9fc8)}});
  RoundRect(cr, 46, 66, 78, 28, 12);
  Outline(cr, 3);
  for (int i = 0; i < 4; ++i) {  // mouth grille
    cairo_move_to(cr, 66 + i * 12, 108);
    cairo_line_to(cr, 66 + i * 12, 122);
  }
  Outline(cr, 3);
  for (double x : {28.0, 142.0}) {  // ear bolts
    Ellipse(cr, x, 86, 10, 16);
    PartShape(cr, 70, 102);
  }
  Gloss(cr, 48, 44, 74, 18, 9, 0.45);
}

void BadgeBody(cairo_t* cr) {
  for (double x : {22.0, 120.0}) {  // shoulders
    RoundRect(cr, x, 40, 28, 40, 10);
    PartShape(cr, 40, 80);
  }
  RoundPoly(cr, {{34, 34}, {136, 34}, {122, 140}, {48, 140}}, 14);
  PartShape(cr, 34, 140);
  RoundRect(cr, 58, 104, 54, 10, 4);
  SetColor(cr, Hex(0x3a4f80));
  cairo_fill(cr);
  RoundRect(cr, 62, 120, 46, 8, 4);
  SetColor(cr, Hex(0x3a4f80));
  cairo_fill(cr);
  Ellipse(cr, 85, 74, 22, 22);  // the core
  {
    cairo_pattern_t* g = cairo_pattern_create_radial(80, 68, 2, 85, 74, 24);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.5, kLight.r, kLight.g, kLight.b);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.5, 0.8);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
  }
  Outline(cr, 3);
  Gloss(cr, 48, 38, 74, 18, 9, 0.4);
}

// An arm raised towards one side (`dir` -1 left, +1 right) with a numbered tag.
void BadgeArm(cairo_t* cr, int dir, const std::string& number) {
  cairo_save(cr);
  cairo_translate(cr, 85, 85);
  cairo_rotate(cr, dir * 0.35);
  Ellipse(cr, 0, -46, 26, 22);  // shoulder
  PartShape(cr, -68, -24);
  RoundRect(cr, -15, -34, 30, 52, 10);  // upper arm
  PartShape(cr, -34, 18);
  Ellipse(cr, 0, 18, 12, 12);  // elbow
  SetColor(cr, Hex(0x3a4f80));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  RoundRect(cr, -24, 26, 48, 40, 14);  // fist
  PartShape(cr, 26, 66);
  for (int f = 0; f < 3; ++f) {
    cairo_move_to(cr, -10 + f * 10, 28);
    cairo_line_to(cr, -10 + f * 10, 40);
  }
  Outline(cr, 2.5);
  Lamp(cr, 0, -8, 5);
  cairo_restore(cr);
  // the number tag in the lower corner on the side the arm leans from
  const double tx = dir < 0 ? 134 : 36, ty = 134;
  Ellipse(cr, tx, ty, 22, 22);
  FillRadial(cr, kGold, tx - 6, ty - 8, 30, 0.45, -0.25);
  Outline(cr, 3);
  TextStyle t;
  t.size = 28;
  t.fill = Hex(kInk);
  Text(cr, number, tx, ty, t);
}

void BadgeLegs(cairo_t* cr) {
  RoundRect(cr, 44, 22, 82, 26, 10);  // hips
  PartShape(cr, 22, 48);
  for (int k : {-1, 1}) {
    const double x = 85 + k * 24;
    RoundRect(cr, x - 15, 44, 30, 48, 10);
    PartShape(cr, 44, 92);
    Ellipse(cr, x, 96, 11, 11);
    SetColor(cr, Hex(0x3a4f80));
    cairo_fill_preserve(cr);
    Outline(cr, 3);
    RoundRect(cr, x - 16, 102, 32, 34, 10);
    PartShape(cr, 102, 136);
    RoundRect(cr, x - 26 + k * 4, 132, 52, 20, 8);  // feet
    PartShape(cr, 132, 152);
    Lamp(cr, x, 116, 4.5);
  }
}

void SlotBadges(Output& out) {
  struct Badge {
    const char* name;
    void (*paint)(cairo_t*);
  };
  const Badge badges[] = {
      {"head", BadgeHead},
      {"body", BadgeBody},
      {"arm1", [](cairo_t* cr) { BadgeArm(cr, -1, "1"); }},
      {"arm2", [](cairo_t* cr) { BadgeArm(cr, 1, "2"); }},
      {"legs", BadgeLegs},
  };
  for (const Badge& b : badges) {
    Canvas shape(170, 170);
    b.paint(shape.cr());
    Canvas c(170, 170);
    SoftPaint(c, shape, 5, Hex(0x000000), 0.45, 0, 5);
    cairo_set_source_surface(c.cr(), shape.surface(), 0, 0);
    cairo_paint(c.cr());
    out.Save(std::string("Image/UI/Image/ico_parts_") + b.name + ".png", c);
  }
}

// ---- the robot setting panel ----
// 688 x 1200, placed at (16, 40). Rows from the top of the picture: the title band 16..96, the hangar
// 110..652 (its floor, where the preview robot stands, at y 557), the tab trough 656..748 and the parts
// well 762..1176 with its caption strip 762..822.

constexpr int kSettingW = 688, kSettingH = 1200;

void Hangar(cairo_t* cr, double x, double y, double w, double h, double floorY) {
  cairo_save(cr);
  RoundRect(cr, x, y, w, h, 22);
  cairo_clip_preserve(cr);
  FillGradient(cr, 0, y, 0, floorY, {{0, Hex(0x0e1630)}, {1, Hex(0x24386a)}});
  // back wall: tall panels with seams and a few warning lights
  for (double px = x + 40; px < x + w; px += 112) {
    cairo_rectangle(cr, px, y, 4, floorY - y);
    SetColor(cr, Hex(0x070b1a), 0.55);
    cairo_fill(cr);
    cairo_rectangle(cr, px + 4, y, 2, floorY - y);
    SetColor(cr, Hex(0xffffff), 0.06);
    cairo_fill(cr);
  }
  for (double py = y + 120; py < floorY - 40; py += 130) {
    cairo_rectangle(cr, x, py, w, 3);
    SetColor(cr, Hex(0x070b1a), 0.45);
    cairo_fill(cr);
  }
  // the spotlight from above onto the pedestal
  const double cx = x + w / 2;
  Poly(cr, {{cx - 60, y}, {cx + 60, y}, {cx + 200, floorY}, {cx - 200, floorY}});
  FillGradient(cr, 0, y, 0, floorY, {{0, Hex(0xbff6ff), 0.28}, {1, Hex(0xbff6ff), 0.04}});
  // floor: a perspective grid
  cairo_rectangle(cr, x, floorY, w, y + h - floorY);
  FillGradient(cr, 0, floorY, 0, y + h, {{0, Hex(0x2a3c6e)}, {1, Hex(0x131d3a)}});
  for (int i = -8; i <= 8; ++i) {
    cairo_move_to(cr, cx + i * 40, floorY);
    cairo_line_to(cr, cx + i * 110, y + h);
  }
  for (double fy = floorY + 14, step = 14; fy < y + h; step *= 1.35, fy += step) {
    cairo_move_to(cr, x, fy);
    cairo_line_to(cr, x + w, fy);
  }
  SetColor(cr, kTeal, 0.22);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, x, floorY);
  cairo_line_to(cr, x + w, floorY);
  SetColor(cr, kTeal, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // the pedestal: a lit ring on the floor
  Ellipse(cr, cx, floorY + 6, 190, 34);
  SetColor(cr, Hex(0x0a1022), 0.6);
  cairo_fill(cr);
  Ellipse(cr, cx, floorY, 180, 30);
  FillShaded(cr, Hex(0x4a5a88), floorY - 30, floorY + 30, 0.3, -0.3);
  Outline(cr, 3);
  Ellipse(cr, cx, floorY - 2, 150, 22);
  SetColor(cr, kTeal, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_restore(cr);
  RoundRect(cr, x, y, w, h, 22);
  SetColor(cr, kTeal, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void RobotSettingPanel(Output& out) {
  Canvas c(kSettingW, kSettingH);
  cairo_t* cr = c.cr();
  SteelBody(cr, kSettingW, kSettingH, 40);
  // title band
  const double bx = 22, by = 16, bw = kSettingW - 44, bh = 80;
  RoundRect(cr, bx, by, bw, bh, 20);
  FillShaded(cr, Hex(0x3a7fe0), by, by + bh, 0.35, -0.25);
  cairo_new_path(cr);
  HazardEnds(cr, bx, by, bw, bh, 20, 64);
  RoundRect(cr, bx, by, bw, bh, 20);
  Outline(cr, 3);
  Gloss(cr, bx + 10, by + 4, bw - 20, 22, 10, 0.3);
  Hangar(cr, 24, 110, kSettingW - 48, 542, 557);
  // tab trough
  RoundRect(cr, 10, 656, kSettingW - 20, 92, 20);
  SetColor(cr, Hex(0x0b1226), 0.85);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  // parts well with its caption strip
  Well(cr, 24, 762, kSettingW - 48, 414, 22);
  cairo_save(cr);
  RoundRect(cr, 24, 762, kSettingW - 48, 414, 22);
  cairo_clip(cr);
  cairo_rectangle(cr, 24, 762, kSettingW - 48, 60);
  FillShaded(cr, Hex(0x24386a), 762, 822, 0.2, -0.2);
  cairo_new_path(cr);
  cairo_rectangle(cr, 24, 820, kSettingW - 48, 3);
  SetColor(cr, kTeal, 0.6);
  cairo_fill(cr);
  cairo_restore(cr);
  out.Save("Image/UI/Image/panel_robotsetting.png", c);
}

// ---- the parts list entry ----
// 600 x 76: a steel plate with a bolt chip on the left; the code dims the plates not worn.

void PartsEntry(Output& out) {
  const int w = 600, h = 76;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  RoundRect(cr, 3, 7, w - 6, h - 9, 18);
  SetColor(cr, Hex(0x070b1a), 0.6);
  cairo_fill(cr);
  RoundRect(cr, 3, 3, w - 6, h - 10, 18);
  FillShaded(cr, Hex(0x4a6aa8), 3, h - 7, 0.3, -0.3);
  Outline(cr, 3);
  Gloss(cr, 14, 6, w - 28, 20, 10, 0.35);
  // the bolt chip
  RoundRect(cr, 12, 12, 52, h - 28, 12);
  FillShaded(cr, Hex(0x22305a), 12, h - 16, 0.2, -0.2);
  Outline(cr, 2.5);
  std::vector<std::pair<double, double>> hex;
  for (int i = 0; i < 6; ++i)
    hex.push_back({38 + 14 * std::cos(i * M_PI / 3), 36 + 14 * std::sin(i * M_PI / 3)});
  Poly(cr, hex);
  FillRadial(cr, kTeal, 33, 31, 18, 0.45, -0.25);
  Outline(cr, 2);
  Ellipse(cr, 38, 36, 5, 5);
  SetColor(cr, Hex(kInk));
  cairo_fill(cr);
  // a lamp on the right end
  Ellipse(cr, w - 34, 36, 8, 8);
  FillRadial(cr, Hex(0x5cff6a), w - 36, 34, 11, 0.5, -0.2);
  Outline(cr, 2);
  out.Save("Image/UI/Image/parts_entry.png", c);
}

// ---- mock-ups ----
// Cairo's y runs down, so a layout's y becomes 1280 - y.

void RewardPreview(Output& out) {
  const int w = 720, h = 1280, gap = 40;
  Canvas c(3 * w + 2 * gap, h);
  cairo_t* cr = c.cr();
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, i * (w + gap), 0);
    cairo_rectangle(cr, 0, 0, w, h);
    FillShaded(cr, Hex(0x3a7fe0), 0, h, 0.2, -0.4);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, Hex(0x000000), 0.4);
    cairo_fill(cr);
    if (i < 2) {
      out.PaintSaved(cr, "Image/UI/Image/panel_reward.png", 80, 300);
      out.PaintSaved(cr, "Image/UI/Image/reward_medal.png", 360 - 150, 300 + 262 - 150);
      out.PaintSaved(cr, i == 0 ? "Image/UI/Image/ico_parts_arm2.png" : "Image/UI/Image/ico_parts_legs.png",
                     360 - 85, 300 + 262 - 85);
      out.PaintSaved(cr, "Image/UI/Button/bt_ok_norm.png", 360 - 120, 300 + 590 - 48);
    } else {
      out.PaintSaved(cr, "Image/UI/Image/panel_robotsetting.png", 16, 40);
      for (int t = 0; t < 5; ++t) {
        static const char* kTabs[5] = {"head", "body", "arm1", "arm2", "legs"};
        out.PaintSaved(cr,
                       std::string("Image/UI/Button/bt_ps_") + kTabs[t] + (t == 1 ? "_dis.png" : "_norm.png"),
                       16 + 4 + 68 + 136 * t - 68, 1280 - (40 + 450 + 48) - 40);
      }
      for (int e = 0; e < 4; ++e)
        out.PaintSaved(cr, "Image/UI/Image/parts_entry.png", 60, 1280 - 40 - 372 + e * 84);
      out.PaintSaved(cr, "Image/UI/Button/bt_close_norm.png", 16 + 640 - 48, 1280 - (40 + 1150) - 48);
    }
    cairo_restore(cr);
  }
  out.AddPreview("reward_dialogs", c);
}

}  // namespace

void PaintRewards(Output& out) {
  RewardFrame(out);
  RewardMedal(out);
  SlotBadges(out);
  RobotSettingPanel(out);
  PartsEntry(out);
  RewardPreview(out);
}

}  // namespace artgen

// The board's car pieces: eighteen kinds seen from the side, facing right, each told apart by its
// silhouette first and its colour second (so colour-blind players can read the board), their soft
// shadows, and the four frames of the glowing item car. Every picture is one 180 x 105 board cell.
#include <cmath>
#include <functional>

#include "art.h"

namespace artgen {
namespace {

// Each car function draws its picture with cairo straight onto a fresh canvas, back to front, with
// the tyres last so that they cover the lower edge of the body. The small helpers at the top
// (Wheel, Paint, Glass, Lamp, Stripe, Door) hold the shared look, and kGround ties wheels and
// shadows to one ground height. PaintCars drives the work: it walks a table of Kind entries, hands
// a canvas to the entry's function, saves it and has Shadow build the matching shadow picture. The
// item car follows, as four frames that share one shadow.
constexpr int kW = 180, kH = 105;
constexpr double kGround = 92;  // where the tyres touch
constexpr double kLine = 3.0;   // outline width
using Pts = std::vector<std::pair<double, double>>;

const Rgb kInkC = Hex(kInk);

// The centre is worked back from kGround, so tyres of different sizes stand on the same ground: r
// = 13 gives cy = 79 and r = 24 gives cy = 68, both reaching down to 92. The discs are stacked
// from large to small. Callers draw wheels after the body, since the ink disc, 3 points wider than
// the tyre, is what cuts the wheel arch out of the paint.
void Wheel(cairo_t* cr, double cx, double r) {
  double cy = kGround - r;
  Ellipse(cr, cx, cy, r + 3, r + 3);  // arch shadow
  SetColor(cr, kInkC);
  cairo_fill(cr);
  Ellipse(cr, cx, cy, r, r);
  FillRadial(cr, Hex(0x2b2838), cx - r * 0.3, cy - r * 0.4, r * 1.2, 0.15, -0.3);
  Outline(cr, 2, kInkC);
  Ellipse(cr, cx, cy, r * 0.55, r * 0.55);
  FillRadial(cr, Hex(0xc9ccd8), cx - r * 0.2, cy - r * 0.25, r * 0.6, 0.4, -0.3);
  Outline(cr, 1.5, kInkC);
  Ellipse(cr, cx, cy, r * 0.18, r * 0.18);
  SetColor(cr, Hex(0x55586a));
  cairo_fill(cr);
}

// Fills the current path as car paint (vertical shading) and outlines it.
void Paint(cairo_t* cr, Rgb c, double y0, double y1) {
  // The fill has to leave the path in place, because Outline strokes the same shape next. y0 and
  // y1 are the top and bottom of the shading, so they should follow a changed roof height; the
  // sedan passes 30 and 84, its highest and lowest points.
  FillShaded(cr, c, y0, y1, 0.3, -0.28);
  Outline(cr, kLine, kInkC);
}

// pts must hold at least one point, because pts[0] is read without a check. The shading is fitted
// to the pane's own height, found by scanning the points, so tall and low windows both run from
// pale at the top to deep blue at the bottom.
void Glass(cairo_t* cr, const Pts& pts, double r = 4) {
  RoundPoly(cr, pts, r);
  double y0 = 1e9, y1 = -1e9;
  for (auto& p : pts) {
    y0 = std::min(y0, p.second);
    y1 = std::max(y1, p.second);
  }
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.93, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.52, 0.75);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // cairo_set_source holds its own reference to the gradient, so ours can be dropped here even
  // though it is still the current source.
  cairo_pattern_destroy(g);
  Outline(cr, 2.2, kInkC);
  // A diagonal glint.
  cairo_save(cr);
  // The pane is traced a second time, now as a clip, so that the glint cannot spill over the
  // window frame.
  RoundPoly(cr, pts, r);
  cairo_clip(cr);
  SetColor(cr, Hex(0xffffff), 0.45);
  // The glint is placed from the x of the first point, so list a left-hand corner first. For the
  // sedan's rear window, x0 = 58 puts it at 66 to 74 on the bottom edge and 76 to 84 on the top.
  // On a narrow pane such as the bus front, 160 to 172, the clip leaves just a sliver near the
  // bottom.
  double x0 = pts[0].first;
  cairo_move_to(cr, x0 + 8, y1);
  cairo_line_to(cr, x0 + 16, y1);
  cairo_line_to(cr, x0 + 26, y0);
  cairo_line_to(cr, x0 + 18, y0);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Restoring lifts the clip; without it the rest of the car would be drawn inside this window
  // alone.
  cairo_restore(cr);
}

void Lamp(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  // Half the shorter side as corner radius gives fully rounded ends: a 9 x 7 lamp gets a radius of
  // 3.5.
  RoundRect(cr, x, y, w, h, std::min(w, h) / 2);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 1.8, kInkC);
}

// The rectangle joins the current path and the fill paints that whole path, so a path left over by
// the caller would take this colour too. Nothing here trims the band to the body: callers choose
// coordinates that fit the silhouette, or set a clip first as ItemCar does.
void Stripe(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  cairo_rectangle(cr, x, y, w, h);
  SetColor(cr, c);
  cairo_fill(cr);
}

// Door seam and handle.
void Door(cairo_t* cr, double x, double y0, double y1) {
  cairo_move_to(cr, x, y0);
  cairo_line_to(cr, x, y1);
  SetColor(cr, kInkC, 0.55);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The handle hangs off the seam's top end. For the sedan's seam at x = 93 from y = 52, it covers
  // 97 to 106 across and 57 to 60 down.
  RoundRect(cr, x + 4, y0 + 5, 9, 3, 1.5);
  SetColor(cr, kInkC, 0.6);
  cairo_fill(cr);
}

// ---- the ordinary kinds ----

void Sedan(cairo_t* cr) {  // file 0: three-box saloon, cobalt blue
  Rgb c = Hex(0x2f6fe0);
  // The body stops at y = 84, 8 points above kGround, so the lower part of the wheels shows
  // beneath it. The points start at the lower left and run over the roof to the nose on the right.
  RoundPoly(cr,
            {{10, 84},
             {10, 62},
             {22, 54},
             {50, 50},
             {66, 30},
             {116, 30},
             {134, 50},
             {162, 54},
             {170, 64},
             {170, 84}},
            8);
  Paint(cr, c, 30, 84);
  Glass(cr, {{58, 50}, {70, 35}, {90, 35}, {90, 50}});
  Glass(cr, {{96, 50}, {96, 35}, {112, 35}, {126, 50}});
  Door(cr, 93, 52, 80);
  Lamp(cr, 162, 58, 9, 7, Hex(0xfff3b0));
  Lamp(cr, 9, 58, 6, 8, Hex(0xff5a4a));
  Wheel(cr, 42, 13);
  Wheel(cr, 138, 13);
}

void Taxi(cairo_t* cr) {  // file 1: hatchback with roof sign and checker band, yellow
  Rgb c = Hex(0xffc928);
  RoundPoly(
      cr, {{12, 84}, {12, 56}, {30, 50}, {54, 28}, {118, 28}, {140, 50}, {164, 54}, {170, 64}, {170, 84}}, 9);
  Paint(cr, c, 28, 84);
  Glass(cr, {{44, 50}, {60, 33}, {86, 33}, {86, 50}});
  Glass(cr, {{92, 50}, {92, 33}, {114, 33}, {130, 50}});
  // checker band
  for (int i = 0; i < 14; ++i) {
    // Two rows shifted by half a period make the checks. One period is 10.5 wide, so for i = 0 the
    // upper square covers 16 to 21.25 and the lower one 21.25 to 26.5; fourteen periods end at
    // 163.
    Stripe(cr, 16 + i * 10.5, 62, 5.25, 5, kInkC);
    Stripe(cr, 16 + i * 10.5 + 5.25, 67, 5.25, 5, kInkC);
  }
  RoundRect(cr, 72, 15, 34, 13, 4);  // roof sign
  FillShaded(cr, Hex(0xfff6d0), 15, 28);
  Outline(cr, 2.2, kInkC);
  TextStyle t;
  t.size = 9;
  t.fill = kInkC;
  // (89, 21.5) is the middle of the sign, 72 + 34 / 2 and 15 + 13 / 2, so the text has to move
  // along with the sign.
  Text(cr, "TAXI", 89, 21.5, t);
  Lamp(cr, 162, 57, 9, 7, Hex(0xfff3b0));
  Wheel(cr, 42, 13);
  Wheel(cr, 140, 13);
}

void Police(cairo_t* cr) {  // file 2: black-and-white cruiser with a light bar
  const std::vector<std::pair<double, double>> shell = {{10, 84},  {10, 60},  {22, 53},  {48, 50},
                                                        {64, 30},  {118, 30}, {136, 50}, {162, 53},
                                                        {170, 63}, {170, 84}};
  RoundPoly(cr, shell, 8);
  Paint(cr, Hex(0x262436), 30, 84);
  // white doors
  cairo_save(cr);
  // The clip lets a plain rectangle serve as the door panel: it runs from 54 to 134 and down to
  // 90, and the shell trims it at the roof slopes and at the sill.
  RoundPoly(cr, shell, 8);
  cairo_clip(cr);
  RoundRect(cr, 54, 30, 80, 60, 0);
  FillShaded(cr, Hex(0xf4f6fb), 30, 84);
  // The panel's path is still current after FillShaded, and cairo_restore does not bring back an
  // older path, so it is dropped here before the shell is traced again.
  cairo_new_path(cr);
  cairo_restore(cr);
  // The white panel has covered the inner half of the shell's outline, so the outline is stroked
  // once more on top.
  RoundPoly(cr, shell, 8);
  Outline(cr, kLine, kInkC);
  Glass(cr, {{58, 50}, {70, 35}, {90, 35}, {90, 50}});
  Glass(cr, {{96, 50}, {96, 35}, {114, 35}, {128, 50}});
  // star badge
  cairo_save(cr);
  cairo_translate(cr, 93, 66);
  Pts star;
  for (int i = 0; i < 10; ++i) {
    // Ten points, 36 degrees apart, alternate between the tips at radius 8 and the notches at 3.5.
    // The start at -90 degrees puts the first tip at (0, -8), straight up, because y grows
    // downwards.
    double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 3.5 : 8;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  Poly(cr, star);
  SetColor(cr, Hex(0xffcf3a));
  cairo_fill_preserve(cr);
  Outline(cr, 1.5, kInkC);
  cairo_restore(cr);
  // light bar
  RoundRect(cr, 76, 21, 15, 9, 3);
  SetColor(cr, Hex(0xff3b4e));
  cairo_fill_preserve(cr);
  Outline(cr, 2, kInkC);
  // The two halves of the light bar are 15 wide and meet at x = 91, so moving one means moving the
  // other.
  RoundRect(cr, 91, 21, 15, 9, 3);
  SetColor(cr, Hex(0x3b8bff));
  cairo_fill_preserve(cr);
  Outline(cr, 2, kInkC);
  Lamp(cr, 162, 57, 9, 7, Hex(0xfff3b0));
  Wheel(cr, 42, 13);
  Wheel(cr, 138, 13);
}

void Ambulance(cairo_t* cr) {  // file 3: tall box van, white with red cross and stripe
  RoundPoly(cr, {{8, 84}, {8, 18}, {120, 18}, {124, 22}, {124, 36}, {150, 40}, {170, 58}, {172, 84}}, 7);
  Paint(cr, Hex(0xf3f5fa), 18, 84);
  Stripe(cr, 10, 60, 160, 7, Hex(0xe8323c));
  cairo_move_to(cr, 10, 60);
  Glass(cr, {{128, 42}, {148, 44}, {162, 58}, {128, 58}});
  // red cross
  cairo_rectangle(cr, 46, 28, 10, 28);
  cairo_rectangle(cr, 37, 37, 28, 10);
  SetColor(cr, Hex(0xe8323c));
  cairo_fill(cr);
  RoundRect(cr, 84, 12, 22, 7, 3);  // beacon
  SetColor(cr, Hex(0x3b8bff));
  cairo_fill_preserve(cr);
  Outline(cr, 1.8, kInkC);
  Door(cr, 90, 24, 80);
  Lamp(cr, 164, 64, 8, 7, Hex(0xfff3b0));
  Wheel(cr, 36, 13);
  Wheel(cr, 142, 13);
}

void FireEngine(cairo_t* cr) {  // file 4: long red engine with a ladder on top and a tall cab
  RoundPoly(cr, {{4, 84}, {4, 38}, {126, 38}, {128, 22}, {156, 22}, {174, 48}, {176, 84}}, 6);
  Paint(cr, Hex(0xd9262e), 22, 84);
  Glass(cr, {{132, 27}, {152, 27}, {166, 46}, {132, 46}}, 3);
  Stripe(cr, 6, 64, 168, 5, Hex(0xf4f0e0));
  // compartment doors
  for (int i = 0; i < 3; ++i) {
    // A door is 32 wide with a step of 38, which leaves gaps of 6: 12 to 44, 50 to 82 and 88 to
    // 120, ending short of the cab at 126.
    RoundRect(cr, 12 + i * 38, 44, 32, 16, 3);
    SetColor(cr, Hex(0xb01a22));
    cairo_fill_preserve(cr);
    Outline(cr, 1.6, kInkC);
  }
  // ladder
  RoundRect(cr, 6, 26, 118, 8, 2);
  SetColor(cr, Hex(0xd6d9e3));
  cairo_fill_preserve(cr);
  Outline(cr, 2, kInkC);
  // The rungs are gathered into one path and stroked once after the loop. They stand at 12, 23 and
  // so on up to 122, inside the rails that span 6 to 124.
  for (int i = 0; i < 11; ++i) {
    cairo_move_to(cr, 12 + i * 11, 26);
    cairo_line_to(cr, 12 + i * 11, 34);
  }
  SetColor(cr, kInkC);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  RoundRect(cr, 138, 15, 14, 7, 3);
  SetColor(cr, Hex(0xffd23a));
  cairo_fill_preserve(cr);
  Outline(cr, 1.8, kInkC);
  Wheel(cr, 30, 12);
  Wheel(cr, 60, 12);
  Wheel(cr, 150, 12);
}

void Bus(cairo_t* cr) {  // file 5: city bus, a long green box with a row of windows
  RoundPoly(cr, {{4, 84}, {4, 20}, {168, 20}, {176, 30}, {176, 84}}, 9);
  Paint(cr, Hex(0x2fb35a), 20, 84);
  // The windows are 26 wide with a step of 30, so the last one ends at 156 and leaves a 4-point
  // pillar before the front pane at 160.
  for (int i = 0; i < 5; ++i)
    Glass(cr, {{10 + i * 30.0, 28}, {36 + i * 30.0, 28}, {36 + i * 30.0, 50}, {10 + i * 30.0, 50}}, 3);
  Glass(cr, {{160, 28}, {172, 32}, {172, 62}, {160, 62}}, 3);
  Stripe(cr, 6, 58, 150, 5, Hex(0xf6f2d8));
  // The door is painted after the stripe so that it interrupts the band, and it starts at y = 54,
  // below the side windows that end at 50.
  RoundRect(cr, 136, 54, 20, 30, 2);  // door
  SetColor(cr, Hex(0x1c6e38));
  cairo_fill_preserve(cr);
  Outline(cr, 1.8, kInkC);
  Lamp(cr, 170, 68, 6, 8, Hex(0xfff3b0));
  Wheel(cr, 34, 13);
  Wheel(cr, 144, 13);
}

void BoxTruck(cairo_t* cr) {  // file 6: cab-over truck with a tall grey cargo box, orange cab
  RoundPoly(cr, {{6, 76}, {6, 12}, {118, 12}, {118, 76}}, 5);
  Paint(cr, Hex(0xc7cbd6), 12, 76);
  // Starting at 1 and stopping at 5 keeps the ribs, at 25, 44, 63, 82 and 101, off the two ends of
  // the box.
  for (int i = 1; i < 6; ++i) {
    cairo_move_to(cr, 6 + i * 19.0, 16);
    cairo_line_to(cr, 6 + i * 19.0, 72);
  }
  SetColor(cr, kInkC, 0.25);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  RoundPoly(cr, {{122, 84}, {122, 28}, {150, 28}, {172, 50}, {174, 84}}, 6);
  Paint(cr, Hex(0xff8a1e), 28, 84);
  Glass(cr, {{130, 34}, {148, 34}, {164, 50}, {130, 50}}, 3);
  // The frame rail comes after both bodies. It reaches from 4 to 124 and so bridges the gap
  // between the box, which ends at 118, and the cab, which starts at 122.
  RoundRect(cr, 4, 76, 120, 8, 2);
  SetColor(cr, Hex(0x3a3848));
  cairo_fill(cr);
  Lamp(cr, 166, 62, 8, 7, Hex(0xfff3b0));
  Wheel(cr, 32, 13);
  Wheel(cr, 62, 13);
  Wheel(cr, 150, 13);
}

void Van(cairo_t* cr) {  // file 7: one-box minivan with a sloped nose, purple
  RoundPoly(cr, {{10, 84}, {10, 26}, {20, 20}, {118, 20}, {150, 46}, {168, 52}, {170, 84}}, 10);
  Paint(cr, Hex(0x8a4fd8), 20, 84);
  Glass(cr, {{18, 28}, {50, 28}, {50, 48}, {18, 48}});
  Glass(cr, {{56, 28}, {90, 28}, {90, 48}, {56, 48}});
  Glass(cr, {{96, 28}, {116, 28}, {138, 48}, {96, 48}});
  cairo_move_to(cr, 58, 56);
  cairo_line_to(cr, 94, 56);
  SetColor(cr, kInkC, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Door(cr, 94, 50, 80);
  Lamp(cr, 162, 58, 8, 7, Hex(0xfff3b0));
  Wheel(cr, 40, 13);
  Wheel(cr, 140, 13);
}

void Sports(cairo_t* cr) {  // file 8: low wedge with a rear wing, magenta
  RoundPoly(cr, {{8, 84}, {8, 62}, {30, 56}, {70, 42}, {110, 40}, {140, 54}, {172, 64}, {174, 84}}, 8);
  Paint(cr, Hex(0xe83a9c), 40, 84);
  Glass(cr, {{76, 46}, {108, 44}, {128, 56}, {84, 56}}, 4);
  // wing
  Poly(cr, {{6, 46}, {34, 46}, {34, 50}, {6, 50}});
  SetColor(cr, Hex(0x262436));
  cairo_fill_preserve(cr);
  Outline(cr, 2, kInkC);
  // The strut runs from the wing's lower edge at y = 50 to y = 58, which is where the sloping tail
  // lies at x = 22; if the tail is reshaped, this end has to follow.
  cairo_move_to(cr, 18, 50);
  cairo_line_to(cr, 22, 58);
  Outline(cr, 3, kInkC);
  // racing stripes
  Stripe(cr, 20, 66, 150, 4, Hex(0xffffff));
  Lamp(cr, 164, 64, 9, 5, Hex(0xfff3b0));
  Wheel(cr, 40, 14);
  Wheel(cr, 142, 14);
}

void Jeep(cairo_t* cr) {  // file 9: tall boxy off-roader with a spare wheel and roll bar, olive
  // The underside sits at 80 instead of the saloon's 84, and with the 16-point wheels this gives
  // the taller stance.
  RoundPoly(cr, {{14, 80}, {14, 46}, {60, 44}, {60, 24}, {112, 24}, {118, 44}, {166, 48}, {168, 80}}, 5);
  Paint(cr, Hex(0x7c8f3a), 24, 80);
  Glass(cr, {{66, 30}, {86, 30}, {86, 44}, {66, 44}}, 3);
  Glass(cr, {{92, 30}, {108, 30}, {112, 44}, {92, 44}}, 3);
  // spare wheel on the back
  Ellipse(cr, 12, 56, 9, 14);
  SetColor(cr, Hex(0x2b2838));
  cairo_fill_preserve(cr);
  Outline(cr, 2, kInkC);
  // grille bars
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 160, 52 + i * 6);
    cairo_line_to(cr, 167, 52 + i * 6);
  }
  SetColor(cr, kInkC);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Stripe(cr, 20, 60, 136, 3, Hex(0x55632a));
  Lamp(cr, 156, 44, 8, 8, Hex(0xfff3b0));
  Wheel(cr, 42, 16);
  Wheel(cr, 138, 16);
}

void Tanker(cairo_t* cr) {  // file 10: round silver tank on a trailer behind a teal cab
  RoundRect(cr, 4, 74, 126, 8, 2);
  SetColor(cr, Hex(0x3a3848));
  cairo_fill(cr);
  // A corner radius of 24 is half the tank's height of 48, which turns both ends into full half
  // circles.
  RoundRect(cr, 6, 26, 122, 48, 24);
  FillShaded(cr, Hex(0xb9c2d0), 26, 74, 0.5, -0.35);
  Outline(cr, kLine, kInkC);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, 6 + i * 30.5, 27);
    cairo_line_to(cr, 6 + i * 30.5, 73);
  }
  SetColor(cr, kInkC, 0.35);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  Stripe(cr, 20, 46, 96, 6, Hex(0xff6a3a));
  // The cement mixer uses this same cab outline, so the load behind it and the paint are what tell
  // the two kinds apart.
  RoundPoly(cr, {{132, 84}, {132, 30}, {152, 30}, {172, 50}, {174, 84}}, 6);
  Paint(cr, Hex(0x1f9e96), 30, 84);
  Glass(cr, {{138, 36}, {150, 36}, {164, 50}, {138, 50}}, 3);
  Wheel(cr, 26, 12);
  Wheel(cr, 54, 12);
  Wheel(cr, 156, 12);
}

void Mixer(cairo_t* cr) {  // file 11: tilted striped drum over a sky-blue cab
  RoundRect(cr, 4, 74, 126, 8, 2);
  SetColor(cr, Hex(0x3a3848));
  cairo_fill(cr);
  cairo_save(cr);
  // From here the drum is drawn around its own centre in a tilted frame. With y growing downwards
  // the negative angle lifts the front: the drum's right tip, 60 points from the centre, lands
  // near (125, 37).
  cairo_translate(cr, 66, 48);
  cairo_rotate(cr, -0.18);
  Ellipse(cr, 0, 0, 60, 28);
  FillShaded(cr, Hex(0xeeeae0), -28, 28, 0.3, -0.3);
  cairo_save(cr);
  // FillShaded has left the ellipse as the current path, and the clip takes it over. The inner
  // save exists so that the clip can be lifted again while the tilt stays in force.
  cairo_clip(cr);
  for (int i = -4; i < 5; ++i) {
    // The slanted bands are 10 wide with a step of 22, and their lower ends sit 10 further left:
    // for i = 0 the top spans -6 to 4 and the bottom -16 to -6. They run to y = 30 either way,
    // past the drum's 28, and the clip trims them.
    cairo_move_to(cr, i * 22 - 6, -30);
    cairo_line_to(cr, i * 22 + 4, -30);
    cairo_line_to(cr, i * 22 - 6, 30);
    cairo_line_to(cr, i * 22 - 16, 30);
    cairo_close_path(cr);
  }
  SetColor(cr, Hex(0xf08a24), 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
  // The bands have covered the inner half of the edge, so the ellipse is traced again and outlined
  // last.
  Ellipse(cr, 0, 0, 60, 28);
  Outline(cr, kLine, kInkC);
  Ellipse(cr, 60, 0, 5, 10);
  SetColor(cr, Hex(0x8a8d99));
  cairo_fill_preserve(cr);
  Outline(cr, 2, kInkC);
  cairo_restore(cr);
  RoundPoly(cr, {{132, 84}, {132, 30}, {152, 30}, {172, 50}, {174, 84}}, 6);
  Paint(cr, Hex(0x56b6f0), 30, 84);
  Glass(cr, {{138, 36}, {150, 36}, {164, 50}, {138, 50}}, 3);
  Wheel(cr, 28, 12);
  Wheel(cr, 58, 12);
  Wheel(cr, 156, 12);
}

void Pickup(cairo_t* cr) {  // file 12: cab and open bed with a crate, copper brown
  RoundPoly(cr, {{8, 84}, {8, 50}, {86, 50}, {96, 28}, {130, 28}, {144, 50}, {168, 54}, {172, 84}}, 6);
  Paint(cr, Hex(0xb8672e), 28, 84);
  Glass(cr, {{100, 34}, {126, 34}, {136, 50}, {100, 50}}, 3);
  // bed rail and a crate in the bed
  RoundRect(cr, 22, 34, 40, 18, 2);
  FillShaded(cr, Hex(0xd9b071), 34, 52);
  Outline(cr, 2, kInkC);
  cairo_move_to(cr, 22, 34);
  cairo_line_to(cr, 62, 52);
  cairo_move_to(cr, 62, 34);
  cairo_line_to(cr, 22, 52);
  SetColor(cr, kInkC, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The bed's upper edge is stroked again over the crate. The crate reaches down to 52 and the
  // edge lies at 50, so this line makes the crate sit inside the bed.
  cairo_move_to(cr, 8, 50);
  cairo_line_to(cr, 86, 50);
  Outline(cr, kLine, kInkC);
  Door(cr, 100, 52, 80);
  Lamp(cr, 162, 58, 8, 7, Hex(0xfff3b0));
  Wheel(cr, 40, 15);
  Wheel(cr, 140, 15);
}

void Bubble(cairo_t* cr) {  // file 14: round little city car, lime green, one big arc
  // cairo_move_to starts a new piece of the path without clearing what is there, hence the
  // explicit reset before a hand-built outline.
  cairo_new_path(cr);
  cairo_move_to(cr, 22, 84);
  cairo_curve_to(cr, 14, 84, 14, 60, 30, 52);
  cairo_curve_to(cr, 46, 20, 124, 18, 146, 52);
  cairo_curve_to(cr, 164, 58, 166, 84, 156, 84);
  cairo_close_path(cr);
  Paint(cr, Hex(0x8fd83a), 24, 84);
  Glass(cr, {{52, 50}, {64, 32}, {88, 30}, {88, 50}}, 8);
  Glass(cr, {{94, 50}, {94, 30}, {114, 32}, {130, 50}}, 8);
  Ellipse(cr, 150, 60, 6, 6);
  SetColor(cr, Hex(0xfff3b0));
  cairo_fill_preserve(cr);
  Outline(cr, 1.8, kInkC);
  Wheel(cr, 48, 14);
  Wheel(cr, 130, 14);
}

void MonsterTruck(cairo_t* cr) {  // file 15: lifted teal truck on huge wheels
  // The body ends at 54 while the 24-point wheels start at y = 44, so the tyres, drawn last,
  // overlap its lower edge.
  RoundPoly(cr, {{24, 54}, {24, 30}, {84, 28}, {96, 10}, {126, 10}, {140, 28}, {160, 32}, {162, 54}}, 6);
  Paint(cr, Hex(0x17b5b0), 10, 54);
  Glass(cr, {{100, 15}, {122, 15}, {132, 28}, {100, 28}}, 3);
  // flame decal
  cairo_move_to(cr, 34, 46);
  cairo_curve_to(cr, 50, 34, 62, 50, 76, 36);
  cairo_curve_to(cr, 84, 46, 96, 36, 110, 42);
  cairo_line_to(cr, 110, 48);
  cairo_line_to(cr, 34, 48);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xffc23a));
  cairo_fill(cr);
  // suspension
  cairo_move_to(cr, 50, 54);
  cairo_line_to(cr, 46, 64);
  cairo_move_to(cr, 134, 54);
  cairo_line_to(cr, 138, 64);
  Outline(cr, 4, kInkC);
  Wheel(cr, 44, 24);
  Wheel(cr, 138, 24);
}

void Camper(cairo_t* cr) {  // file 16: camper with the bunk over the cab, cream with brown bands
  RoundPoly(
      cr, {{6, 84}, {6, 20}, {148, 20}, {148, 36}, {136, 38}, {136, 44}, {160, 48}, {174, 62}, {174, 84}}, 7);
  Paint(cr, Hex(0xf1e3c2), 20, 84);
  Stripe(cr, 8, 58, 164, 5, Hex(0x9a5a30));
  Stripe(cr, 8, 65, 164, 3, Hex(0xe08a3a));
  Glass(cr, {{16, 30}, {40, 30}, {40, 48}, {16, 48}}, 4);
  Glass(cr, {{50, 30}, {74, 30}, {74, 48}, {50, 48}}, 4);
  Glass(cr, {{140, 48}, {156, 50}, {166, 58}, {140, 58}}, 3);
  RoundRect(cr, 90, 30, 20, 48, 3);
  SetColor(cr, Hex(0xd6c39c));
  cairo_fill_preserve(cr);
  Outline(cr, 1.8, kInkC);
  Wheel(cr, 36, 13);
  Wheel(cr, 146, 13);
}

void IceCream(cairo_t* cr) {  // file 17: van with a giant cone on the roof, mint with pink awning
  RoundPoly(cr, {{8, 84}, {8, 30}, {132, 30}, {148, 46}, {170, 54}, {172, 84}}, 8);
  Paint(cr, Hex(0x7fe0c0), 30, 84);
  // awning scallops
  for (int i = 0; i < 6; ++i) {
    // A new sub-path per scallop keeps cairo from joining one arc to the next with a straight
    // line. Centres are 16 apart and the radius is 8, so the six half circles touch and span 10 to
    // 106, the width of the band above them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 18 + i * 16, 44, 8, 0, M_PI);
  }
  SetColor(cr, Hex(0xff7ab0));
  cairo_fill(cr);
  Stripe(cr, 10, 36, 96, 8, Hex(0xff7ab0));
  Glass(cr, {{112, 36}, {130, 36}, {144, 50}, {112, 50}}, 3);
  // cone
  Poly(cr, {{52, 30}, {70, 30}, {61, 10}});
  cairo_translate(cr, 0, 0);
  FillShaded(cr, Hex(0xe2a55a), 10, 30);
  Outline(cr, 2, kInkC);
  Ellipse(cr, 61, 10, 11, 9);
  FillShaded(cr, Hex(0xff9cc6), 0, 19);
  Outline(cr, 2, kInkC);
  Lamp(cr, 164, 60, 7, 7, Hex(0xfff3b0));
  Wheel(cr, 38, 13);
  Wheel(cr, 144, 13);
}

// ---- the item car ----

void ItemIcon(cairo_t* cr, int frame, double cx, double cy) {
  Ellipse(cr, cx, cy, 17, 17);
  FillRadial(cr, Hex(0xffffff), cx - 4, cy - 5, 18, 0.2, -0.15);
  Outline(cr, 2.5, kInkC);
  SetColor(cr, kInkC);
  cairo_set_line_width(cr, 3);
  switch (frame) {
    case 0: {  // time slow: a clock
      Ellipse(cr, cx, cy, 11, 11);
      SetColor(cr, Hex(0x3aa0ff));
      cairo_fill_preserve(cr);
      Outline(cr, 2, kInkC);
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx, cy - 8);
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + 6, cy + 2);
      Outline(cr, 2.5, Hex(0xffffff));
      break;
    }
    case 1: {  // assist bot: a little robot face
      RoundRect(cr, cx - 11, cy - 8, 22, 17, 4);
      SetColor(cr, Hex(0x8a9bb5));
      cairo_fill_preserve(cr);
      Outline(cr, 2, kInkC);
      Ellipse(cr, cx - 5, cy, 3, 3);
      Ellipse(cr, cx + 5, cy, 3, 3);
      SetColor(cr, Hex(0x3ee8ff));
      cairo_fill(cr);
      cairo_move_to(cr, cx, cy - 8);
      cairo_line_to(cr, cx, cy - 13);
      Outline(cr, 2, kInkC);
      break;
    }
    case 2: {  // change car: two turning arrows
      cairo_new_path(cr);
      // The two arcs cover the upper and the lower half and leave 36 degrees open on either side,
      // where the arrow heads go.
      cairo_arc(cr, cx, cy, 9, M_PI * 1.1, M_PI * 1.9);
      Outline(cr, 3, Hex(0x2fb35a));
      cairo_arc(cr, cx, cy, 9, M_PI * 0.1, M_PI * 0.9);
      Outline(cr, 3, Hex(0x2fb35a));
      Poly(cr, {{cx + 6, cy - 10}, {cx + 13, cy - 3}, {cx + 4, cy - 2}});
      Poly(cr, {{cx - 6, cy + 10}, {cx - 13, cy + 3}, {cx - 4, cy + 2}});
      SetColor(cr, Hex(0x2fb35a));
      cairo_fill(cr);
      break;
    }
    // Frame 3 lands here, and so would a number outside 0 to 3. The charge bar is 15 wide inside a
    // 20-wide case, so the battery looks partly full.
    default: {  // recover: a battery
      RoundRect(cr, cx - 11, cy - 6, 20, 13, 2);
      SetColor(cr, Hex(0xffffff));
      cairo_fill_preserve(cr);
      Outline(cr, 2, kInkC);
      cairo_rectangle(cr, cx + 9, cy - 3, 3, 6);
      SetColor(cr, kInkC);
      cairo_fill(cr);
      cairo_rectangle(cr, cx - 9, cy - 4, 15, 9);
      SetColor(cr, Hex(0x4fd34a));
      cairo_fill(cr);
      break;
    }
  }
}

void ItemCar(Canvas& c, int frame) {
  cairo_t* cr = c.cr();
  // rainbow halo so it reads as special in any colour vision: a glow plus a star burst
  Canvas glow(kW, kH);
  RoundRect(glow.cr(), 14, 24, 152, 66, 30);
  SetColor(glow.cr(), Hex(0xffffff));
  cairo_fill(glow.cr());
  SoftPaint(c, glow, 14, Hex(0xfff0a0), 0.9);
  cairo_save(cr);
  cairo_translate(cr, 90, 56);
  RayFan(cr, 12, 100, 0.09, frame * M_PI / 24);
  SetColor(cr, Hex(0xffffff), 0.28);
  cairo_fill(cr);
  cairo_restore(cr);
  // a gold bubble car with a rainbow band
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 84);
  cairo_curve_to(cr, 12, 84, 12, 58, 28, 52);
  cairo_curve_to(cr, 44, 22, 128, 20, 148, 52);
  cairo_curve_to(cr, 166, 58, 168, 84, 158, 84);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0xffc21a), 24, 84, 0.45, -0.3);
  Outline(cr, kLine, kInkC);
  const uint32_t rainbow[] = {0xff4d5e, 0xffa23a, 0xffe14a, 0x4fd34a, 0x3aa0ff, 0x9a5cff};
  cairo_save(cr);
  // The body outline is repeated point for point as a clip for the rainbow band. Change both
  // copies together, or the band will no longer fit the body.
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 84);
  cairo_curve_to(cr, 12, 84, 12, 58, 28, 52);
  cairo_curve_to(cr, 44, 22, 128, 20, 148, 52);
  cairo_curve_to(cr, 166, 58, 168, 84, 158, 84);
  cairo_close_path(cr);
  cairo_clip(cr);
  // Six bands of 2.5 fill y = 60 to 75, just below the icon disc, which ends at 57. Adding the
  // frame to the index moves the colours up by one band per picture, and the modulo wraps them: in
  // frame 1 the top band is the second colour and the bottom one the first.
  for (int i = 0; i < 6; ++i) Stripe(cr, 0, 60 + i * 2.5, kW, 2.5, Hex(rainbow[(i + frame) % 6]));
  cairo_restore(cr);
  Gloss(cr, 40, 30, 100, 14, 7, 0.5);
  ItemIcon(cr, frame, 90, 40);
  // sparkles that move with the frame
  for (int i = 0; i < 4; ++i) {
    // Four sparkles stand 90 degrees apart on an oval and advance 22.5 degrees per frame. Four
    // frames add up to 90 degrees, so the step from frame 3 back to 0 continues the motion evenly.
    // Frame 0 puts the first one at (168, 50).
    double a = i * M_PI / 2 + frame * M_PI / 8;
    double sx = 90 + 78 * std::cos(a), sy = 50 + 36 * std::sin(a);
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    Poly(cr, {{0, -7}, {2, -2}, {7, 0}, {2, 2}, {0, 7}, {-2, 2}, {-7, 0}, {-2, -2}});
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    Outline(cr, 1.2, Hex(0xd08a10));
    cairo_restore(cr);
  }
  Wheel(cr, 46, 14);
  Wheel(cr, 132, 14);
}

// One row of the PaintCars table: the number that goes into the file name, the function that draws
// the picture, and the left and right ends handed to Shadow.
struct Kind {
  int file;
  std::function<void(cairo_t*)> draw;
  double x0, x1;  // extent of the body for the shadow
};

void Shadow(Output& out, const std::string& path, double x0, double x1) {
  Canvas shape(kW, kH);
  // The pill is inset 4 points at both ends and lies from y = 80 to 94, around the ground line.
  // For the sedan, 10 to 170 becomes 14 to 166.
  RoundRect(shape.cr(), x0 + 4, kGround - 12, x1 - x0 - 8, 14, 7);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  // A second canvas receives the softened result, so the saved picture holds the shadow without
  // the hard mask.
  Canvas c(kW, kH);
  SoftPaint(c, shape, 6, Hex(0x0b0a18), 0.55, 0, 4);
  out.Save(path, c);
}

}  // namespace

void PaintCars(Output& out) {
  // Number 13 is left out because the frame loop below paints it. The extents are typed in by hand
  // and not measured from the outlines, so a change of silhouette needs a matching change here.
  const std::vector<Kind> kinds = {
      {0, Sedan, 10, 170},     {1, Taxi, 12, 170},    {2, Police, 10, 170},        {3, Ambulance, 8, 172},
      {4, FireEngine, 4, 176}, {5, Bus, 4, 176},      {6, BoxTruck, 6, 174},       {7, Van, 10, 170},
      {8, Sports, 8, 174},     {9, Jeep, 4, 168},     {10, Tanker, 4, 174},        {11, Mixer, 4, 174},
      {12, Pickup, 8, 172},    {14, Bubble, 16, 166}, {15, MonsterTruck, 18, 164}, {16, Camper, 6, 174},
      {17, IceCream, 8, 172},
  };
  for (const Kind& k : kinds) {
    Canvas c(kW, kH);
    k.draw(c.cr());
    std::string base = "Image/Car/object_car" + std::to_string(k.file);
    out.Save(base + ".png", c);
    Shadow(out, base + "_s.png", k.x0, k.x1);
  }
  for (int frame = 0; frame < 4; ++frame) {
    Canvas c(kW, kH);
    ItemCar(c, frame);
    out.Save("Image/Car/object_car13_" + std::to_string(frame) + ".png", c);
  }
  // One shadow serves the four frames, since the body has the same outline in each of them.
  Shadow(out, "Image/Car/object_car13_s.png", 12, 168);
}

}  // namespace artgen

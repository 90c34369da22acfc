// Pictures of the tutorial pages, all in Image/UI/Tutorial/: the pointing glove that shows where to drag
// and tap, the glow frames that ring a board cell or a part of the HUD (one picture per size, so the line
// keeps its width), a tap ring and a trail dot for tinting, a bouncing arrow, a hit burst, and one caption
// panel per page in both languages ("caption_N.png" English, "caption_N_ko.png" Korean; the layout builds
// one with its "language" field). A caption that would not fit is shrunk to the panel.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art.h"

namespace artgen {
namespace {

const std::string kDir = "Image/UI/Tutorial/";
const Rgb kInkC = Hex(kInk);
const Rgb kGold = Hex(0xffc83a);
const Rgb kCyan = Hex(0x35c6d0);
const Rgb kNavy = Hex(0x1d2850);

// ---- the glove ----
// 130 x 160, pointing up with the index finger; the fingertip is at (40, 10), which the layout uses as
// the anchor (0.31, 0.94), so the node's position is where the finger touches.
void Hand(Output& out) {
  const int w = 130, h = 160;
  // Each piece is its own path, so the outline can go round all of them and the fills then hide the
  // outlines where pieces overlap.
  const std::vector<std::function<void(cairo_t*)>> pieces = {
      [](cairo_t* cr) { RoundRect(cr, 26, 8, 30, 86, 15); },   // the index finger
      [](cairo_t* cr) { RoundRect(cr, 54, 58, 26, 40, 12); },  // three folded fingers
      [](cairo_t* cr) { RoundRect(cr, 76, 64, 24, 38, 11); },
      [](cairo_t* cr) { RoundRect(cr, 96, 72, 22, 36, 10); },
      [](cairo_t* cr) {
        RoundPoly(cr, {{30, 96}, {6, 82}, {2, 96}, {26, 124}}, 9);
      },                                                       // the thumb
      [](cairo_t* cr) { RoundRect(cr, 24, 84, 94, 56, 22); },  // the palm
  };
  Canvas shape(w, h);
  for (const auto& piece : pieces) {
    piece(shape.cr());
    SetColor(shape.cr(), Hex(0xffffff));
    cairo_fill(shape.cr());
  }

  Canvas c(w, h);
  SoftPaint(c, shape, 6, kInkC, 0.45, 3, 6);
  cairo_t* cr = c.cr();
  for (const auto& piece : pieces) {
    piece(cr);
    Outline(cr, 8);
  }
  for (const auto& piece : pieces) {
    piece(cr);
    FillShaded(cr, Hex(0xf4f6ff), 8, 140, 0.1, -0.18);
    cairo_new_path(cr);
  }
  // the folded fingers' tips, drawn over the palm
  SetColor(cr, Hex(0x8d95b0));
  cairo_set_line_width(cr, 3);
  for (double x : {67.0, 88.0, 107.0}) {
    cairo_move_to(cr, x - 7, 86);
    cairo_line_to(cr, x + 7, 86);
  }
  cairo_stroke(cr);
  // finger creases
  SetColor(cr, Hex(0xaab2cc));
  cairo_set_line_width(cr, 2.5);
  for (double y : {40.0, 62.0}) {
    cairo_move_to(cr, 33, y);
    cairo_line_to(cr, 49, y);
  }
  cairo_stroke(cr);
  // the cuff band
  RoundRect(cr, 22, 128, 98, 26, 10);
  FillShaded(cr, kCyan, 128, 154, 0.3, -0.3);
  Outline(cr, 3.5);
  Gloss(cr, 30, 14, 16, 40, 8, 0.5);
  out.Save(kDir + "hand.png", c);
}

// ---- rings, dots, frames ----

// A white ring with a soft halo, for tinting: the tap ripple.
void TapRing(Output& out) {
  const int s = 140;
  Canvas c(s, s);
  RingGlow(c, s / 2.0, s / 2.0, 54, 54, 10, 6, Hex(0xffffff), 0.8);
  cairo_t* cr = c.cr();
  Ellipse(cr, s / 2.0, s / 2.0, 54, 54);
  SetColor(cr, Hex(0xffffff));
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  out.Save(kDir + "tap_ring.png", c);
}

// A glowing dot of the finger's trail, white for tinting.
void TrailDot(Output& out) {
  const int s = 40;
  Canvas shape(s, s);
  Ellipse(shape.cr(), s / 2.0, s / 2.0, 9, 9);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  Canvas c(s, s);
  SoftPaint(c, shape, 5, Hex(0xffffff), 0.9);
  cairo_t* cr = c.cr();
  Ellipse(cr, s / 2.0, s / 2.0, 8, 8);
  SetColor(cr, Hex(0xffffff));
  cairo_fill(cr);
  out.Save(kDir + "trail_dot.png", c);
}

// A rounded glow frame of w x h pixels around a clear middle: a gold line over an ink line, its halo,
// and bright corner ticks. `radius` rounds the corners.
void GlowFrame(Output& out, const std::string& name, int w, int h, double radius, Rgb col) {
  const double m = 12;  // room for the halo
  Canvas shape(w, h);
  RoundRect(shape.cr(), m, m, w - 2 * m, h - 2 * m, radius);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_set_line_width(shape.cr(), 8);
  cairo_stroke(shape.cr());
  Canvas c(w, h);
  SoftPaint(c, shape, 7, col, 0.9);
  cairo_t* cr = c.cr();
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, radius);
  SetColor(cr, kInkC, 0.85);
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  SetColor(cr, col);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xffffff), 0.7);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // corner ticks, so the frame reads as "look here" even over a bright picture
  const double t = std::min({26.0, w / 4.0, h / 4.0});
  const double l = m - 2, r = w - m + 2, b = h - m + 2, u = m - 2;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    for (auto [x, y, dx, dy] :
         {std::array<double, 4>{l, u, 1, 1}, {r, u, -1, 1}, {l, b, 1, -1}, {r, b, -1, -1}}) {
      cairo_move_to(cr, x, y + dy * t);
      cairo_line_to(cr, x, y);
      cairo_line_to(cr, x + dx * t, y);
    }
    SetColor(cr, pass ? Hex(0xffffff) : kInkC);
    cairo_set_line_width(cr, pass ? 4 : 9);
    cairo_stroke(cr);
  }
  out.Save(kDir + name, c);
}

// A bold arrow pointing down, gold with an ink edge: the layout turns it to point anywhere.
void Arrow(Output& out) {
  const int w = 84, h = 104;
  const std::vector<std::pair<double, double>> pts = {{28, 8},  {56, 8}, {56, 52}, {76, 52},
                                                      {42, 96}, {8, 52}, {28, 52}};
  Canvas shape(w, h);
  Poly(shape.cr(), pts);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  Canvas c(w, h);
  SoftPaint(c, shape, 5, kInkC, 0.5, 2, 4);
  cairo_t* cr = c.cr();
  RoundPoly(cr, pts, 4);
  FillShaded(cr, kGold, 8, 96, 0.35, -0.3);
  Outline(cr, 4);
  Poly(cr, {{32, 12}, {40, 12}, {40, 52}, {32, 56}});
  SetColor(cr, Hex(0xffffff), 0.45);
  cairo_fill(cr);
  out.Save(kDir + "arrow.png", c);
}

// A white-hot star burst with orange rays: the robot's blow landing.
void Burst(Output& out) {
  const int s = 220;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  std::vector<std::pair<double, double>> star;
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12, r = i % 2 ? 48 : (i % 4 ? 92 : 104);
    star.push_back({s / 2.0 + r * std::cos(a), s / 2.0 + r * std::sin(a)});
  }
  Canvas shape(s, s);
  Poly(shape.cr(), star);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  SoftPaint(c, shape, 10, Hex(0xff7a1a), 0.8);
  Poly(cr, star);
  FillRadial(cr, Hex(0xffa321), s / 2.0, s / 2.0, 100, 0.6, -0.2);
  Outline(cr, 4);
  Ellipse(cr, s / 2.0, s / 2.0, 36, 36);
  FillRadial(cr, Hex(0xfff4c0), s / 2.0 - 8, s / 2.0 - 8, 40, 0.5, 0);
  out.Save(kDir + "burst.png", c);
}

// ---- captions ----

struct Caption {
  std::string en[2], ko[2];
};

// The words of each page: what the player must do at that moment.
const Caption kCaptions[] = {
    {{"A HINT appears at the top!", "Find the same cars on the board."},
     {"위에 힌트가 나타났어요!", "보드에서 같은 차를 찾아보세요."}},
    {{"Drag your finger across the cars", "in the order of the hint."},
     {"힌트 순서대로 차를", "손가락으로 쭉 이어 주세요."}},
    {{"Three cars this time!", "Link them before the time bar runs out."},
     {"이번엔 세 대예요!", "시간 막대가 줄기 전에 이어 주세요."}},
    {{"Links may turn corners,", "and you may start from either end."},
     {"꺾어서 이어도 되고,", "반대쪽 끝부터 이어도 돼요."}},
    {{"Every solved hint charges energy.", "Full energy: the robot combines!"},
     {"힌트를 풀 때마다 에너지가 차요.", "가득 차면 로봇 합체!"}},
    {{"Three solved hints: the robot attacks!", "Every third attack is a special move."},
     {"힌트 세 개를 풀면 로봇이 공격!", "세 번째 공격마다 필살기가 나가요."}},
    {{"FINISH! Tap the cars as fast as you can", "to fill the finisher gauge!"},
     {"피니시! 차를 최대한 빨리 터치해서", "피니시 게이지를 채우세요!"}},
};

// One caption panel, 660 x 200: a deep navy plate with a cyan rim, a gold tab with the page number and
// two lines of white words, shrunk together when the longer line would not fit.
Canvas CaptionPanel(int page, const std::string (&lines)[2], const std::string& tabWord) {
  const int w = 660, h = 200;
  const double px = 10, py = 30, pw = w - 20, ph = h - 44;
  Canvas shape(w, h);
  RoundRect(shape.cr(), px, py, pw, ph, 30);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  Canvas c(w, h);
  SoftPaint(c, shape, 8, Hex(0x05040e), 0.6, 0, 8);
  cairo_t* cr = c.cr();
  RoundRect(cr, px, py, pw, ph, 30);
  FillShaded(cr, kNavy, py, py + ph, 0.18, -0.3);
  Outline(cr, 5);
  RoundRect(cr, px + 10, py + 10, pw - 20, ph - 20, 22);
  SetColor(cr, kCyan, 0.75);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Gloss(cr, px + 16, py + 12, pw - 32, ph * 0.36, 18, 0.18);

  // the tab on the top edge
  const std::string tab = tabWord + " " + std::to_string(page) + "/7";
  const double tabW = std::max(150.0, TextWidth(cr, tab, 26) + 44);
  RoundRect(cr, 34, 8, tabW, 44, 22);
  FillShaded(cr, kGold, 8, 52, 0.35, -0.25);
  Outline(cr, 3.5);
  TextStyle ts;
  ts.size = 26;
  ts.fill = Hex(0x3a2406);
  Text(cr, tab, 34 + tabW / 2, 30, ts);

  double size = 38;
  const double room = pw - 60;
  for (const std::string& line : lines)
    size = std::min(size, 38 * room / std::max(1.0, TextWidth(cr, line, 38)));
  TextStyle t;
  t.size = size;
  t.outline_width = size * 0.08;
  t.shadow = true;
  Text(cr, lines[0], w / 2.0, py + ph * 0.40, t);
  t.fill = Hex(0xfff1b8);
  Text(cr, lines[1], w / 2.0, py + ph * 0.74, t);
  return c;
}

void Captions(Output& out) {
  for (int i = 0; i < 7; ++i) {
    const std::string stem = kDir + "caption_" + std::to_string(i + 1);
    out.Save(stem + ".png", CaptionPanel(i + 1, kCaptions[i].en, "TUTORIAL"));
    out.Save(stem + "_ko.png", CaptionPanel(i + 1, kCaptions[i].ko, "튜토리얼"));
  }
}

}  // namespace

void PaintTutorial(Output& out) {
  Hand(out);
  TapRing(out);
  TrailDot(out);
  Arrow(out);
  Burst(out);
  GlowFrame(out, "frame_cell.png", 204, 129, 22, kGold);    // one board cell (180 x 105) and the halo
  GlowFrame(out, "frame_hint.png", 560, 72, 26, kGold);     // the hint's row of cars
  GlowFrame(out, "frame_bar.png", 720, 64, 28, kCyan);      // the hint time bar
  GlowFrame(out, "frame_gauge.png", 384, 70, 30, kGold);    // the combine and attack gauges
  GlowFrame(out, "frame_finish.png", 120, 560, 40, kGold);  // the finisher gauge, standing
  Captions(out);
}

}  // namespace artgen

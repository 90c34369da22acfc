// Pictures of the scene-change cover and the small menu dialogs: the two heavy shutter halves that slam
// shut over a leaving scene (hazard-striped lips, a bolt emblem split across the seam), the frames of the
// yes/no question and of the sound options, the round close button, and the music and sound-effect check
// boxes (lit while on, greyed and struck through while off).
#include <cmath>

#include "art.h"

namespace artgen {
namespace {

const Rgb kSteel = Hex(0x3b4763);
const Rgb kHazard = Hex(0xffc23a);
const Rgb kTeal = Hex(0x35c6d0);

// ---- shutters ----
// Each half is 720 x 680: 640 points of the game area plus 40 beyond its outer edge, so the closing jolt
// (at most 14 points) never shows a sliver of the scene. The meeting edge is the top half's bottom edge
// and the bottom half's top edge.

constexpr int kShutterW = 720, kShutterH = 680;
constexpr double kLipH = 78;      // the hazard-striped bar along the meeting edge
constexpr double kRailW = 30;     // the guide rails down both sides
constexpr double kSlatH = 44;     // one corrugated slat
constexpr double kEmblemR = 104;  // the bolt emblem, centred on the seam

// Corrugated slats between the rails, each lit from above, filling rows y0..y1.
void Slats(cairo_t* cr, double y0, double y1) {
  for (double y = y0; y < y1; y += kSlatH) {
    const double h = std::min(kSlatH, y1 - y);
    cairo_rectangle(cr, kRailW, y, kShutterW - 2 * kRailW, h);
    FillShaded(cr, kSteel, y, y + h, 0.22, -0.35);
    cairo_new_path(cr);
    // the fold between slats: a dark groove with a thin light edge under it
    cairo_rectangle(cr, kRailW, y + h - 3, kShutterW - 2 * kRailW, 3);
    SetColor(cr, Hex(kInk), 0.75);
    cairo_fill(cr);
    cairo_rectangle(cr, kRailW, y, kShutterW - 2 * kRailW, 1.5);
    SetColor(cr, Hex(0xffffff), 0.12);
    cairo_fill(cr);
  }
}

// The guide rails with rivets every 80 rows.
void Rails(cairo_t* cr) {
  for (double x : {0.0, kShutterW - kRailW}) {
    cairo_rectangle(cr, x, 0, kRailW, kShutterH);
    FillShadedX(cr, Shade(kSteel, -0.35), x, x + kRailW, 0.2, -0.3);
    cairo_new_path(cr);
    cairo_rectangle(cr, x + (x == 0 ? kRailW - 3 : 0), 0, 3, kShutterH);
    SetColor(cr, Hex(kInk), 0.9);
    cairo_fill(cr);
    for (double y = 24; y < kShutterH; y += 80) {
      Ellipse(cr, x + kRailW / 2, y, 5, 5);
      FillRadial(cr, Hex(0x9aa3bd), x + kRailW / 2 - 2, y - 2, 6);
      Outline(cr, 1.5);
    }
  }
}

// The heavy bar along the meeting edge, rows y0..y0 + kLipH: steel trim, diagonal hazard stripes, and a
// dark rubber seal on the seam side (`sealAtBottom` for the top half).
void Lip(cairo_t* cr, double y0, bool sealAtBottom) {
  const double trim = 10, seal = 9;
  const double sy = sealAtBottom ? y0 + kLipH - seal : y0;
  const double ty = sealAtBottom ? y0 : y0 + kLipH - trim;
  const double by = sealAtBottom ? y0 + trim : y0 + seal;  // the striped band
  const double bh = kLipH - trim - seal;
  cairo_rectangle(cr, 0, by, kShutterW, bh);
  SetColor(cr, kHazard);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  for (double x = -bh; x < kShutterW + bh; x += 56) {
    Poly(cr, {{x, by + bh}, {x + 28, by + bh}, {x + 28 + bh, by}, {x + bh, by}});
  }
  SetColor(cr, Hex(kInk));
  cairo_fill(cr);
  cairo_restore(cr);
  // darker towards the seam, a sheen away from it
  cairo_rectangle(cr, 0, by, kShutterW, bh);
  const double near = sealAtBottom ? 1 : 0;
  FillGradient(cr, 0, by, 0, by + bh, {{near, {0, 0, 0}, 0.28}, {1 - near, {1, 1, 1}, 0.12}});
  cairo_rectangle(cr, 0, ty, kShutterW, trim);
  FillShaded(cr, Hex(0x8c95ad), ty, ty + trim, 0.3, -0.3);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, sy, kShutterW, seal);
  SetColor(cr, Hex(0x0d0b1c));
  cairo_fill(cr);
  for (double y : {by, by + bh}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kShutterW, y);
  }
  SetColor(cr, Hex(kInk));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The round emblem centred on the seam at (360, seamY): a toothed steel ring, a dark face and the teal
// lightning bolt of the game. Each half draws all of it; its own edge cuts it in two.
void Emblem(cairo_t* cr, double seamY) {
  const double cx = kShutterW / 2.0, R = kEmblemR;
  std::vector<std::pair<double, double>> teeth;
  for (int i = 0; i < 48; ++i) {
    const double a = i * M_PI / 24, r = (i / 2) % 2 ? R : R - 12;
    teeth.push_back({cx + r * std::cos(a), seamY + r * std::sin(a)});
  }
  RoundPoly(cr, teeth, 2);
  FillRadial(cr, Hex(0xaab3cc), cx - 30, seamY - 40, R * 1.3, 0.3, -0.4);
  Outline(cr, 4);
  Ellipse(cr, cx, seamY, R - 26, R - 26);
  FillRadial(cr, Hex(0x1b2340), cx - 20, seamY - 30, R, 0.2, -0.3);
  Outline(cr, 3);
  for (int i = 0; i < 8; ++i) {  // bolts round the face
    const double a = i * M_PI / 4 + M_PI / 8;
    Ellipse(cr, cx + (R - 19) * std::cos(a), seamY + (R - 19) * std::sin(a), 4.5, 4.5);
    FillRadial(cr, Hex(0xd5dbea), cx + (R - 19) * std::cos(a) - 1.5, seamY + (R - 19) * std::sin(a) - 1.5, 5);
    Outline(cr, 1.5);
  }
  const std::vector<std::pair<double, double>> bolt = {{cx + 12, seamY - 62}, {cx - 34, seamY + 8},
                                                       {cx - 4, seamY + 8},   {cx - 16, seamY + 62},
                                                       {cx + 34, seamY - 10}, {cx + 4, seamY - 10}};
  Poly(cr, bolt);
  SetColor(cr, kTeal, 0.35);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  Poly(cr, bolt);
  FillShaded(cr, kTeal, seamY - 62, seamY + 62, 0.45, -0.2);
  Outline(cr, 3);
}

// One shutter half. The top half's seam is its bottom edge; the bottom half's seam its top edge.
Canvas Shutter(bool top) {
  Canvas c(kShutterW, kShutterH);
  cairo_t* cr = c.cr();
  const double seamY = top ? kShutterH : 0;
  const double lipY = top ? kShutterH - kLipH : 0;
  if (top) {
    Slats(cr, 0, lipY);
  } else {
    Slats(cr, kLipH, kShutterH);
  }
  // a darker band where the slats meet the lip: the lip stands proud of them
  cairo_rectangle(cr, kRailW, top ? lipY - 14 : kLipH, kShutterW - 2 * kRailW, 14);
  FillGradient(cr, 0, top ? lipY - 14 : kLipH + 14, 0, top ? lipY : kLipH,
               {{0, {0, 0, 0}, 0}, {1, {0, 0, 0}, 0.45}});
  Rails(cr);
  Lip(cr, lipY, top);
  Emblem(cr, seamY);
  return c;
}

// ---- dialog frames ----

// A steel-rimmed dark panel with a header band: the family's dialog frame. `header` is the band's
// height; `accent` its colour.
void FrameBody(cairo_t* cr, int w, int h, double header, Rgb accent) {
  RoundRect(cr, 6, 12, w - 12, h - 16, 36);
  SetColor(cr, Hex(0x0b0a18), 0.5);
  cairo_fill(cr);
  RoundRect(cr, 6, 4, w - 12, h - 16, 36);
  FillShaded(cr, Hex(0x2c3a66), 4, h - 12, 0.15, -0.3);
  Outline(cr, 4);
  RoundRect(cr, 22, header + 14, w - 44, h - header - 46, 22);
  SetColor(cr, Hex(0x111a33), 0.85);
  cairo_fill_preserve(cr);
  SetColor(cr, kTeal, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // the header band with hazard-striped ends, like the shutters' lips
  const double bx = 22, by = 16, bw = w - 44, bh = header - 8, end = 64;
  RoundRect(cr, bx, by, bw, bh, 18);
  FillShaded(cr, accent, by, by + bh, 0.35, -0.2);
  cairo_new_path(cr);
  HazardEnds(cr, bx, by, bw, bh, 18, end);
  RoundRect(cr, bx, by, bw, bh, 18);
  Outline(cr, 3);
}

// A warning sign: a rounded triangle with "!" in it, centred at (cx, cy).
void WarningSign(cairo_t* cr, double cx, double cy, double s) {
  RoundPoly(cr, {{cx, cy - s * 0.55}, {cx + s * 0.62, cy + s * 0.5}, {cx - s * 0.62, cy + s * 0.5}},
            s * 0.12);
  SetColor(cr, kHazard);
  cairo_fill_preserve(cr);
  Outline(cr, 3.5);
  RoundRect(cr, cx - s * 0.07, cy - s * 0.25, s * 0.14, s * 0.46, s * 0.06);
  SetColor(cr, Hex(kInk));
  cairo_fill(cr);
  Ellipse(cr, cx, cy + s * 0.33, s * 0.08, s * 0.08);
  cairo_fill(cr);
}

// A gear, centred at (cx, cy), for the options header.
void Gear(cairo_t* cr, double cx, double cy, double s, Rgb col) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 40; ++i) {
    const double a = i * M_PI / 20, r = (i / 2) % 2 ? s * 0.5 : s * 0.38;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  RoundPoly(cr, pts, 1.5);
  SetColor(cr, col);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  Ellipse(cr, cx, cy, s * 0.16, s * 0.16);
  SetColor(cr, Hex(kInk));
  cairo_fill(cr);
}

void ConfirmFrame(Output& out) {
  const int w = 600, h = 460;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  FrameBody(cr, w, h, 72, Hex(0xe8a23a));
  WarningSign(cr, w / 2.0, 52, 56);
  out.Save("Image/UI/Image/panel_confirm.png", c);
}

void OptionFrame(Output& out) {
  const int w = 560, h = 520;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  FrameBody(cr, w, h, 72, kTeal);
  Gear(cr, w / 2.0, 52, 56, Hex(0xe6ebf5));
  out.Save("Image/UI/Image/panel_option.png", c);
}

// ---- the close button ----

// A round red button with a white cross; pressed sinks and darkens, disabled greys.
Canvas CloseButton(int state) {
  const int s = 96;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  Rgb face = Hex(0xe8424e);
  if (state == 2) face = Mix(Grey(face), Hex(0x8a8d99), 0.4);
  if (state == 1) face = Shade(face, -0.12);
  const double sink = state == 1 ? 4 : 0, r = 40;
  Ellipse(cr, s / 2.0, s / 2.0 + 5, r, r);
  SetColor(cr, Shade(face, -0.45));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  Ellipse(cr, s / 2.0, s / 2.0 - 1 + sink, r, r);
  FillShaded(cr, face, s / 2.0 - r + sink, s / 2.0 + r + sink, 0.3, -0.2);
  Outline(cr, 3);
  Gloss(cr, s / 2.0 - 26, 12 + sink, 52, 26, 13, state == 2 ? 0.15 : 0.4);
  const double k = 15, cx = s / 2.0, cy = s / 2.0 - 1 + sink;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, cx - k, cy - k);
    cairo_line_to(cr, cx + k, cy + k);
    cairo_move_to(cr, cx + k, cy - k);
    cairo_line_to(cr, cx - k, cy + k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, pass ? (state == 2 ? Hex(0xd0d2da) : Hex(0xffffff)) : Hex(kInk));
    cairo_set_line_width(cr, pass ? 8 : 13);
    cairo_stroke(cr);
  }
  return c;
}

// ---- the sound check boxes ----
// 180 x 180 tiles. On: lit teal with a white icon and a green lamp. Off (the box's selected picture):
// grey with a red slash and a dark lamp, so the state reads without colour too.

void SpeakerIcon(cairo_t* cr, double cx, double cy, double s, Rgb col, bool waves) {
  Poly(cr, {{cx - s * 0.42, cy - s * 0.16},
            {cx - s * 0.2, cy - s * 0.16},
            {cx + s * 0.08, cy - s * 0.42},
            {cx + s * 0.08, cy + s * 0.42},
            {cx - s * 0.2, cy + s * 0.16},
            {cx - s * 0.42, cy + s * 0.16}});
  SetColor(cr, col);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  if (!waves) return;
  for (double r : {s * 0.24, s * 0.42}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + s * 0.1, cy, r, -0.75, 0.75);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Hex(kInk));
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke_preserve(cr);
    SetColor(cr, col);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
  }
}

void NoteIcon(cairo_t* cr, double cx, double cy, double s, Rgb col) {
  const double x0 = cx - s * 0.22, x1 = cx + s * 0.3, top = cy - s * 0.45;
  for (double x : {x0, x1}) {
    const double y = x == x0 ? cy + s * 0.3 : cy + s * 0.2;
    Ellipse(cr, x - s * 0.12, y, s * 0.17, s * 0.13);
    SetColor(cr, col);
    cairo_fill_preserve(cr);
    Outline(cr, 3);
  }
  Poly(cr, {{x0, cy + s * 0.3},
            {x0, top + s * 0.12},
            {x1, top},
            {x1, cy + s * 0.2},
            {x1 - s * 0.07, cy + s * 0.2},
            {x1 - s * 0.07, top + s * 0.16},
            {x0 + s * 0.07, top + s * 0.26},
            {x0 + s * 0.07, cy + s * 0.3}});
  SetColor(cr, col);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
}

Canvas SoundBox(bool music, bool on) {
  const int s = 180;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  const Rgb face = on ? kTeal : Hex(0x5d606e);
  RoundRect(cr, 6, 12, s - 12, s - 14, 34);
  SetColor(cr, Shade(face, -0.5));
  cairo_fill_preserve(cr);
  Outline(cr, 3.5);
  RoundRect(cr, 6, 4, s - 12, s - 16, 34);
  FillShaded(cr, face, 4, s - 12, 0.3, -0.25);
  Outline(cr, 3.5);
  Gloss(cr, 18, 10, s - 36, 54, 24, on ? 0.4 : 0.15);
  const Rgb icon = on ? Hex(0xffffff) : Hex(0xb9bcc8);
  if (music) {
    NoteIcon(cr, s / 2.0, s / 2.0 - 6, 92, icon);
  } else {
    SpeakerIcon(cr, s / 2.0 - 4, s / 2.0 - 6, 96, icon, on);
  }
  // the lamp: lit green while on, dark while off
  Ellipse(cr, s - 34, s - 36, 11, 11);
  if (on) {
    FillRadial(cr, Hex(0x5cff6a), s - 37, s - 39, 14, 0.5, -0.2);
  } else {
    SetColor(cr, Hex(0x26282f));
    cairo_fill_preserve(cr);
  }
  Outline(cr, 2.5);
  if (!on) {
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, 38, 34);
      cairo_line_to(cr, s - 38, s - 50);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      SetColor(cr, pass ? Hex(0xff4256) : Hex(kInk));
      cairo_set_line_width(cr, pass ? 10 : 16);
      cairo_stroke(cr);
    }
  }
  return c;
}

// A mock-up of the shutters on a game-sized sheet: open (frame 0), mid-way, shut (frame 18).
void ShutterPreview(Output& out) {
  const int w = 720, h = 1280, gap = 40;
  Canvas c(3 * w + 2 * gap, h);
  cairo_t* cr = c.cr();
  const double offsets[3] = {680, 300, 0};  // how far each half has still to travel
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, i * (w + gap), 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    FillShaded(cr, Hex(0x3a7fe0), 0, h, 0.2, -0.4);
    cairo_new_path(cr);
    out.PaintSaved(cr, "Image/UI/SceneChange/shutter_top.png", 0, -40 - offsets[i]);
    out.PaintSaved(cr, "Image/UI/SceneChange/shutter_bottom.png", 0, 640 + offsets[i]);
    cairo_restore(cr);
  }
  out.AddPreview("scene_change", c);
}

// Mock-ups of the two dialogs as the layouts place them over a dimmed screen (cairo y runs down, so a
// layout's y becomes 1280 - y), English on the left, Korean on the right for the question.
void DialogPreview(Output& out) {
  const int w = 720, h = 1280, gap = 40;
  Canvas c(3 * w + 2 * gap, h);
  cairo_t* cr = c.cr();
  auto centred = [&](const std::string& path, double x, double y, double pw, double ph) {
    out.PaintSaved(cr, path, x - pw / 2, (h - y) - ph / 2);
  };
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, i * (w + gap), 0);
    cairo_rectangle(cr, 0, 0, w, h);
    FillShaded(cr, Hex(0x3a7fe0), 0, h, 0.2, -0.4);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, Hex(0x000000), 100 / 255.0);
    cairo_fill(cr);
    if (i < 2) {
      const bool ko = i == 1;
      centred("Image/UI/Image/panel_confirm.png", 360, 640, 600, 460);
      TextStyle t;
      t.size = 44;
      t.fill = Hex(0xf0f6ff);
      Text(cr, ko ? "종료하시겠습니까?" : "ARE YOU SURE?", 360, h - 664.0, t);
      const std::string suffix = ko ? "_ko.png" : ".png";
      centred("Image/UI/Button/bt_yes_norm" + suffix, 228, 487, 240, 96);
      centred("Image/UI/Button/bt_no_norm" + suffix, 492, 487, 240, 96);
    } else {
      centred("Image/UI/Image/panel_option.png", 360, 640, 560, 520);
      centred("Image/UI/Button/cb_option_music.png", 250, 620, 180, 180);
      centred("Image/UI/Button/cb_option_sound_off.png", 470, 620, 180, 180);
      centred("Image/UI/Button/bt_close_norm.png", 618, 878, 96, 96);
    }
    cairo_restore(cr);
  }
  out.AddPreview("dialogs", c);
}

}  // namespace

void PaintDialogs(Output& out) {
  out.Save("Image/UI/SceneChange/shutter_top.png", Shutter(true));
  out.Save("Image/UI/SceneChange/shutter_bottom.png", Shutter(false));
  ShutterPreview(out);
  ConfirmFrame(out);
  OptionFrame(out);
  const char* states[3] = {"norm", "press", "dis"};
  for (int s = 0; s < 3; ++s)
    out.Save(std::string("Image/UI/Button/bt_close_") + states[s] + ".png", CloseButton(s));
  for (bool music : {true, false}) {
    const std::string name = std::string("Image/UI/Button/cb_option_") + (music ? "music" : "sound");
    out.Save(name + ".png", SoundBox(music, true));
    out.Save(name + "_off.png", SoundBox(music, false));
  }
  DialogPreview(out);
}

}  // namespace artgen

// The scene of the raw-SDL floor program, shared by both sides of the render
// benchmark: the same 24 generated pictures and the same animated quads (a
// function of time alone, so every run draws the same frames). A port of the
// floor program's scene code, so the engine can be measured on exactly the
// frame the floor program draws; only the pictures come out as engine images.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/texture.h"

namespace floorscene {

constexpr float kPi = 3.14159265358979f;

// Xor-shifts and odd multipliers are reversible steps, so different inputs never collide. Zero
// maps to zero.
inline uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// A repeatable pseudo-random number: equal arguments give equal results, which keeps pictures and
// motion the same in each run. The nesting makes argument order matter. Dropping 8 bits leaves 24,
// which a float holds exactly, so the result stays below 1.
inline float hashf(uint32_t a, uint32_t b = 0, uint32_t c = 0) {  // [0,1)
  return (hash32(a * 73856093U ^ hash32(b * 19349663U ^ hash32(c * 83492791U))) >> 8) * (1.0f / 16777216.0f);
}
inline float clamp01(float v) {
  return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
inline float mixf(float a, float b, float t) {
  return a + (b - a) * t;
}
// Clamps and rounds each channel before packing, so a value that is too large cannot spill into
// its neighbour: 127.5 becomes 128 and 276 becomes 255.
inline uint32_t argb(float a, float r, float g, float b) {  // channels 0..255
  auto c = [](float v) { return uint32_t(v < 0.f ? 0.f : (v > 255.f ? 255.f : v + 0.5f)); };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}
// signed distance to a rounded box centred at (cx,cy) with half size (hx,hy)
inline float sd_rbox(float x, float y, float cx, float cy, float hx, float hy, float rad) {
  // Measures from an inner box shrunk by the corner radius; taking the radius off again at the end
  // rounds the corners.
  float qx = std::fabs(x - cx) - hx + rad, qy = std::fabs(y - cy) - hy + rad;
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  // The root counts outside the inner box, the min term inside it. At the centre of an 88 x 50
  // half size with radius 12, q is (-76, -38), giving -38 - 12 = -50, the distance to the nearest
  // side.
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - rad;
}
// Half a pixel inside gives 1, on the edge 0.5, half a pixel outside 0.
inline float cover(float sd) {
  return clamp01(0.5f - sd);
}  // 1px anti-aliased edge

// A picture of `w` x `h` pixels from `f(x, y)`, which gives packed ARGB.
template <class F>
engine::Image makeImage(int w, int h, F f) {
  engine::Image image;
  image.width = w;
  image.height = h;
  image.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Samples at the pixel's centre, which keeps shapes symmetrical; `int(x)` in a picture
      // function still gives the pixel's column.
      const uint32_t p = f(float(x) + 0.5f, float(y) + 0.5f);
      uint8_t* o = &image.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
      // Reorders packed ARGB into R, G, B, A bytes. The colour is not multiplied by alpha.
      o[0] = uint8_t(p >> 16), o[1] = uint8_t(p >> 8), o[2] = uint8_t(p), o[3] = uint8_t(p >> 24);
    }
  }
  return image;
}

// Indices into the vector from `pictures`. The buildings, the cars and the three particle pictures
// must stay consecutive, because the code reaches them by adding 0 to 2 or 0 to 3 to the first.
enum Tex {
  T_SKY,
  T_SKYLINE,
  T_BUILDING0,
  T_BUILDING1,
  T_BUILDING2,
  T_MONSTER,
  T_ROBOT_HEAD,
  T_ROBOT_TORSO,
  T_ROBOT_LIMB,
  T_ROBOT_JOINT,
  T_CAR0,
  T_CAR1,
  T_CAR2,
  T_CAR3,
  T_SHADOW,
  T_TILE,
  T_CURSOR,
  T_PART_SOFT,
  T_PART_STAR,
  T_PART_SPARK,
  T_HUD_PANEL,
  T_HUD_ICON,
  T_HUD_BUTTON,
  T_HUD_PIP,
  T_COUNT
};

enum class Blend { None, Alpha, Add };

// `build_scene` fills this by position, so the field order must match its initialiser. `tex` holds
// a Tex value.
struct Sprite {
  int tex;
  float cx, cy, w, h, angle;  // centre (pixels, y down), destination size (already scaled), degrees clockwise
  uint8_t r, g, b, a;
  Blend blend;
};

// In drawing order, back to front. A layer's quads run from the previous layer's entry in
// `layer_end` (0 for the first) up to its own.
enum Layer { L_BACKGROUND, L_MONSTER, L_ROBOT, L_BOARD, L_PARTICLES, L_HUD, L_TEXT, L_COUNT };

// Computes the pictures from formulas and hashes alone, so no asset file is needed. Each function
// receives pixel-centre coordinates with y pointing down.
inline std::vector<engine::Image> pictures() {
  std::vector<engine::Image> s(T_COUNT);
  s[T_SKY] = makeImage(720, 1280, [](float x, float y) {
    float t = y / 1280.f;
    float r = mixf(18, 250, t * t), g = mixf(28, 150, t), b = mixf(80, 120, t);
    // About one pixel in 500 of the upper half becomes a white star.
    if (t < 0.5f && hashf(uint32_t(x), uint32_t(y), 1) < 0.002f) r = g = b = 255;
    return argb(255, r, g, b);
  });
  s[T_SKYLINE] = makeImage(720, 360, [](float x, float y) {
    int block = int(x) / 36;
    // Twenty blocks, each 36 pixels wide, stand 110 to 340 pixels high; whatever lies above a
    // block's roof is transparent.
    float height = 110 + 230 * hashf(block, 7);
    if (y < 360 - height) return argb(0, 0, 0, 0);
    // The hash takes the window's cell rather than the pixel, so a window is lit or dark as a
    // whole.
    bool lit = (int(x) % 8 < 3) && (int(y) % 12 < 5) && hashf(int(x) / 8, int(y) / 12, 3) < 0.35f;
    return lit ? argb(255, 250, 220, 120) : argb(255, 40 + 10 * (block % 3), 30, 70);
  });
  const int bw[3] = {160, 140, 180}, bh[3] = {420, 380, 460};
  for (int k = 0; k < 3; ++k) {
    int w = bw[k], h = bh[k];
    s[T_BUILDING0 + k] = makeImage(w, h, [=](float x, float y) {
      float a = cover(sd_rbox(x, y, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, 14));
      bool win = (int(x) % 20 > 6) && (int(y) % 28 > 10) && x > 10 && x < w - 10 && y > 20;
      // `11 + k` gives each building its own pattern of lit windows.
      bool lit = win && hashf(int(x) / 20, int(y) / 28, 11 + k) < 0.45f;
      float shade = 0.75f + 0.25f * (x / w);
      if (lit) return argb(255 * a, 255, 230, 140);
      if (win) return argb(255 * a, 30, 40, 60);
      return argb(255 * a, (90 + 30 * k) * shade, (80 + 10 * k) * shade, (120 - 20 * k) * shade);
    });
  }
  s[T_MONSTER] = makeImage(500, 500, [](float x, float y) {
    float dx = x - 250, dy = y - 250, d = std::sqrt(dx * dx + dy * dy), th = std::atan2(dy, dx);
    // The outline swings between 165 and 235 pixels from the centre, so it stays inside the
    // 250-pixel half width.
    float rad = 200 + 25 * std::sin(5 * th) + 10 * std::sin(11 * th + 1.f);
    float a = clamp01((rad - d) / 3.f);
    if (a <= 0.f) return argb(0, 0, 0, 0);
    float spot = hashf(int(x) / 25, int(y) / 25, 5) < 0.2f ? 0.8f : 1.f;
    float r = 90 * spot, g = (170 - 60 * (y / 500.f)) * spot, b = 70 * spot;
    // One pass per eye, centred at x 180 and 320: a white disc of radius 38 with a dark pupil of
    // radius 16.
    for (int e = -1; e <= 1; e += 2) {  // eyes
      float ex = x - (250 + e * 70), ey = y - 200, ed = std::sqrt(ex * ex + ey * ey);
      if (ed < 38) {
        r = g = b = 250;
        if (ed < 16) r = g = b = 10;
      }
    }
    // Scaling by the half axes turns the mouth's ellipse into a unit circle test.
    float mx = (x - 250) / 110, my = (y - 320) / 35;
    if (mx * mx + my * my < 1) {
      r = 60;
      g = 10;
      b = 20;
    }
    return argb(255 * a, r, g, b);
  });
  s[T_ROBOT_HEAD] = makeImage(120, 110, [](float x, float y) {
    float a = cover(sd_rbox(x, y, 60, 55, 60, 55, 20));
    bool visor = std::fabs(y - 50) < 14 && std::fabs(x - 60) < 42;
    return visor ? argb(255 * a, 60, 220, 255) : argb(255 * a, 170 + 50 * (1 - y / 110), 175, 190);
  });
  s[T_ROBOT_TORSO] = makeImage(170, 210, [](float x, float y) {
    float a = cover(sd_rbox(x, y, 85, 105, 85, 105, 26));
    bool panel = sd_rbox(x, y, 85, 95, 40, 45, 8) < 0;
    return panel ? argb(255 * a, 240, 120, 40) : argb(255 * a, 150 + 60 * (x / 170), 155, 170);
  });
  s[T_ROBOT_LIMB] = makeImage(48, 150, [](float x, float y) {
    // A radius of 23 on a half width of 24 makes the limb nearly a capsule.
    float a = cover(sd_rbox(x, y, 24, 75, 24, 75, 23));
    return argb(255 * a, 130 + 80 * (x / 48), 135, 150);
  });
  s[T_ROBOT_JOINT] = makeImage(44, 44, [](float x, float y) {
    float d = std::sqrt((x - 22) * (x - 22) + (y - 22) * (y - 22));
    return argb(255 * clamp01(21.5f - d), 90, 95, 110 + 3 * d);
  });
  const float car_rgb[4][3] = {{220, 40, 40}, {40, 90, 220}, {240, 200, 40}, {40, 180, 80}};
  for (int k = 0; k < 4; ++k) {
    const float* c = car_rgb[k];
    s[T_CAR0 + k] = makeImage(180, 105, [=](float x, float y) {
      float body = sd_rbox(x, y, 90, 60, 88, 28, 18);
      // The cab shifts by -9, -3, 3 or 9 pixels, so the four cars differ in shape as well as
      // colour.
      float cab = sd_rbox(x, y, 90 + (k - 1.5f) * 6, 30, 48, 24, 14);
      float w1 = std::hypot(x - 40, y - 86) - 16, w2 = std::hypot(x - 140, y - 86) - 16;
      float wheel = std::min(w1, w2);
      // Wheels are tested before the body so that they cover it; 0.5 is where `cover` reaches
      // zero.
      if (wheel < 0.5f) return argb(255 * cover(wheel), 25, 25, 30);
      // The smaller of two signed distances is the distance to their union, so body and cab share
      // one outline.
      float a = cover(std::min(body, cab));
      if (a <= 0.f) return argb(0, 0, 0, 0);
      if (cab < -5 && y < 45) return argb(255 * a, 150, 210, 240);  // windows
      // The brighter upper part can exceed 255 (240 * 1.15 = 276); `argb` clamps it.
      float hl = y < 50 ? 1.15f : 1.f;
      return argb(255 * a, c[0] * hl, c[1] * hl, c[2] * hl);
    });
  }
  s[T_SHADOW] = makeImage(180, 105, [](float x, float y) {
    float dx = (x - 90) / 88, dy = (y - 62) / 40, d = std::sqrt(dx * dx + dy * dy);
    // Opacity holds at 170 out to two thirds of the ellipse, then falls to zero at its rim.
    return argb(170 * clamp01((1 - d) * 3), 0, 0, 0);
  });
  s[T_TILE] = makeImage(180, 105, [](float x, float y) {
    float sd = sd_rbox(x, y, 90, 52.5f, 88, 50, 12);
    float a = cover(sd);
    return sd > -3 ? argb(220 * a, 120, 130, 160) : argb(140 * a, 230, 232, 245);
  });
  s[T_CURSOR] = makeImage(190, 115, [](float x, float y) {
    // Taking the absolute distance turns the filled box into an outline reaching 3 pixels to
    // either side of its edge.
    float sd = std::fabs(sd_rbox(x, y, 95, 57.5f, 92, 54, 16)) - 3.f;
    return argb(255 * cover(sd), 255, 250, 120);
  });
  s[T_PART_SOFT] = makeImage(32, 32, [](float x, float y) {
    float d = std::hypot(x - 16, y - 16) / 16, f = clamp01(1 - d);
    return argb(255 * f * f, 255, 240, 200);
  });
  s[T_PART_STAR] = makeImage(24, 24, [](float x, float y) {
    float dx = std::fabs(x - 12) / 12, dy = std::fabs(y - 12) / 12;
    // The product term cuts away the diagonals and leaves four points: a quarter of the way out
    // along an axis gives 0.75, but (0.25, 0.25) only about 0.19.
    float f = clamp01(1 - (dx * dy * 9 + std::max(dx, dy)));
    return argb(255 * f, 255, 255, 255);
  });
  s[T_PART_SPARK] = makeImage(48, 16, [](float x, float y) {
    float dx = (x - 24) / 24, dy = (y - 8) / 8, f = clamp01(1 - std::sqrt(dx * dx + dy * dy));
    return argb(255 * f, 255, 200, 90);
  });
  s[T_HUD_PANEL] = makeImage(256, 64, [](float x, float y) {
    float sd = sd_rbox(x, y, 128, 32, 127, 31, 14);
    return sd > -2.5f ? argb(255 * cover(sd), 200, 210, 255) : argb(200, 20, 22, 45);
  });
  s[T_HUD_ICON] = makeImage(64, 64, [](float x, float y) {
    float d = std::hypot(x - 32, y - 32);
    float a = clamp01(31.5f - d);
    bool ring = std::fabs(d - 20) < 4;
    return ring ? argb(255 * a, 255, 255, 255) : argb(255 * a, 60, 120, 200);
  });
  s[T_HUD_BUTTON] = makeImage(200, 80, [](float x, float y) {
    float a = cover(sd_rbox(x, y, 100, 40, 99, 39, 20));
    float hl = y < 30 ? 1.2f : 1.f;
    // Blue has a lower cap because 240 * 1.2 would pass 255; 240 * 1.06 is 254.4.
    return argb(255 * a, 70 * hl, 150 * hl, 240 * std::min(hl, 1.06f));
  });
  s[T_HUD_PIP] = makeImage(24, 24, [](float x, float y) {
    float d = std::hypot(x - 12, y - 12);
    return argb(255 * clamp01(11.5f - d), 255, 200, 40);
  });
  return s;
}

struct SceneCounts {
  int fixed, robot, board, particles, hud;
};

// Splits `n` quads among the layers. Ten background quads and the monster come first; the rest is
// shared 15 : 62 : 30 : 80, so 198 gives exactly those numbers. Particles take what rounding
// leaves, which keeps the sum at `n`: for 100, 11 fixed, 7 robot, 30 board, 14 HUD and 38
// particles.
inline SceneCounts scene_counts(int n) {
  SceneCounts c{std::min(n, 11), 0, 0, 0, 0};
  int rest = n - c.fixed;
  if (rest <= 0) return c;
  c.robot = int(std::lround(rest * 15.0 / 187.0));
  c.board = int(std::lround(rest * 62.0 / 187.0));
  c.hud = int(std::lround(rest * 30.0 / 187.0));
  c.particles = rest - c.robot - c.board - c.hud;
  return c;
}

// Clamps but truncates, unlike `argb`, which rounds.
inline uint8_t u8(float v) {
  return uint8_t(v < 0.f ? 0.f : (v > 255.f ? 255.f : v));
}

// Fills `out` with the frame's quads at time t (deterministic in t), and the
// index at which each layer ends.
inline void build_scene(float t, const SceneCounts& c, const std::vector<engine::Image>& tx,
                        std::vector<Sprite>& out, int layer_end[L_COUNT]) {
  // Clearing keeps the vector's capacity, so a caller that passes the same one again avoids fresh
  // allocations.
  out.clear();
  auto add = [&](int tex, float cx, float cy, float sx, float sy, float ang, float r, float g, float b,
                 float a, Blend bm = Blend::Alpha) {
    // The size comes from the picture's own pixels times the scale, so `tx` must be the vector
    // indexed by Tex.
    out.push_back(Sprite{tex, cx, cy, float(tx[tex].width) * sx, float(tx[tex].height) * sy, ang, u8(r),
                         u8(g), u8(b), u8(a), bm});
  };
  // background: opaque sky scrolling vertically, skyline scrolling sideways, buildings
  {
    // Two copies 1280 apart cover the screen at any offset: at 320 they span -960..320 and
    // 320..1600. The wrap after 32 seconds lands on the same view. The skyline does the same
    // sideways every 12 seconds.
    float sky = std::fmod(t * 40.f, 1280.f);
    add(T_SKY, 360, sky - 640, 1, 1, 0, 255, 255, 255, 255, Blend::None);
    add(T_SKY, 360, sky + 640, 1, 1, 0, 255, 255, 255, 255, Blend::None);
    float sl = std::fmod(t * 60.f, 720.f);
    add(T_SKYLINE, 360 - sl, 760, 1, 1, 0, 255, 255, 255, 255);
    add(T_SKYLINE, 1080 - sl, 760, 1, 1, 0, 255, 255, 255, 255);
    for (int i = 0; i < 6; ++i) {
      float tint = 200 + 55 * hashf(i, 21);
      add(T_BUILDING0 + i % 3, 60 + i * 120 + 4 * std::sin(t * 0.5f + i), 760, 1, 1, 0, tint, tint, 255, 255);
    }
    // Cuts from the back of the list, so the buildings go first and the sky last.
    out.resize(std::min(c.fixed, 10));  // only with --sprites below 11
  }
  layer_end[L_BACKGROUND] = int(out.size());
  if (c.fixed >= 11) {
    float sc = 1.f + 0.04f * std::sin(t * 2.1f);
    add(T_MONSTER, 360, 400 + 10 * std::sin(t * 1.7f), sc, sc, 6 * std::sin(t * 1.3f), 255,
        235 + 20 * std::sin(t * 3.f), 235, 255);
  }
  layer_end[L_MONSTER] = int(out.size());
  // robot: 15 animated parts per rig, extra rigs offset
  for (int i = 0; i < c.robot; ++i) {
    int rig = i / 15, p = i % 15;
    float ox = 560 - rig * 37 % 300, oy = 560 + (rig * 23) % 200, s = 0.55f;
    // The two swings are half a turn apart, so paired limbs move in opposite directions.
    float sw = std::sin(t * 3.f + rig), sw2 = std::sin(t * 3.f + rig + kPi);
    struct Part {
      int tex;
      float x, y, ang;
    };
    // Offsets are in unscaled units from the rig's origin; `s` shrinks them together with the
    // pictures.
    const Part parts[15] = {
        {T_ROBOT_TORSO, 0, 0, 3 * sw},      {T_ROBOT_HEAD, 0, -160, 8 * sw2},
        {T_ROBOT_LIMB, -110, -40, 25 * sw}, {T_ROBOT_LIMB, 110, -40, 25 * sw2},
        {T_ROBOT_LIMB, -120, 80, 40 * sw},  {T_ROBOT_LIMB, 120, 80, 40 * sw2},
        {T_ROBOT_JOINT, -125, 160, 90 * t}, {T_ROBOT_JOINT, 125, 160, -90 * t},
        {T_ROBOT_LIMB, -45, 170, 15 * sw2}, {T_ROBOT_LIMB, 45, 170, 15 * sw},
        {T_ROBOT_LIMB, -50, 290, 10 * sw2}, {T_ROBOT_LIMB, 50, 290, 10 * sw},
        {T_ROBOT_JOINT, -55, 370, 5 * sw},  {T_ROBOT_JOINT, 55, 370, 5 * sw2},
        {T_ROBOT_LIMB, 0, -250, 12 * sw},
    };
    const Part& q = parts[p];
    float sy = (p == 14) ? 0.4f : 1.f;
    // An angle of exactly zero, as the first torso has at t = 0, becomes half a degree, so no
    // robot quad is drawn unrotated.
    add(q.tex, ox + q.x * s, oy + q.y * s, s, s * sy, q.ang == 0.f ? 0.5f : q.ang, 255, 255, 255, 255);
  }
  layer_end[L_ROBOT] = int(out.size());
  // board: per cell tile, shadow, car; cursors; 4x5 grid, extra cells offset
  {
    // For 62 board quads this gives 2 cursors and 60 cell quads, which is 20 cells of three.
    int cursors = std::min(c.board, int(std::lround(c.board * 2.0 / 62.0)));
    int cell_quads = c.board - cursors;
    for (int q = 0; q < cell_quads; ++q) {
      // Quads come in threes, tile, shadow, car, so each lies over the one before. Quad 7 is the
      // shadow of cell 2, centred on (450, 692.5) before its own offset. Past 20 cells the grid
      // starts again, shifted by 7 and 5 pixels.
      int cell = q / 3, kind = q % 3, g = cell % 20, k = cell / 20;
      float cx = 90 + (g % 4) * 180 + k * 7, cy = 640 + 52.5f + (g / 4) * 105 + k * 5;
      if (kind == 0) {
        add(T_TILE, cx, cy, 0.98f, 0.98f, 0, 255, 255, 255, 150);
      } else {
        // Shadow and car share this scale and angle so that they move as one. Only every fifth
        // cell rocks.
        float bob = 0.92f + 0.02f * std::sin(t * 2.f + cell);
        float ang = (cell % 5 == 0) ? 3 * std::sin(t * 3.f + cell) : 0.f;
        if (kind == 1)
          add(T_SHADOW, cx + 6, cy + 9, bob, bob, ang, 0, 0, 0, 110);
        else
          add(T_CAR0 + cell % 4, cx, cy, bob, bob, ang, 225 + 30 * hashf(cell, 31),
              225 + 30 * hashf(cell, 32), 225 + 30 * hashf(cell, 33), 255);
      }
    }
    for (int i = 0; i < cursors; ++i) {
      // The cursor jumps to the next cell every half second. At t = 3.2 cursor 1 is on cell 7 + 6
      // = 13, column 1 of row 3.
      int g = (i * 7 + int(t * 2)) % 20;
      float sc = 1.f + 0.05f * std::sin(t * 6.f + i);
      add(T_CURSOR, 90 + (g % 4) * 180, 692.5f + (g / 4) * 105, sc, sc, 0, 255, 255, 255,
          200 + 55 * std::sin(t * 4.f));
    }
  }
  layer_end[L_BOARD] = int(out.size());
  // particles: emitters over the screen, gravity, spin, fade; half additive
  for (int i = 0; i < c.particles; ++i) {
    // No particle state is kept between frames: age follows from time and the index's hashes.
    // Lives last 0.8 to 2 seconds, and the hashed offset stops the particles from restarting
    // together.
    float life = 0.8f + 1.2f * hashf(i, 41), age = std::fmod(t + 3 * hashf(i, 42), life), u = age / life;
    float x0 = 60 + 600 * hashf(i, 43), y0 = 200 + 900 * hashf(i, 44);
    float vx = -120 + 240 * hashf(i, 45), vy = -250 + 120 * hashf(i, 46);
    float sc = 0.6f + 1.2f * u * (0.5f + hashf(i, 47));
    // The 200 * age * age term is a fall of 400 pixels per second squared. Soft dots do not spin;
    // for the others the added degree keeps the angle from starting at zero.
    add(T_PART_SOFT + i % 3, x0 + vx * age, y0 + vy * age + 200 * age * age, sc, sc,
        (i % 3 == 0) ? 0.f : 360 * age * (hashf(i, 48) - 0.5f) + 1.f, 255, 150 + 105 * hashf(i, 49),
        80 + 175 * hashf(i, 50), 255 * (1 - u), (i % 2) ? Blend::Add : Blend::Alpha);
  }
  layer_end[L_PARTICLES] = int(out.size());
  // HUD: 2 panels, 8 icons, 6 buttons, 10 pips, 4 progress-bar quads; extra sets offset
  for (int i = 0; i < c.hud; ++i) {
    // Position within a set of 30 and the set's number; later sets are shifted by 5 and 3 pixels.
    int w = i % 30, k = i / 30;
    float ox = k * 5.f, oy = k * 3.f;
    const engine::Image& panel = tx[T_HUD_PANEL];
    if (w == 0)
      add(T_HUD_PANEL, 360 + ox, 48 + oy, 720.f / float(panel.width), 96.f / float(panel.height), 0, 255, 255,
          255, 230);
    else if (w == 1)
      add(T_HUD_PANEL, 360 + ox, 1225 + oy, 720.f / float(panel.width), 110.f / float(panel.height), 0, 255,
          255, 255, 230);
    else if (w < 10) {
      // Icons 0 to 3 sit in the top bar and 4 to 7 in the bottom one; only icon 3 pulses.
      int j = w - 2;
      float sc = (j == 3) ? 1.f + 0.08f * std::sin(t * 5.f) : 0.75f;
      add(T_HUD_ICON, 40 + j * 88 + ox, (j < 4 ? 48 : 1225) + oy, sc, sc, 0, 255, 255, 255, 255);
    } else if (w < 16) {
      int j = w - 10;
      add(T_HUD_BUTTON, 70 + j * 116 + ox, 1225 + oy, 0.55f, 0.55f, 0, 255, 255, 255, 255);
    } else if (w < 26) {
      // The first two pips spin, and the last three of the ten are dimmed.
      int j = w - 16;
      add(T_HUD_PIP, 430 + j * 28 + ox, 130 + oy, 1, 1, (j < 2) ? 120 * t : 0.f, 255, 255, 255,
          j < 7 ? 255 : 90);
    } else {
      // Quads pair up into two bars: the even one is the full-width back, the odd one the green
      // fill drawn over it.
      int j = w - 26, bar = j / 2;
      float fill = (j % 2) ? 0.3f + 0.7f * (0.5f + 0.5f * std::sin(t + bar)) : 1.f;
      // The centre moves with the fill so that the left end stays put: at 0.5 the centre is 95 and
      // the width 150, spanning 20 to 170.
      add(T_HUD_PANEL, 20 + 150 * fill + ox + bar * 360, 170 + oy, 300.f * fill / float(panel.width),
          18.f / float(panel.height), 0, (j % 2) ? 80 : 255, 255, (j % 2) ? 80 : 255, 220);
    }
  }
  layer_end[L_HUD] = int(out.size());
  // Texts add no quads here, so this layer is empty and ends where the HUD does.
  layer_end[L_TEXT] = int(out.size());
}

// The texts: two lines drawn from a cache and one re-rendered every frame.
inline const char* cachedLine(int k) {
  // `k` wraps after four lines and must not be negative, since the remainder would then index
  // before the array.
  static const char* lines[4] = {"STAGE 3   BEST 048200", "Tap a car to move it", "Time 01:42", "Combo x4!"};
  return lines[k % 4];
}

}  // namespace floorscene

// Render benchmark: two frames at 720 x 1280 on the software renderer, each
// drawn through the engine and by a naive raw-SDL side, both in the engine's
// pixel layout (ARGB8888 textures on an ARGB8888 target; SDL blits other
// layouts through its slow generic path, which would flatter the engine).
//
// - battle: a battle-like frame of about 200 still quads, the naive side one
//   SDL_RenderCopyExF per quad with its colour and blend set each time;
// - floor: the floor program's scene (floor_scene.h: 198 animated quads, two
//   cached texts and one re-rendered every frame), the engine side moving its
//   sprites and changing its text node each frame, the naive side drawing the
//   same quads and text the way the floor program does. Both sides use the
//   same pictures, nearest-pixel scaling and the game's font, and end each
//   frame with a one-pixel read back, so both have really drawn.
//
//   render_bench                   Google Benchmark, ms per frame
//   render_bench --frames N        N frames of each of the four sides in one run, for
//                                  valgrind --tool=callgrind --collect-atstart=no with
//                                  --toggle-collect='*battleEngineFrames*' (and
//                                  battleNaive, floorEngine, floorNaive): the inclusive
//                                  instructions of each, / N; and how much of the last
//                                  floor frame differs between the two sides
//   render_bench --frames N SIDE   one side only: battle-engine, battle-naive,
//                                  floor-engine or floor-naive
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/text.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "floor_scene.h"

namespace {
using engine::Color4;

// One quad of the frame as both sides draw it.
struct Quad {
  int kind;  // index into the textures
  float x, y, scaleX, scaleY, rotation;
  Color4 tint;
  bool additive;
};

struct Kind {
  int w, h;
  Color4 color;
};

// Sky, skyline, building, monster, robot part, cell, car, shadow, cursor, particle, HUD panel, HUD icon,
// text.
const Kind kKinds[] = {
    {720, 600, {90, 140, 220, 255}}, {720, 200, {40, 50, 80, 255}},    {120, 300, {70, 80, 110, 255}},
    {500, 500, {160, 60, 160, 255}}, {100, 100, {200, 200, 220, 255}}, {170, 100, {50, 50, 60, 255}},
    {180, 105, {220, 60, 60, 255}},  {180, 105, {0, 0, 0, 255}},       {190, 115, {255, 240, 120, 255}},
    {32, 32, {255, 200, 80, 255}},   {200, 48, {30, 30, 40, 255}},     {60, 60, {240, 240, 240, 255}},
    {240, 40, {255, 255, 255, 255}},
};
constexpr int kKindCount = int(sizeof(kKinds) / sizeof(kKinds[0]));

// A rounded, softly edged picture so that blending does real work.
engine::Image picture(const Kind& kind) {
  engine::Image image;
  image.width = kind.w;
  image.height = kind.h;
  image.rgba.resize(std::size_t(kind.w) * kind.h * 4);
  const float r = std::min(kind.w, kind.h) * 0.2f;
  for (int y = 0; y < kind.h; ++y) {
    for (int x = 0; x < kind.w; ++x) {
      const float qx = std::max({r - x, x + 1 - (kind.w - r), 0.0f});
      const float qy = std::max({r - y, y + 1 - (kind.h - r), 0.0f});
      const float d = std::sqrt(qx * qx + qy * qy) - r;
      const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float shade = 0.75f + 0.25f * float(y) / float(kind.h);
      image.setPixel(x, y,
                     {uint8_t(kind.color.r * shade), uint8_t(kind.color.g * shade),
                      uint8_t(kind.color.b * shade), uint8_t(kind.color.a * a)});
    }
  }
  return image;
}

std::vector<Quad> battleFrame() {
  std::vector<Quad> q;
  const Color4 white{255, 255, 255, 255};
  q.push_back({0, 360, 980, 1, 1, 0, white, false});
  for (int i = 0; i < 3; ++i)
    q.push_back({1, 360, 760.0f - i * 40, 1, 1, 0, {255, 255, 255, uint8_t(255 - i * 60)}, false});
  for (int i = 0; i < 12; ++i) q.push_back({2, 30.0f + i * 60, 760, 1, 1, 0, white, false});
  q.push_back({3, 480, 900, 1, 1, 0, white, false});
  for (int i = 0; i < 15; ++i) {
    q.push_back(
        {4, 150.0f + (i % 3) * 60, 820.0f + (i / 3) * 50, 1, 1, i % 4 == 0 ? 20.0f : 0.0f, white, false});
  }
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 4; ++col) {
      const float x = 90.0f + col * 180, y = 80.0f + row * 108;
      q.push_back({5, x, y, 1, 1, 0, white, false});
      q.push_back({7, x + 6, y - 6, 1, 1, 0, {255, 255, 255, 100}, false});
      q.push_back({6, x, y, 1, 1, 0, {255, uint8_t(120 + 6 * col), uint8_t(80 + 30 * row), 255}, false});
    }
  }
  q.push_back({8, 270, 188, 1, 1, 0, white, true});
  q.push_back({8, 450, 296, 1, 1, 0, white, true});
  for (int i = 0; i < 80; ++i) {
    q.push_back({9,
                 100.0f + (i * 37) % 520,
                 700.0f + (i * 53) % 500,
                 0.5f + (i % 5) * 0.2f,
                 0.5f + (i % 5) * 0.2f,
                 float(i * 17 % 360),
                 {255, uint8_t(150 + i % 100), 80, uint8_t(100 + i % 150)},
                 true});
  }
  for (int i = 0; i < 30; ++i) {
    const bool panel = i < 10;
    q.push_back({panel ? 10 : 11, 60.0f + (i % 10) * 66, 1100.0f + (i / 10) * 60, 1, 1, 0, white, false});
  }
  for (int i = 0; i < 3; ++i) q.push_back({12, 360, 1240.0f - i * 44, 1, 1, 0, {255, 255, 200, 255}, false});
  return q;
}

// An ARGB8888 software target and textures in the same layout: what the
// engine's offscreen renderer uses, so the naive side blits as fast as SDL can.
struct NaiveTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<SDL_Texture*> textures;

  NaiveTarget() = default;
  NaiveTarget(const NaiveTarget&) = delete;
  NaiveTarget& operator=(const NaiveTarget&) = delete;
  ~NaiveTarget() {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void add(const engine::Image& image) {
    std::vector<uint8_t> argb(image.rgba.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    SDL_UpdateTexture(t, nullptr, argb.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    textures.push_back(t);
  }
  // A one-pixel read back: the frame has really been drawn.
  void finish() {
    SDL_RenderFlush(renderer);
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
  }
};

void finishEngineFrame(engine::sdl::SdlRenderer& renderer) {
  SDL_RenderFlush(renderer.sdlRenderer());
  uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer.sdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

// --- the battle-like frame ---

// The engine side: the frame as a scene of sprites.
struct BattleEngine {
  std::unique_ptr<engine::sdl::SdlRenderer> renderer = engine::sdl::SdlRenderer::createOffscreen(720, 1280);
  engine::Ref<engine::Scene> scene = engine::Scene::create();
  BattleEngine() {
    engine::Director::instance().reset();
    std::vector<engine::Ref<engine::Texture>> textures;
    for (const Kind& kind : kKinds) textures.emplace_back(engine::Texture::create(picture(kind)));
    for (const Quad& quad : battleFrame()) {
      engine::Sprite* s = engine::Sprite::createWithTexture(textures[quad.kind].get());
      s->setPosition(quad.x, quad.y);
      s->setScale(quad.scaleX, quad.scaleY);
      s->setRotation(quad.rotation);
      s->setColor({quad.tint.r, quad.tint.g, quad.tint.b});
      s->setOpacity(quad.tint.a);
      if (quad.additive) s->setBlendMode(engine::BlendMode::Additive);
      scene->addChild(s);
    }
    engine::ReleasePool::drain();
  }
  void frame() {
    renderer->render(*scene);
    finishEngineFrame(*renderer);
  }
};

// The naive side: the same quads, one SDL_RenderCopyExF each, state set every time.
struct BattleNaive {
  NaiveTarget target;
  std::vector<Quad> quads = battleFrame();
  BattleNaive() {
    for (const Kind& kind : kKinds) target.add(picture(kind));
    // The engine draws these pictures with linear filtering (their default).
    for (SDL_Texture* t : target.textures) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  void frame() {
    SDL_Renderer* renderer = target.renderer;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Quad& quad : quads) {
      SDL_Texture* t = target.textures[std::size_t(quad.kind)];
      const Kind& kind = kKinds[quad.kind];
      const float w = float(kind.w) * quad.scaleX, h = float(kind.h) * quad.scaleY;
      const SDL_FRect dst{quad.x - w / 2, 1280 - quad.y - h / 2, w, h};
      SDL_SetTextureColorMod(t, quad.tint.r, quad.tint.g, quad.tint.b);
      SDL_SetTextureAlphaMod(t, quad.tint.a);
      SDL_SetTextureBlendMode(t, quad.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_RenderCopyExF(renderer, t, nullptr, &dst, double(quad.rotation), nullptr, SDL_FLIP_NONE);
    }
    target.finish();
  }
};

// --- the floor program's scene ---

constexpr int kFloorQuads = 198;
constexpr int kFontPixels = 30;
constexpr int kCachedTexts = 2;

// The game's font, found under the asset root; empty when it is not there.
std::string fontFile() {
  const auto path = engine::Files::resolve(engine::sdl::kDefaultFont);
  return path && std::filesystem::exists(*path) ? path->string() : std::string();
}

std::string liveLine(int frame) {
  char line[64];
  std::snprintf(line, sizeof line, "SCORE %07d  x%d", frame * 37, 1 + (frame / 60) % 9);
  return line;
}

// The engine side: one sprite per quad and three text nodes, set from the
// scene's animation every frame, then drawn.
struct FloorEngine {
  std::unique_ptr<engine::sdl::SdlRenderer> renderer = engine::sdl::SdlRenderer::createOffscreen(720, 1280);
  engine::Ref<engine::Scene> scene = engine::Scene::create();
  std::vector<engine::Image> pictures = floorscene::pictures();
  std::vector<engine::Sprite*> sprites;
  engine::Text* live = nullptr;
  std::vector<floorscene::Sprite> quads;
  int frameNumber = 0;

  FloorEngine() {
    engine::Director::instance().reset();
    std::vector<engine::Ref<engine::Texture>> textures;
    for (const engine::Image& image : pictures) {
      textures.emplace_back(engine::Texture::create(image));
      textures.back()->setFilter(engine::Filter::Nearest);
    }
    build(0);
    for (const floorscene::Sprite& quad : quads) {
      engine::Sprite* s = engine::Sprite::createWithTexture(textures[std::size_t(quad.tex)].get());
      if (quad.blend == floorscene::Blend::Add) s->setBlendMode(engine::BlendMode::Additive);
      scene->addChild(s);
      sprites.push_back(s);
    }
    if (!fontFile().empty()) {
      for (int k = 0; k < kCachedTexts; ++k) addText(floorscene::cachedLine(k), 20, 100 + 40 * k);
      live = addText(liveLine(0), 24, 22);
    }
    engine::ReleasePool::drain();
  }
  engine::Text* addText(const std::string& line, float left, float top) {
    engine::Text* text = engine::Text::create(line, {}, float(kFontPixels));
    text->setAnchorPoint({0, 1});
    text->setPosition(left, 1280 - top);
    scene->addChild(text);
    return text;
  }
  void build(int frame) {
    int layerEnd[floorscene::L_COUNT];
    floorscene::build_scene(float(frame) / 60.f, floorscene::scene_counts(kFloorQuads), pictures, quads,
                            layerEnd);
  }
  void frame() {
    build(frameNumber);
    for (std::size_t i = 0; i < quads.size(); ++i) {
      const floorscene::Sprite& q = quads[i];
      const engine::Image& picture = pictures[std::size_t(q.tex)];
      engine::Sprite* s = sprites[i];
      s->setPosition(q.cx, 1280 - q.cy);
      s->setScale(q.w / float(picture.width), q.h / float(picture.height));
      s->setRotation(q.angle);
      s->setColor({q.r, q.g, q.b});
      s->setOpacity(q.a);
    }
    if (live) live->setString(liveLine(frameNumber));
    renderer->render(*scene);
    finishEngineFrame(*renderer);
    ++frameNumber;
  }
};

// The naive side, as the floor program draws: per quad its colour, alpha and
// blend set, then SDL_RenderCopyF (SDL_RenderCopyExF when turned); the cached
// texts copied, the live one rendered with SDL_ttf and uploaded every frame.
struct FloorNaive {
  NaiveTarget target;
  std::vector<engine::Image> pictures = floorscene::pictures();
  std::vector<floorscene::Sprite> quads;
  TTF_Font* font = nullptr;
  struct TextTexture {
    SDL_Texture* texture;
    int w, h;
  };
  std::vector<TextTexture> cached;
  SDL_Texture* lastLive = nullptr;
  int frameNumber = 0;

  FloorNaive() {
    for (const engine::Image& image : pictures) target.add(image);
    const std::string file = fontFile();
    font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), kFontPixels);
    if (!font) return;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);  // as the engine opens fonts
    for (int k = 0; k < kCachedTexts; ++k) cached.push_back(render(floorscene::cachedLine(k)));
  }
  FloorNaive(const FloorNaive&) = delete;
  FloorNaive& operator=(const FloorNaive&) = delete;
  ~FloorNaive() {
    for (const TextTexture& t : cached) SDL_DestroyTexture(t.texture);
    if (lastLive) SDL_DestroyTexture(lastLive);
    if (font) TTF_CloseFont(font);
  }
  TextTexture render(const std::string& line) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    TextTexture t{surface ? SDL_CreateTextureFromSurface(target.renderer, surface) : nullptr,
                  surface ? surface->w : 0, surface ? surface->h : 0};
    SDL_FreeSurface(surface);
    return t;
  }
  void drawText(const TextTexture& t, int x, int y) {
    const SDL_Rect dst{x, y, t.w, t.h};
    SDL_RenderCopy(target.renderer, t.texture, nullptr, &dst);
  }
  void frame() {
    SDL_Renderer* renderer = target.renderer;
    if (lastLive) SDL_DestroyTexture(lastLive);
    lastLive = nullptr;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int layerEnd[floorscene::L_COUNT];
    floorscene::build_scene(float(frameNumber) / 60.f, floorscene::scene_counts(kFloorQuads), pictures, quads,
                            layerEnd);
    for (const floorscene::Sprite& q : quads) {
      SDL_Texture* t = target.textures[std::size_t(q.tex)];
      SDL_SetTextureColorMod(t, q.r, q.g, q.b);
      SDL_SetTextureAlphaMod(t, q.a);
      SDL_SetTextureBlendMode(t, q.blend == floorscene::Blend::None  ? SDL_BLENDMODE_NONE
                                 : q.blend == floorscene::Blend::Add ? SDL_BLENDMODE_ADD
                                                                     : SDL_BLENDMODE_BLEND);
      const SDL_FRect dst{q.cx - q.w * 0.5f, q.cy - q.h * 0.5f, q.w, q.h};
      if (q.angle == 0.f)
        SDL_RenderCopyF(renderer, t, nullptr, &dst);
      else
        SDL_RenderCopyExF(renderer, t, nullptr, &dst, double(q.angle), nullptr, SDL_FLIP_NONE);
    }
    if (font) {
      for (int k = 0; k < kCachedTexts; ++k) drawText(cached[std::size_t(k)], 20, 100 + 40 * k);
      const TextTexture live = render(liveLine(frameNumber));
      drawText(live, 24, 22);
      lastLive = live.texture;
    }
    target.finish();
    ++frameNumber;
  }
};

// Kept out of line so that callgrind reports each side's frames on their own.
template <class Side>
__attribute__((noinline)) void runFrames(Side& side, int frames) {
  for (int i = 0; i < frames; ++i) side.frame();
}
__attribute__((noinline)) void battleEngineFrames(BattleEngine& side, int frames) {
  runFrames(side, frames);
}
__attribute__((noinline)) void battleNaiveFrames(BattleNaive& side, int frames) {
  runFrames(side, frames);
}
__attribute__((noinline)) void floorEngineFrames(FloorEngine& side, int frames) {
  runFrames(side, frames);
}
__attribute__((noinline)) void floorNaiveFrames(FloorNaive& side, int frames) {
  runFrames(side, frames);
}

// Share of pixels whose channels differ by more than a rounding step.
double differentShare(SDL_Surface* a, SDL_Surface* b) {
  long different = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; x += 4) {
      bool same = true;
      for (int c = 0; c < 4; ++c) same = same && std::abs(int(ra[x + c]) - int(rb[x + c])) <= 16;
      different += same ? 0 : 1;
    }
  }
  return double(different) / double(a->w * a->h);
}

SDL_Surface* readBack(SDL_Renderer* renderer) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
  return shot;
}

void counters(benchmark::State& state, const engine::sdl::SdlRenderer& renderer) {
  state.counters["quads"] = double(renderer.stats().quads);
  state.counters["copies"] = double(renderer.stats().copies);
  state.counters["batches"] = double(renderer.stats().batches);
  state.counters["tinted"] = double(renderer.stats().tinted);
}

void BM_BattleEngine(benchmark::State& state) {
  BattleEngine side;
  for (auto _ : state) side.frame();
  counters(state, *side.renderer);
}
BENCHMARK(BM_BattleEngine)->Unit(benchmark::kMillisecond);

void BM_BattleNaive(benchmark::State& state) {
  BattleNaive side;
  for (auto _ : state) side.frame();
}
BENCHMARK(BM_BattleNaive)->Unit(benchmark::kMillisecond);

void BM_FloorEngine(benchmark::State& state) {
  FloorEngine side;
  for (auto _ : state) side.frame();
  counters(state, *side.renderer);
}
BENCHMARK(BM_FloorEngine)->Unit(benchmark::kMillisecond);

void BM_FloorNaive(benchmark::State& state) {
  FloorNaive side;
  for (auto _ : state) side.frame();
}
BENCHMARK(BM_FloorNaive)->Unit(benchmark::kMillisecond);

// The asset root for the font: VOLTARIS_ASSETS, or the build's assets folder
// (this program lives in <build>/engine/backend/sdl).
void findAssets() {
  std::filesystem::path root;
  if (const char* env = std::getenv("VOLTARIS_ASSETS"); env && *env) {
    root = env;
  } else {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) root = exe.parent_path().parent_path().parent_path().parent_path() / "assets";
  }
  engine::Files::setAssetRoot(root);
  if (fontFile().empty())
    std::fprintf(stderr, "render_bench: no %s under %s (set VOLTARIS_ASSETS); the floor frame has no text\n",
                 engine::sdl::kDefaultFont, root.string().c_str());
}

int runSide(const std::string& side, int frames) {
  if (side == "battle-engine") {
    BattleEngine s;
    battleEngineFrames(s, frames);
  } else if (side == "battle-naive") {
    BattleNaive s;
    battleNaiveFrames(s, frames);
  } else if (side == "floor-engine") {
    FloorEngine s;
    floorEngineFrames(s, frames);
  } else if (side == "floor-naive") {
    FloorNaive s;
    floorNaiveFrames(s, frames);
  } else {
    std::cerr << "render_bench: the side is battle-engine, battle-naive, floor-engine or floor-naive, not '"
              << side << "'\n";
    return 2;
  }
  return 0;
}

int runAll(int frames) {
  {
    BattleEngine s;
    battleEngineFrames(s, frames);
  }
  {
    BattleNaive s;
    battleNaiveFrames(s, frames);
  }
  FloorEngine engineSide;
  floorEngineFrames(engineSide, frames);
  FloorNaive naiveSide;
  floorNaiveFrames(naiveSide, frames);
  SDL_Surface* a = readBack(engineSide.renderer->sdlRenderer());
  SDL_Surface* b = readBack(naiveSide.target.renderer);
  std::printf("floor frame %d: %.4f %% of the pixels differ between the two sides\n", frames - 1,
              100.0 * differentShare(a, b));
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  findAssets();
  engine::sdl::installText();
  int result = 0;
  if (argc >= 3 && std::strcmp(argv[1], "--frames") == 0) {
    const int frames = std::max(1, std::atoi(argv[2]));
    result = argc == 4 ? runSide(argv[3], frames) : runAll(frames);
  } else {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  engine::Director::instance().reset();
  engine::sdl::uninstallText();
  return result;
}

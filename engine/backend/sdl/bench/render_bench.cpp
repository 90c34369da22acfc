// Render benchmark: a battle-like frame (about 200 textured quads) at 720 x 1280
// with the software renderer, drawn through the engine and, for reference, by
// raw SDL2 calling SDL_RenderCopyEx once per quad with its colour and blend set
// each time. The engine should cost no more than the naive raw drawing.
//
//   render_bench                         Google Benchmark, ms per frame
//   render_bench --frames N engine|raw   N frames of one side only, for
//                                        valgrind --tool=callgrind (instructions / N)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sdl/renderer.h"
#include "engine/sprite.h"
#include "engine/text.h"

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

// The engine side: the frame as a scene of sprites (texts as sprites of
// rendered strings would be; here real text nodes when a font is around).
struct EngineSide {
  std::unique_ptr<engine::sdl::SdlRenderer> renderer = engine::sdl::SdlRenderer::createOffscreen(720, 1280);
  engine::Ref<engine::Scene> scene = engine::Scene::create();
  EngineSide() {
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
  void frame() { renderer->render(*scene); }
};

// The raw side: the same quads, one SDL_RenderCopyEx each, state set every time.
struct RawSide {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<SDL_Texture*> textures;
  std::vector<Quad> quads = battleFrame();
  RawSide() {
    for (const Kind& kind : kKinds) {
      const engine::Image image = picture(kind);
      SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         image.width, image.height);
      SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
      textures.push_back(t);
    }
  }
  ~RawSide() {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void frame() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Quad& quad : quads) {
      SDL_Texture* t = textures[quad.kind];
      const Kind& kind = kKinds[quad.kind];
      const float w = kind.w * quad.scaleX, h = kind.h * quad.scaleY;
      const SDL_FRect dst{quad.x - w / 2, 1280 - quad.y - h / 2, w, h};
      SDL_SetTextureColorMod(t, quad.tint.r, quad.tint.g, quad.tint.b);
      SDL_SetTextureAlphaMod(t, quad.tint.a);
      SDL_SetTextureBlendMode(t, quad.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_RenderCopyExF(renderer, t, nullptr, &dst, quad.rotation, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
  }
};

void BM_EngineFrame(benchmark::State& state) {
  EngineSide side;
  for (auto _ : state) side.frame();
  state.counters["quads"] = double(side.renderer->stats().quads);
  state.counters["copies"] = double(side.renderer->stats().copies);
  state.counters["batches"] = double(side.renderer->stats().batches);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_RawSdlFrame(benchmark::State& state) {
  RawSide side;
  for (auto _ : state) side.frame();
  state.counters["quads"] = double(side.quads.size());
}
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--frames") == 0) {
    const int frames = std::atoi(argv[2]);
    const std::string side = argv[3];
    if (side == "engine") {
      EngineSide engineSide;
      for (int i = 0; i < frames; ++i) engineSide.frame();
    } else if (side == "raw") {
      RawSide rawSide;
      for (int i = 0; i < frames; ++i) rawSide.frame();
    } else {
      std::cerr << "render_bench: the side is engine or raw, not '" << side << "'\n";
      return 2;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

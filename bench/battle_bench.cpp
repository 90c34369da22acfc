// Battle frame benchmark: frames of a real battle (act 1, stage 3) as the
// player's device runs them, in two scenarios:
//
//   play    in play, a drag held over two cells of the hint.
//   busy    the robot attacking and the monster hit, about 30 concrete
//           fragments flying in the physics world: the autoplayer solves hints
//           until the robot's attack lands, then the fragments are thrown.
//           The opening's traffic only drives before the battle starts, so
//           this frame has none.
//
//   update  Director::step() with no renderer: the battle's state machine,
//           HUDs, board, actions, timelines and schedules of one frame.
//   engine  the engine's software renderer drawing that frame at 720 x 1280.
//   raw     the same frame drawn with raw SDL2 the way a careful plain program
//           would: the draw list the engine's tree walk produces (recorded once
//           through a Canvas), in the same order, with the same choice of SDL
//           call per quad as the engine makes (SDL_RenderCopyF for an upright
//           quad, SDL_RenderCopyExF for a turned or mirrored one, triangles for
//           a skewed one, no blending for an opaque picture drawn opaque, the
//           angle worked out in double so a half turn is exactly 180 degrees),
//           its colour, alpha and blend set every time, each fill one
//           SDL_RenderFillRectF, clips as the engine sets them, into the same
//           kind of offscreen software renderer. What it does not do is keep
//           anything from one frame to the next. Both sides use ARGB8888
//           textures made from the same pixels on an ARGB8888 target, so
//           neither takes SDL's slower converting paths, and both draw the same
//           strings from the same font renderings. The two pictures are read
//           back and compared before the benchmarks run.
//   plain   the naive raw side, as the floor program draws: every quad one
//           SDL_RenderCopyExF with blending, whatever it is.
//
//   battle_bench                                Google Benchmark, ns per frame
//   battle_bench [--scenario play|busy] --frames N update|engine|raw|plain
//       N frames of one side only, for
//       valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measuredFrames*'
//       (the setup is not counted: instructions / N is the cost of one frame;
//       the busy update counts the N frames that follow the busy frame)
//   battle_bench --scenario autoplay --frames N engine|raw|plain
//       N frames of a battle played by the autoplayer from the start of
//       play, each stepped and then drawn by one side; only the drawing is
//       counted (the raw sides make new pictures and strings uncounted, the
//       engine uploads them in its count)
//   battle_bench [--scenario play|busy] --pictures DIR
//       writes engine.png and raw.png
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "autoplay.h"
#include "bench_assets.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/scene.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/text.h"
#include "engine/sdl/view.h"
#include "engine/store.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "input_record.h"
#include "object/Object_CityDirection.h"
#include "object/Object_Monster.h"
#include "object/Object_Robot.h"
#include "object/Object_TileData.h"
#include "object/Object_TileMap.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Scene_Game.h"
#include "sound/Effect_Sound.h"
#include "startup.h"
#include "table/Table_Random.h"

namespace {
constexpr int kWidthPx = 720, kHeightPx = 1280;
constexpr unsigned kSeed = 3;
constexpr int kUpdateWarmUpFrames = 60;

// --- the battle ---------------------------------------------------------------

engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->contentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool inPlay() {
  return Property_Game::Get()->Get_GameState() == GAMESTATE_GAME_PLAY;
}

/// Builds the battle as the program's --stage 1-3 does and steps it into play
/// with the opening cover gone. False when the battle never got there.
bool enterPlay() {
  engine::Director& director = engine::Director::instance();
  Effect_Sound::Destroy();
  director.reset();
  Property_Game::Clear();
  Property_User::Clear();
  engine::KeyValueStore::openShared({});
  Property_Global::Get()->Set_SelectedAct(1);
  Property_Global::Get()->Set_SelectedStage(3);
  auto sequence = std::make_shared<std::mt19937>(kSeed);
  Table_Random::Set_SeedSource([sequence] { return unsigned((*sequence)()); });
  Scene_Game::Set_SeedSource([] { return long(kSeed); });
  Scene_Game::Set_CloseHandler([] {});
  Effect_Sound::Create();
  engine::Scene* scene = Scene_Game::createScene();
  if (!scene) return false;
  voltaris::applyLetterbox(*scene);
  director.runWithScene(scene);
  for (int i = 0; i < 3000 && (!inPlay() || Dialog_SceneChange::Get()); ++i) director.step();
  return inPlay() && !Dialog_SceneChange::Get();
}

/// The battle in play with a drag over the hint's first two cells (held, not
/// let go). False when the battle never got there.
bool startBattle() {
  if (!enterPlay()) return false;
  engine::Director& director = engine::Director::instance();
  const auto path = Scene_Game::Get()->Get_TileMap()->Get_HintPath();
  if (path.size() < 2) return false;
  director.events().touchBegan(centreOf(path[0]));
  director.step();
  director.events().touchMoved(centreOf(path[1]));
  director.step();
  return inPlay();
}

bool robotAttacking() {
  const Object_CityDirection* city = Object_CityDirection::Get();
  const Object_Robot* robot = city ? city->Get_Robot() : nullptr;
  if (!robot || !city->Get_Monster()) return false;
  const RobotState state = robot->Get_RobotState();
  return Property_Game::Get()->Get_GameState() == GAMESTATE_ROBOTATTACK &&
         state >= ROBOTSTATE_GAMENORMALATTACK_1 && state <= ROBOTSTATE_GAMEATTACK_8;
}

bool monsterHit() {
  const Object_CityDirection* city = Object_CityDirection::Get();
  return city && city->Get_Monster() && city->Get_Monster()->Get_MonsterState() == MONSTERSTATE_HIT;
}

constexpr int kBusyFragments = 30;
// Frames the fragments fly before the busy frame, so they are spread out
// and still bright (they fade in about 85 frames).
constexpr int kBusyFlightFrames = 6;
// The busy update is measured over this many frames from the busy frame,
// then the battle is set up again (the fragments fade, the attack ends).
constexpr int kBusyWindowFrames = 30;
constexpr uint32_t kAutoplaySeed = 7;

/// The battle stepped by the autoplayer's finger until the robot attacks and
/// a blow has landed on the monster, then about 30 fragments thrown up from
/// the monster, flown for a few frames. False when it never got there.
bool startBusyBattle() {
  if (!enterPlay()) return false;
  engine::Director& director = engine::Director::instance();
  voltaris::Autoplayer bot(kAutoplaySeed);
  const auto step = [&] {
    if (auto event = bot.next(director.frameCount() + 1)) voltaris::applyInput(*event);
    director.step();
  };
  int frames = 0;
  for (; frames < 20000 && !robotAttacking(); ++frames) step();
  for (; frames < 20000 && robotAttacking() && !monsterHit(); ++frames) step();
  if (!robotAttacking() || !monsterHit()) return false;
  Object_CityDirection* city = Object_CityDirection::Get();
  // From the middle of the monster's picture, where the blows land.
  const engine::Rect body = city->Get_Monster()->Get_MonsterSpriteRect();
  const engine::Vec2 centre{body.origin.x + body.size.width / 2, body.origin.y + body.size.height / 2};
  while (city->Get_FragmentCount() + 15 <= std::size_t(kBusyFragments))
    city->Set_AddFragmentEffect(FRAGMENTEFFECT_MONSTER_LARGE, centre.x, centre.y);
  while (city->Get_FragmentCount() < std::size_t(kBusyFragments))
    city->Set_AddFragmentEffect(FRAGMENTEFFECT_MONSTER_SMALL, centre.x, centre.y);
  for (int i = 0; i < kBusyFlightFrames; ++i) step();
  // The blow shows in this frame: the flinch and the red flash.
  if (!monsterHit()) {
    Property_Game::Get()->Set_MonsterRed(true);
    Property_Game::Get()->Set_MonsterHit(true);
    step();
  }
  return robotAttacking() && monsterHit();
}

enum class Scenario { Play, Busy, Autoplay };

bool startScenario(Scenario scenario) {
  if (scenario == Scenario::Autoplay) return enterPlay();
  return scenario == Scenario::Busy ? startBusyBattle() : startBattle();
}

const char* nameOf(Scenario scenario) {
  return scenario == Scenario::Autoplay ? "autoplay" : scenario == Scenario::Busy ? "busy" : "play";
}

engine::Scene& runningScene() {
  return *engine::Director::instance().runningScene();
}

// --- the draw list --------------------------------------------------------------

// One drawing call of the frame, as the tree walk made it.
struct DrawItem {
  enum Kind { Fill, Picture, Words, Clip, Unclip };
  Kind kind = Fill;
  engine::Ref<engine::Texture> texture;  // Picture
  engine::Rect source;                   // Picture: texture pixels, top-left origin
  engine::Transform toWorld;
  engine::Size size;
  engine::Color4 color;  // fill colour or tint
  engine::BlendMode blend = engine::BlendMode::Normal;
  engine::Rect clip;  // Clip: world rectangle
  // Words: what the engine's text drawing keys its rendered string on.
  std::string font, string;
  float fontSize = 0;
  engine::TextAlign align = engine::TextAlign::Center;
};

uint8_t multiply(uint8_t a, uint8_t b) {
  return uint8_t((unsigned(a) * unsigned(b) + 127) / 255);
}

class DrawList : public engine::Canvas {
 public:
  std::vector<DrawItem> items;

  void fillRect(const engine::Transform& toWorld, engine::Size size, engine::Color4 color) override {
    DrawItem item;
    item.kind = DrawItem::Fill;
    item.toWorld = toWorld, item.size = size, item.color = color;
    items.push_back(std::move(item));
  }
  void drawTexture(const engine::Texture& texture, const engine::Rect& source,
                   const engine::Transform& toWorld, engine::Size size, engine::Color4 tint,
                   engine::BlendMode blend) override {
    DrawItem item;
    item.kind = DrawItem::Picture;
    item.texture = const_cast<engine::Texture*>(&texture);
    item.source = source, item.toWorld = toWorld, item.size = size, item.color = tint, item.blend = blend;
    items.push_back(std::move(item));
  }
  void pushClip(const engine::Rect& worldRect) override {
    DrawItem item;
    item.kind = DrawItem::Clip;
    item.clip = worldRect;
    items.push_back(std::move(item));
  }
  void popClip() override {
    DrawItem item;
    item.kind = DrawItem::Unclip;
    items.push_back(std::move(item));
  }
  void text(const engine::Text& text, const engine::Transform& toWorld) {
    DrawItem item;
    item.kind = DrawItem::Words;
    item.toWorld = toWorld;
    item.size = text.contentSize();
    const engine::Color3 node = text.displayedColor();
    const engine::Color4 glyphs = text.textColor();
    item.color = {multiply(glyphs.r, node.r), multiply(glyphs.g, node.g), multiply(glyphs.b, node.b),
                  multiply(glyphs.a, text.displayedOpacity())};
    item.font = text.fontFile().empty() ? std::string(engine::sdl::kDefaultFont) : text.fontFile();
    item.string = text.string();
    item.fontSize = text.fontSize();
    item.align = text.alignment();
    items.push_back(std::move(item));
  }
};

/// The SDL backend's text painter, which also lets a DrawList record texts.
void installTextRecording() {
  engine::sdl::installText();
  engine::Text::setPainter(
      [](engine::Canvas& canvas, const engine::Text& text, const engine::Transform& toWorld) {
        if (auto* list = dynamic_cast<DrawList*>(&canvas)) {
          list->text(text, toWorld);
        } else if (auto* renderer = dynamic_cast<engine::sdl::SdlRenderer*>(&canvas)) {
          renderer->drawText(text, toWorld);
        }
      });
}

// --- the two drawing sides ------------------------------------------------------

struct EngineSide {
  std::unique_ptr<engine::sdl::SdlRenderer> renderer =
      engine::sdl::SdlRenderer::createOffscreen(kWidthPx, kHeightPx);
  EngineSide() { renderer->render(runningScene()); }  // uploads outside the measured frames
  void frame() { renderer->render(runningScene()); }
  engine::Image picture() const { return renderer->readPixels(); }
};

// What the naive drawing needs of one quad, made once like any game's
// texture loading; where and how it lands is worked out every frame.
struct RawQuad {
  const DrawItem* item;
  SDL_Texture* texture = nullptr;
  SDL_Rect source{};
  bool opaque = false;  // every pixel of the picture opaque
  int textureW = 0, textureH = 0;
};

class RawSide {
 public:
  /// `plain`: every quad a blended SDL_RenderCopyExF; otherwise each takes
  /// the call the engine would.
  explicit RawSide(const DrawList& list, bool plain = false) : plain_(plain) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidthPx, kHeightPx, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    const engine::Director& director = engine::Director::instance();
    const engine::Size design = director.designSize();
    const engine::Rect view =
        engine::sdl::fitDesignArea({float(kWidthPx), float(kHeightPx)}, design, director.fitPolicy());
    const float sx = view.size.width / design.width, sy = view.size.height / design.height;
    worldToPixels_ = {sx, 0, 0, -sy, view.origin.x, view.origin.y + design.height * sy};
    pixelsPerPoint_ = sy;
    view_ = {int(std::lround(view.origin.x)), int(std::lround(view.origin.y)),
             int(std::lround(view.size.width)), int(std::lround(view.size.height))};
    take(list);
  }
  /// Draws `list` from now on; pictures and strings already made are kept.
  void take(const DrawList& list) {
    quads_.clear();
    for (const DrawItem& item : list.items) {
      RawQuad quad{&item};
      if (item.kind == DrawItem::Picture) {
        quad.texture = textureOf(*item.texture);
        quad.source = {int(item.source.origin.x), int(item.source.origin.y), int(item.source.size.width),
                       int(item.source.size.height)};
        const std::vector<uint8_t>& rgba = item.texture->image().rgba;
        quad.opaque = true;
        for (std::size_t i = 3; i < rgba.size() && quad.opaque; i += 4) quad.opaque = rgba[i] == 255;
        quad.textureW = item.texture->width(), quad.textureH = item.texture->height();
      } else if (item.kind == DrawItem::Words) {
        quad.texture = textOf(item, &quad.source);
        quad.textureW = quad.source.w, quad.textureH = quad.source.h;
      }
      quads_.push_back(quad);
    }
  }
  ~RawSide() {
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    for (auto& [key, texture] : texts_) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  RawSide(const RawSide&) = delete;
  RawSide& operator=(const RawSide&) = delete;

  void frame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    clips_.assign(1, view_);
    SDL_RenderSetClipRect(renderer_, &clips_.back());
    for (const RawQuad& quad : quads_) {
      const DrawItem& item = *quad.item;
      switch (item.kind) {
        case DrawItem::Fill:
          fill(item);
          break;
        case DrawItem::Picture:
        case DrawItem::Words:
          copy(quad);
          break;
        case DrawItem::Clip:
          pushClip(item.clip);
          break;
        case DrawItem::Unclip:
          if (clips_.size() > 1) clips_.pop_back();
          SDL_RenderSetClipRect(renderer_, &clips_.back());
          break;
      }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
  }

  engine::Image picture() const {
    engine::Image image;
    image.width = kWidthPx, image.height = kHeightPx;
    image.rgba.resize(std::size_t(kWidthPx) * kHeightPx * 4);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), kWidthPx * 4);
    return image;
  }
  /// Quads SDL_RenderCopyExF cannot place exactly (skewed); drawn as their
  /// nearest rotated rectangle.
  int skewed() const { return skewed_; }
  int quadCount() const { return int(quads_.size()); }

 private:
  SDL_Texture* textureOf(const engine::Texture& texture) {
    SDL_Texture*& made = textures_[texture.id()];
    if (made) return made;
    made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture.width(),
                             texture.height());
    std::vector<uint8_t> argb(texture.image().rgba.size());
    SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32, texture.image().rgba.data(),
                      texture.width() * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), texture.width() * 4);
    SDL_UpdateTexture(made, nullptr, argb.data(), texture.width() * 4);
    SDL_SetTextureScaleMode(
        made, texture.filter() == engine::Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return made;
  }
  // The string rendered as the engine renders it: same font, pixel size and
  // wrapping, white glyphs tinted when drawn.
  SDL_Texture* textOf(const DrawItem& item, SDL_Rect* source) {
    const int pixels = std::max(1, int(std::lround(item.fontSize * pixelsPerPoint_)));
    const std::string key = item.font + '\x1f' + std::to_string(pixels) + '\x1f' +
                            char('0' + int(item.align)) + '\x1f' + item.string;
    SDL_Texture*& made = texts_[key];
    if (!made) {
      TTF_Font* font = engine::sdl::openFont(item.font, pixels);
      if (!font) return nullptr;
      TTF_SetFontWrappedAlign(font, item.align == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                    : item.align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                             : TTF_WRAPPED_ALIGN_CENTER);
      SDL_Surface* glyphs =
          TTF_RenderUTF8_Blended_Wrapped(font, item.string.c_str(), {255, 255, 255, 255}, 0);
      if (!glyphs) return nullptr;
      made = SDL_CreateTextureFromSurface(renderer_, glyphs);
      SDL_FreeSurface(glyphs);
      if (made) SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    }
    int w = 0, h = 0;
    if (made) SDL_QueryTexture(made, nullptr, nullptr, &w, &h);
    *source = {0, 0, w, h};
    return made;
  }

  // The quad's transform taken apart into the centre, size, angle and flip
  // that SDL_RenderCopyExF takes.
  void copy(const RawQuad& quad) {
    const DrawItem& item = *quad.item;
    if (!quad.texture || item.color.a == 0 || item.size.width == 0 || item.size.height == 0) return;
    const engine::Transform m = worldToPixels_ * item.toWorld;
    const float w = item.size.width, h = item.size.height;
    const engine::Vec2 centre = m.apply({w / 2, h / 2});
    const float across = std::hypot(m.a, m.b) * w, down = std::hypot(m.c, m.d) * h;
    // Node y grows up, pixel y down: an upright picture has a negative determinant.
    const bool mirrored = m.a * m.d - m.b * m.c > 0;
    const bool skewed =
        std::fabs(m.a * m.c + m.b * m.d) > 1e-3f * std::hypot(m.a, m.b) * std::hypot(m.c, m.d);
    if (skewed) ++skewed_;
    // In double: float's pi would turn a half turn into 180.000005 degrees,
    // which SDL draws with its bilinear rotation instead of an exact flip.
    const double degrees = std::atan2(double(m.b), double(m.a)) * 57.29577951308232;
    const SDL_FRect dst{centre.x - across / 2, centre.y - down / 2, across, down};
    SDL_SetTextureColorMod(quad.texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(quad.texture, item.color.a);
    const bool additive = item.blend == engine::BlendMode::Additive;
    const bool copyOpaque = !plain_ && quad.opaque && item.color.a == 255 && !additive;
    SDL_SetTextureBlendMode(quad.texture, copyOpaque ? SDL_BLENDMODE_NONE
                                          : additive ? SDL_BLENDMODE_ADD
                                                     : SDL_BLENDMODE_BLEND);
    if (plain_) {
      SDL_RenderCopyExF(renderer_, quad.texture, &quad.source, &dst, degrees, nullptr,
                        mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
      return;
    }
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0) {
      const SDL_FRect upright{m.tx, m.d * h + m.ty, m.a * w, -m.d * h};
      SDL_RenderCopyF(renderer_, quad.texture, &quad.source, &upright);
    } else if (!skewed) {
      SDL_RenderCopyExF(renderer_, quad.texture, &quad.source, &dst, degrees, nullptr,
                        mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    } else {
      skewedQuad(quad, m, w, h);
    }
  }

  // A skewed quad as triangles, in pieces no longer than 512 pixels (SDL
  // 2.26's software rasteriser fails on much longer ones), as the engine cuts them.
  void skewedQuad(const RawQuad& quad, const engine::Transform& m, float w, float h) {
    const DrawItem& item = *quad.item;
    SDL_SetTextureColorMod(quad.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(quad.texture, 255);
    SDL_SetTextureBlendMode(
        quad.texture, item.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const float u0 = float(quad.source.x) / float(quad.textureW);
    const float u1 = float(quad.source.x + quad.source.w) / float(quad.textureW);
    const float v0 = float(quad.source.y) / float(quad.textureH);
    const float v1 = float(quad.source.y + quad.source.h) / float(quad.textureH);
    const int columns = std::max(1, int(std::ceil(std::hypot(m.a, m.b) * w / 512)));
    const int rows = std::max(1, int(std::ceil(std::hypot(m.c, m.d) * h / 512)));
    const SDL_Color color{item.color.r, item.color.g, item.color.b, item.color.a};
    std::vector<SDL_Vertex> corners;
    std::vector<int> order;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const float fx0 = float(column) / float(columns), fx1 = float(column + 1) / float(columns);
        const float fy0 = float(row) / float(rows), fy1 = float(row + 1) / float(rows);
        const float x0 = w * fx0, x1 = w * fx1, yTop = h * (1 - fy0), yBottom = h * (1 - fy1);
        const float pu0 = u0 + (u1 - u0) * fx0, pu1 = u0 + (u1 - u0) * fx1;
        const float pv0 = v0 + (v1 - v0) * fy0, pv1 = v0 + (v1 - v0) * fy1;
        const int base = int(corners.size());
        auto corner = [&](float x, float y, float u, float v) {
          corners.push_back({{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}, color, {u, v}});
        };
        corner(x0, yTop, pu0, pv0);
        corner(x1, yTop, pu1, pv0);
        corner(x1, yBottom, pu1, pv1);
        corner(x0, yBottom, pu0, pv1);
        for (int i : {0, 1, 2, 0, 2, 3}) order.push_back(base + i);
      }
    }
    SDL_RenderGeometry(renderer_, quad.texture, corners.data(), int(corners.size()), order.data(),
                       int(order.size()));
  }

  void fill(const DrawItem& item) {
    if (item.color.a == 0 || item.size.width == 0 || item.size.height == 0) return;
    const engine::Transform m = worldToPixels_ * item.toWorld;
    SDL_SetRenderDrawBlendMode(renderer_,
                               !plain_ && item.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
    const float w = item.size.width, h = item.size.height;
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f) {
      const float xa = m.tx, xb = m.a * w + m.tx, ya = m.ty, yb = m.d * h + m.ty;
      const SDL_FRect rect{std::min(xa, xb), std::min(ya, yb), std::fabs(xb - xa), std::fabs(yb - ya)};
      SDL_RenderFillRectF(renderer_, &rect);
      return;
    }
    // A turned fill: raw SDL has no rotated rectangle, so two triangles.
    const SDL_Color c{item.color.r, item.color.g, item.color.b, item.color.a};
    SDL_Vertex corners[4];
    int i = 0;
    for (engine::Vec2 p : {engine::Vec2{0, h}, engine::Vec2{w, h}, engine::Vec2{w, 0}, engine::Vec2{0, 0}}) {
      const engine::Vec2 q = m.apply(p);
      corners[i++] = {{q.x, q.y}, c, {0, 0}};
    }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, corners, 4, order, 6);
  }

  // As the engine clips: the world rectangle in pixels, within the clip it is in.
  void pushClip(const engine::Rect& world) {
    const engine::Vec2 a = worldToPixels_.apply({world.minX(), world.maxY()});
    const engine::Vec2 b = worldToPixels_.apply({world.maxX(), world.minY()});
    int x0 = int(std::lround(std::min(a.x, b.x))), y0 = int(std::lround(std::min(a.y, b.y)));
    int x1 = int(std::lround(std::max(a.x, b.x))), y1 = int(std::lround(std::max(a.y, b.y)));
    const SDL_Rect& top = clips_.back();
    x0 = std::max(x0, top.x), y0 = std::max(y0, top.y);
    x1 = std::min(x1, top.x + top.w), y1 = std::min(y1, top.y + top.h);
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    SDL_RenderSetClipRect(renderer_, &clips_.back());
  }

  bool plain_ = false;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  engine::Transform worldToPixels_;
  float pixelsPerPoint_ = 1;
  SDL_Rect view_{};
  std::vector<SDL_Rect> clips_;
  std::vector<RawQuad> quads_;
  std::map<uint64_t, SDL_Texture*> textures_;
  std::map<std::string, SDL_Texture*> texts_;
  int skewed_ = 0;
};

DrawList captureFrame() {
  DrawList list;
  engine::drawTree(runningScene(), list);
  return list;
}

// --- checking that both sides drew the same ---------------------------------------

struct Agreement {
  double engineShare = 0, rawShare = 0;  // of pixels not left black
  double differing = 0;                  // share of pixels off by more than 24 in a channel
};

Agreement compare(const engine::Image& engineImage, const engine::Image& rawImage) {
  Agreement result;
  const std::size_t pixels = std::size_t(kWidthPx) * kHeightPx;
  std::size_t engineDrawn = 0, rawDrawn = 0, differing = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    const uint8_t* e = &engineImage.rgba[i * 4];
    const uint8_t* r = &rawImage.rgba[i * 4];
    engineDrawn += (e[0] | e[1] | e[2]) != 0;
    rawDrawn += (r[0] | r[1] | r[2]) != 0;
    bool off = false;
    for (int c = 0; c < 3; ++c) off = off || std::abs(int(e[c]) - int(r[c])) > 24;
    differing += off;
  }
  result.engineShare = double(engineDrawn) / double(pixels);
  result.rawShare = double(rawDrawn) / double(pixels);
  result.differing = double(differing) / double(pixels);
  return result;
}

void describe(Scenario scenario, const DrawList& list, const RawSide& raw, const EngineSide& engineSide) {
  int fills = 0, pictures = 0, words = 0, clips = 0;
  for (const DrawItem& item : list.items) {
    fills += item.kind == DrawItem::Fill;
    pictures += item.kind == DrawItem::Picture;
    words += item.kind == DrawItem::Words;
    clips += item.kind == DrawItem::Clip;
  }
  const auto& stats = engineSide.renderer->stats();
  std::printf(
      "%s battle frame: %d pictures, %d texts, %d fills, %d clips; engine drew %d quads (%d copies, %d "
      "batches); raw skewed quads %d\n",
      nameOf(scenario), pictures, words, fills, clips, stats.quads, stats.copies, stats.batches,
      raw.skewed());
  if (scenario == Scenario::Busy) {
    const Object_CityDirection* city = Object_CityDirection::Get();
    std::printf("  game state %d, robot state %d, monster state %d, %zu fragments, frame %llu\n",
                int(Property_Game::Get()->Get_GameState()), int(city->Get_Robot()->Get_RobotState()),
                int(city->Get_Monster()->Get_MonsterState()), city->Get_FragmentCount(),
                static_cast<unsigned long long>(engine::Director::instance().frameCount()));
  }
  const Agreement agreement = compare(engineSide.picture(), raw.picture());
  std::printf("  pixels drawn: engine %.1f%%, raw %.1f%%; differing by more than 24 in a channel: %.2f%%\n",
              agreement.engineShare * 100, agreement.rawShare * 100, agreement.differing * 100);
}

/// Draws the scenario's frame on both sides once and prints what was drawn
/// and how far the two pictures agree.
void describeScenario(Scenario scenario) {
  EngineSide engineSide;
  const DrawList list = captureFrame();
  RawSide raw(list);
  raw.frame();
  describe(scenario, list, raw, engineSide);
}

// --- the measurements --------------------------------------------------------------

void measureUpdate(benchmark::State& state, Scenario scenario) {
  if (!startScenario(scenario)) {
    state.SkipWithError("the battle did not reach the scenario's frame");
    return;
  }
  int restarts = 0, framesInWindow = 0;
  for (auto _ : state) {
    engine::Director::instance().step();
    const bool over = scenario == Scenario::Busy ? ++framesInWindow >= kBusyWindowFrames : !inPlay();
    if (over) {
      // A fresh battle, so every measured frame is one of the scenario: in
      // play, or within the busy window.
      state.PauseTiming();
      startScenario(scenario);
      framesInWindow = 0;
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["restarts"] = restarts;
}

void measureEngineDraw(benchmark::State& state, Scenario scenario) {
  if (!startScenario(scenario)) {
    state.SkipWithError("the battle did not reach the scenario's frame");
    return;
  }
  EngineSide side;
  for (auto _ : state) side.frame();
  state.counters["quads"] = double(side.renderer->stats().quads);
}

void measureRawDraw(benchmark::State& state, Scenario scenario) {
  if (!startScenario(scenario)) {
    state.SkipWithError("the battle did not reach the scenario's frame");
    return;
  }
  const DrawList list = captureFrame();
  RawSide side(list);
  for (auto _ : state) side.frame();
  state.counters["quads"] = double(side.quadCount());
}

void BM_BattleUpdate(benchmark::State& state) {
  measureUpdate(state, Scenario::Play);
}
BENCHMARK(BM_BattleUpdate);
void BM_BattleDrawEngine(benchmark::State& state) {
  measureEngineDraw(state, Scenario::Play);
}
BENCHMARK(BM_BattleDrawEngine)->Unit(benchmark::kMicrosecond);
void BM_BattleDrawRaw(benchmark::State& state) {
  measureRawDraw(state, Scenario::Play);
}
BENCHMARK(BM_BattleDrawRaw)->Unit(benchmark::kMicrosecond);

void BM_BusyUpdate(benchmark::State& state) {
  measureUpdate(state, Scenario::Busy);
}
BENCHMARK(BM_BusyUpdate);
void BM_BusyDrawEngine(benchmark::State& state) {
  measureEngineDraw(state, Scenario::Busy);
}
BENCHMARK(BM_BusyDrawEngine)->Unit(benchmark::kMicrosecond);
void BM_BusyDrawRaw(benchmark::State& state) {
  measureRawDraw(state, Scenario::Busy);
}
BENCHMARK(BM_BusyDrawRaw)->Unit(benchmark::kMicrosecond);

// The frames callgrind counts (by this name); kept out of line so it has one.
[[gnu::noinline]] void measuredFrames(int frames, void (*frame)(void*), void* side) {
  for (int i = 0; i < frames; ++i) frame(side);
}

// The frames of an autoplayed battle from the start of play, each stepped
// (not counted) and then drawn by one side (counted).
int drawAutoplayedFrames(int frames, const std::string& side) {
  engine::Director& director = engine::Director::instance();
  voltaris::Autoplayer bot(kAutoplaySeed);
  auto step = [&] {
    if (auto event = bot.next(director.frameCount() + 1)) voltaris::applyInput(*event);
    director.step();
  };
  if (side == "engine") {
    EngineSide engineSide;
    for (int i = 0; i < frames; ++i) {
      step();
      measuredFrames(
          1, [](void* s) { static_cast<EngineSide*>(s)->frame(); }, &engineSide);
    }
  } else if (side == "raw" || side == "plain") {
    // The pictures are made as the frames first show them, outside the count.
    std::unique_ptr<RawSide> rawSide;
    DrawList list;
    for (int i = 0; i < frames; ++i) {
      step();
      list = captureFrame();
      if (rawSide) {
        rawSide->take(list);
      } else {
        rawSide = std::make_unique<RawSide>(list, side == "plain");
      }
      measuredFrames(
          1, [](void* s) { static_cast<RawSide*>(s)->frame(); }, rawSide.get());
    }
  } else {
    std::cerr << "battle_bench: the autoplay scenario draws with engine, raw or plain, not '" << side
              << "'\n";
    return 2;
  }
  return 0;
}

int runFrames(Scenario scenario, int frames, const std::string& side) {
  if (scenario == Scenario::Autoplay) return drawAutoplayedFrames(frames, side);
  if (side == "update") {
    // The first frames of play load a picture a timeline shows later (a one-off
    // PNG decode); step past them so the count is that of a frame of play.
    // The busy frame comes long after them, and stepping on would leave it.
    if (scenario == Scenario::Play)
      for (int i = 0; i < kUpdateWarmUpFrames; ++i) engine::Director::instance().step();
    measuredFrames(
        frames, [](void*) { engine::Director::instance().step(); }, nullptr);
    if (scenario == Scenario::Play && !inPlay())
      std::cerr << "battle_bench: the battle left play within " << frames << " frames\n";
    if (scenario == Scenario::Busy && !robotAttacking())
      std::cerr << "battle_bench: the robot's attack ended within " << frames << " frames\n";
  } else if (side == "engine") {
    EngineSide engineSide;
    measuredFrames(
        frames, [](void* s) { static_cast<EngineSide*>(s)->frame(); }, &engineSide);
  } else if (side == "raw" || side == "plain") {
    const DrawList list = captureFrame();
    RawSide rawSide(list, side == "plain");
    rawSide.frame();  // as the engine side, one frame before counting
    measuredFrames(
        frames, [](void* s) { static_cast<RawSide*>(s)->frame(); }, &rawSide);
  } else {
    std::cerr << "battle_bench: the side is update, engine, raw or plain, not '" << side << "'\n";
    return 2;
  }
  return 0;
}

bool writePng(const engine::Image& image, const std::string& file) {
  const std::string png = image.encodePng();
  std::ofstream out(file, std::ios::binary);
  out.write(png.data(), std::streamsize(png.size()));
  if (!png.empty() && out) return true;
  std::cerr << "battle_bench: cannot write " << file << "\n";
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  const auto assets = bench::FindAssets();
  if (!std::filesystem::exists(assets / "Table" / "robotparts")) {
    std::fprintf(stderr, "battle_bench: no built tables in %s; set VOLTARIS_ASSETS to <build>/assets\n",
                 assets.string().c_str());
    return 1;
  }
  engine::Files::setAssetRoot(assets);
  installTextRecording();
  // "--scenario play|busy" ahead of --frames or --pictures.
  Scenario scenario = Scenario::Play;
  bool chosen = false;
  if (argc >= 3 && std::strcmp(argv[1], "--scenario") == 0) {
    const std::string name = argv[2];
    if (name != "play" && name != "busy" && name != "autoplay") {
      std::cerr << "battle_bench: the scenario is play, busy or autoplay, not '" << name << "'\n";
      return 2;
    }
    scenario = name == "busy" ? Scenario::Busy : name == "autoplay" ? Scenario::Autoplay : Scenario::Play;
    chosen = true;
    argv[2] = argv[0];
    argv += 2, argc -= 2;
  }
  const bool frames = argc == 4 && std::strcmp(argv[1], "--frames") == 0;
  const bool pictures = argc == 3 && std::strcmp(argv[1], "--pictures") == 0;
  if (chosen && !frames && !pictures) {
    std::cerr << "battle_bench: --scenario goes with --frames N SIDE or --pictures DIR\n";
    return 2;
  }
  int status = 0;
  if (frames || pictures) {
    if (!startScenario(scenario)) {
      std::cerr << "battle_bench: the battle of act 1, stage 3 did not reach the " << nameOf(scenario)
                << " frame\n";
      return 1;
    }
  }
  if (frames) {
    char* end = nullptr;
    const long count = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || count <= 0 || count > 1000000) {
      std::cerr << "battle_bench: --frames takes a frame count from 1 to 1000000, not '" << argv[2] << "'\n";
      status = 2;
    } else {
      status = runFrames(scenario, int(count), argv[3]);
    }
  } else if (pictures) {
    EngineSide engineSide;
    // Drawn again, so what the engine keeps from frame to frame is in the picture too.
    engineSide.frame();
    engineSide.frame();
    const DrawList list = captureFrame();
    RawSide raw(list);
    raw.frame();
    describe(scenario, list, raw, engineSide);
    const std::string dir = argv[2];
    status = writePng(engineSide.picture(), dir + "/engine.png") && writePng(raw.picture(), dir + "/raw.png")
                 ? 0
                 : 1;
  } else {
    for (Scenario each : {Scenario::Play, Scenario::Busy}) {
      if (!startScenario(each)) {
        std::cerr << "battle_bench: the battle of act 1, stage 3 did not reach the " << nameOf(each)
                  << " frame\n";
        return 1;
      }
      describeScenario(each);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  Effect_Sound::Destroy();
  engine::Director::instance().reset();
  engine::TextureCache::shared().clear();
  engine::ReleasePool::drain();
  engine::sdl::uninstallText();
  return status;
}

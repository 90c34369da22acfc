// The SDL renderer: draws the scene graph with SDL_Renderer, in a window or offscreen.
//
// One class serves both the accelerated renderer of a window and the software
// renderer of an offscreen surface (screenshots, golden tests, benchmarks),
// so both produce the same picture. Textures are uploaded on first use and
// again when their version changes, and dropped when the engine destroys
// them. Axis-aligned quads go through SDL's copy path (a plain blit when
// unscaled). Rotated or skewed ones go through SDL_RenderGeometry, batched
// while texture and blending stay the same, on an accelerated renderer; the
// software renderer rasterises triangles at about twice the cost of its
// rotating copy, so there they take SDL_RenderCopyExF unless skewed. The
// software renderer also keeps tinted copies of pictures drawn with the same
// tint frame after frame, as colour and alpha modulation sends every blit
// down SDL's slow generic path, and the turned pixels of a large picture
// that holds its pose from one frame to the next (the monster sways at 30
// poses a second), which then go down as one blended blit.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {
class Text;
}

namespace engine::sdl {

class SdlRenderer : public Renderer, public Canvas {
 public:
  /// A software renderer drawing into a surface of its own of `width` x
  /// `height` pixels; needs no display. Null (and `error` set) on failure.
  static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, std::string* error = nullptr);
  /// Draws with a renderer made elsewhere (a window's); does not own it.
  /// `outputFormat`, when given, is the SDL pixel format a software
  /// renderer draws into (a window's surface): opaque pictures then also
  /// get a copy in it, so drawing them upright is a straight copy.
  explicit SdlRenderer(SDL_Renderer* renderer, uint32_t outputFormat = 0);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  /// Clears to black (the bars), draws `scene` fitted into the output and
  /// flushes; a window presents afterwards.
  void render(Scene& scene) override;

  void fillRect(const Transform& toWorld, Size size, Color4 color) override;
  void drawTexture(const Texture& texture, const Rect& source, const Transform& toWorld, Size size,
                   Color4 tint, BlendMode blend) override;
  void pushClip(const Rect& worldRect) override;
  void popClip() override;
  /// Draws a text node (installed as the text painter by `installText`).
  void drawText(const Text& text, const Transform& toWorld);

  /// The pixels last drawn, RGBA top row first (the whole output).
  Image readPixels() const;
  /// The output's size in pixels.
  Size outputSize() const;
  /// Pixels per design point in the current frame.
  float pixelsPerPoint() const { return scale_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  /// SDL's software renderer (not one on the graphics card).
  bool isSoftware() const { return software_; }

  /// Counters of the last `render`, to see what a frame costs.
  struct Stats {
    int quads = 0;    ///< Textured quads and fills asked for.
    int copies = 0;   ///< Axis-aligned quads drawn with a copy.
    int batches = 0;  ///< Geometry calls (each any number of quads).
    int uploads = 0;  ///< Textures uploaded.
    int tinted = 0;   ///< Quads drawn from a cached tinted copy.
    int kept = 0;     ///< Turned quads drawn from a kept turned picture.
    int native = 0;   ///< Opaque upright quads copied in the output's pixel format.
  };
  const Stats& stats() const { return stats_; }
  /// Uploaded textures held (not counting rendered strings).
  std::size_t textureCount() const { return textures_.size(); }
  /// Rendered strings held.
  std::size_t textCacheSize() const { return texts_.size(); }
  /// Tinted copies held.
  std::size_t tintedCopyCount() const;

 private:
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    Filter filter = Filter::Linear;
    bool opaque = false;            ///< Every pixel fully opaque.
    SDL_Texture* native = nullptr;  ///< Opaque: the picture in the output's format.
  };
  // A picture with a tint multiplied in, made once the tint has held for two frames.
  struct TintedCopy {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    uint64_t lastSeen = 0;  // frame this tint was last asked for
  };
  // A large turned picture as SDL's rotating copy left it, kept while it is
  // drawn the same way frame after frame (the monster moves every other frame).
  struct TurnedCopy {
    SDL_Texture* source = nullptr;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    float dstX = 0, dstY = 0, dstW = 0, dstH = 0;
    double angle = 0;
    bool mirrored = false;
    uint32_t tint = 0;
    SDL_Texture* picture = nullptr;  // the turned pixels, straight alpha
    int x = 0, y = 0, w = 0, h = 0;  // where they go, in pixels
    uint64_t lastSeen = 0;
    bool made = false;
  };
  struct RenderedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  friend void dropTextureEverywhere(uint64_t id);

  SDL_Texture* upload(const Texture& texture);
  SDL_Texture* tintedCopy(const Texture& texture, Color4 tint);
  void trimTintedCopies();
  void drawQuad(SDL_Texture* texture, float texW, float texH, const Rect& source, const Transform& toWorld,
                Size size, Color4 tint, BlendMode blend, bool opaque, SDL_Texture* native = nullptr);
  /// Draws a turned or mirrored quad with one rotating copy; false when it is skewed.
  bool copyTurned(SDL_Texture* texture, const Rect& source, const Transform& m, float w, float h, Color4 tint,
                  BlendMode blend, bool opaque);
  /// Draws a large turned copy from a kept picture of it when it was drawn
  /// the same way last frame; false when it is drawn as it comes.
  bool copyTurnedKept(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                      bool mirrored, Color4 tint, BlendMode blend);
  void trimTurnedCopies();
  /// Forgets what was kept of turned copies of `source` (changed or going).
  void dropTurned(SDL_Texture* source);
  void flush();
  void applyClip();
  void trimTextCache();
  void forget(uint64_t id);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_ = nullptr;  // owned when offscreen
  bool ownsRenderer_ = false;
  bool software_ = false;      // SDL's software renderer: copies beat triangles
  uint32_t outputFormat_ = 0;  // of the surface drawn into, when not ARGB8888
  Transform worldToPixels_;
  float scale_ = 1;
  struct ClipRect {
    int x, y, w, h;
  };
  std::vector<ClipRect> clips_;
  std::unordered_map<uint64_t, Uploaded> textures_;
  std::unordered_map<std::string, RenderedText> texts_;
  std::map<std::pair<uint64_t, uint32_t>, TintedCopy> tinted_;  // by texture id and packed tint
  std::vector<TurnedCopy> turned_;
  std::vector<SDL_Texture*> steadyTurned_;  // pictures seen drawn in one pose two frames running
  uint64_t frame_ = 0;
  // The pending geometry batch.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<uint8_t> converted_;  // upload scratch
  bool batchActive_ = false;
  SDL_Texture* batchTexture_ = nullptr;
  BlendMode batchBlend_ = BlendMode::Normal;
  Stats stats_;
};

}  // namespace engine::sdl

// The SDL renderer; see renderer.h.
#include "engine/sdl/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/sdl/text.h"
#include "engine/sdl/view.h"
#include "engine/text.h"

namespace engine::sdl {

// Draws a scene through an SDL_Renderer: render fits the design area to the output, sets the
// world-to-pixel mapping and walks the tree, which calls back into the drawing and clipping
// methods. Upright quads are copied at once; turned ones are copied rotated in software or
// gathered into a triangle batch. Direct drawing and clip changes flush that batch first, so the
// painting order holds. Pictures, tinted copies, turned copies and rendered strings are cached,
// and for the last three the frame counter decides what is trimmed. A destroyed engine texture is
// dropped from each live renderer through one shared hook.
void dropTextureEverywhere(uint64_t id);

namespace {
// Every live renderer, so the one engine-wide destroy hook reaches them all.
std::vector<SdlRenderer*>& liveRenderers() {
  static std::vector<SdlRenderer*> renderers;
  return renderers;
}

// Compared with the b and c terms of the pixel mapping: at this limit a side of 1000 points drifts
// by a tenth of a pixel.
constexpr float kAxisEpsilon = 1e-4f;
// Axes this far from square (cosine of their angle) count as skewed.
constexpr float kSkewTolerance = 1e-3f;
// The longest side of a triangle handed to the software rasteriser, in pixels.
constexpr float kMaxTrianglePixels = 512;

SDL_BlendMode sdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Adding 127 before dividing rounds to the nearest value: 3 and 50 give 277 / 255 = 1, where plain
// division would give 0. Multiplying by 255 leaves the other value unchanged.
uint8_t multiply(uint8_t a, uint8_t b) {
  return uint8_t((unsigned(a) * unsigned(b) + 127) / 255);
}
}  // namespace

void dropTextureEverywhere(uint64_t id) {
  for (SdlRenderer* renderer : liveRenderers()) renderer->forget(id);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "offscreen size must be positive";
    return nullptr;
  }
  // ARGB8888 is the layout SDL's blitters are fastest with.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    if (error) *error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto result = std::make_unique<SdlRenderer>(renderer);
  // The software renderer draws into this surface's memory, so the object keeps both, and the
  // destructor frees the surface after the renderer.
  result->surface_ = surface;
  result->ownsRenderer_ = true;
  return result;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, uint32_t outputFormat) : renderer_(renderer) {
  SDL_RendererInfo info{};
  // If the query fails, the renderer is treated as accelerated: no tinted or turned copies are
  // made and large quads are not split.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Only 32-bit layouts other than the pictures' own are worth a second copy.
  if (software_ && outputFormat != SDL_PIXELFORMAT_ARGB8888 && SDL_BYTESPERPIXEL(outputFormat) == 4 &&
      !SDL_ISPIXELFORMAT_INDEXED(outputFormat))
    outputFormat_ = outputFormat;
  liveRenderers().push_back(this);
  Texture::setDestroyHook(&dropTextureEverywhere);
}

SdlRenderer::~SdlRenderer() {
  auto& live = liveRenderers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // Textures belong to their SDL_Renderer, so they are destroyed while it still exists. A renderer
  // passed in from outside is left to its owner.
  for (auto& [id, entry] : textures_) {
    SDL_DestroyTexture(entry.texture);
    if (entry.native) SDL_DestroyTexture(entry.native);
  }
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, copy] : tinted_) SDL_DestroyTexture(copy.texture);
  for (TurnedCopy& copy : turned_) SDL_DestroyTexture(copy.picture);
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// Needed before a source texture is destroyed or its pixels are rewritten. Turned copies are
// matched by the texture's pointer, so a later texture at the same address could otherwise match a
// stale picture.
void SdlRenderer::dropTurned(SDL_Texture* source) {
  steadyTurned_.erase(std::remove(steadyTurned_.begin(), steadyTurned_.end(), source), steadyTurned_.end());
  for (auto it = turned_.begin(); it != turned_.end();) {
    if (it->source == source) {
      if (it->picture) SDL_DestroyTexture(it->picture);
      it = turned_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::forget(uint64_t id) {
  // Keys are ordered by texture id and then by tint, so starting at tint 0 walks through the
  // copies of this id in one run.
  for (auto copy = tinted_.lower_bound({id, 0}); copy != tinted_.end() && copy->first.first == id;) {
    // The batch holds just a pointer to its texture, so waiting triangles are drawn before that
    // texture is destroyed.
    if (batchActive_ && batchTexture_ == copy->second.texture) flush();
    dropTurned(copy->second.texture);
    SDL_DestroyTexture(copy->second.texture);
    copy = tinted_.erase(copy);
  }
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  if (batchActive_ && batchTexture_ == it->second.texture) flush();
  dropTurned(it->second.texture);
  SDL_DestroyTexture(it->second.texture);
  if (it->second.native) SDL_DestroyTexture(it->second.native);
  textures_.erase(it);
}

Size SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

void SdlRenderer::render(Scene& scene) {
  ++frame_;
  stats_ = {};
  const Director& director = Director::instance();
  const Size design = director.designSize();
  const Size out = outputSize();
  const Rect view = fitDesignArea(out, design, director.fitPolicy());
  const float sx = design.width > 0 ? view.size.width / design.width : 1;
  const float sy = design.height > 0 ? view.size.height / design.height : 1;
  // World y grows up and pixel y grows down, hence the negative scale and the offset by the view's
  // height. With a 720 by 1280 design filling 1440 by 2560 pixels this is {2, 0, 0, -2, 0, 2560},
  // so world y 1280 lands on pixel row 0.
  worldToPixels_ = {sx, 0, 0, -sy, view.origin.x, view.origin.y + design.height * sy};
  scale_ = sy;

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Nothing is drawn on the bars: what lies outside the design area stays hidden.
  const int x0 = int(std::lround(view.origin.x)), y0 = int(std::lround(view.origin.y));
  clips_.assign(1, {x0, y0, int(std::lround(view.origin.x + view.size.width)) - x0,
                    int(std::lround(view.origin.y + view.size.height)) - y0});
  applyClip();
  drawTree(scene, *this);
  flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  // SDL queues the drawing until presenting; done here, a frame's drawing is
  // over when render returns, and presenting only shows it.
  SDL_RenderFlush(renderer_);
  // The trims come after the flush, because they destroy textures without checking whether a
  // waiting batch still points at them.
  trimTextCache();
  trimTintedCopies();
  trimTurnedCopies();
}

void SdlRenderer::applyClip() {
  // Relies on clips_ not being empty: render puts in the design area's rectangle, and popClip
  // never removes the last entry.
  const ClipRect& c = clips_.back();
  const SDL_Rect rect{c.x, c.y, std::max(0, c.w), std::max(0, c.h)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::pushClip(const Rect& worldRect) {
  // Triangles already gathered belong under the old clip, so they are drawn before it changes.
  flush();
  const Vec2 a = worldToPixels_.apply({worldRect.minX(), worldRect.maxY()});
  const Vec2 b = worldToPixels_.apply({worldRect.maxX(), worldRect.minY()});
  int x0 = int(std::lround(std::min(a.x, b.x))), y0 = int(std::lround(std::min(a.y, b.y)));
  int x1 = int(std::lround(std::max(a.x, b.x))), y1 = int(std::lround(std::max(a.y, b.y)));
  if (!clips_.empty()) {
    // A nested clip can only shrink the current one. Where the two do not meet, as with 0 to 100
    // and 150 to 200, x0 is 150 and x1 is 100, and the width is held at 0.
    const ClipRect& top = clips_.back();
    x0 = std::max(x0, top.x), y0 = std::max(y0, top.y);
    x1 = std::min(x1, top.x + top.w), y1 = std::min(y1, top.y + top.h);
  }
  clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyClip();
}

void SdlRenderer::popClip() {
  flush();
  // The bottom entry stays even on an unmatched pop, so drawing remains confined to the design
  // area.
  if (clips_.size() > 1) clips_.pop_back();
  applyClip();
}

SDL_Texture* SdlRenderer::upload(const Texture& texture) {
  if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
  // This makes an empty entry for a picture not seen before; if its texture cannot be created, the
  // entry is erased again below.
  Uploaded& entry = textures_[texture.id()];
  if (entry.texture && entry.version == texture.version()) {
    // A changed filter needs no new pixels, so it is set on the existing textures without an
    // upload.
    if (entry.filter != texture.filter()) {
      entry.filter = texture.filter();
      for (SDL_Texture* each : {entry.texture, entry.native}) {
        if (each)
          SDL_SetTextureScaleMode(
              each, entry.filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      }
    }
    return entry.texture;
  }
  if (entry.native) {
    if (batchActive_ && batchTexture_ == entry.native) flush();
    SDL_DestroyTexture(entry.native);
    entry.native = nullptr;
  }
  // Quads gathered earlier must show the old pixels, so they are drawn before the texture is
  // updated or replaced.
  if (entry.texture && batchActive_ && batchTexture_ == entry.texture) flush();
  if (entry.texture) dropTurned(entry.texture);  // turned from the old pixels
  // A texture's size is fixed when it is created, so a picture of another size needs a new one;
  // with the same size the pixels are replaced in place.
  if (entry.texture && (entry.width != texture.width() || entry.height != texture.height())) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (!entry.texture) {
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      texture.width(), texture.height());
    if (!entry.texture) {
      textures_.erase(texture.id());
      return nullptr;
    }
    entry.width = texture.width();
    entry.height = texture.height();
  }
  // Converted once here, so every draw blits in the renderer's own pixel layout.
  const std::vector<uint8_t>& rgba = texture.image().rgba;
  converted_.resize(rgba.size());
  SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32, rgba.data(),
                    texture.width() * 4, SDL_PIXELFORMAT_ARGB8888, converted_.data(), texture.width() * 4);
  SDL_UpdateTexture(entry.texture, nullptr, converted_.data(), texture.width() * 4);
  entry.opaque = true;
  // One alpha value below 255 ends the scan and makes the picture count as translucent. An opaque
  // one can be copied without blending, which is also what makes the native copy usable.
  for (std::size_t i = 3; i < rgba.size() && entry.opaque; i += 4) entry.opaque = rgba[i] == 255;
  entry.version = texture.version();
  entry.filter = texture.filter();
  SDL_SetTextureScaleMode(entry.texture,
                          entry.filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  if (entry.opaque && outputFormat_ != 0) {
    // Drawn opaque and upright into a surface of another layout, every
    // pixel would be converted each frame; converted once here, it is copied.
    entry.native = SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                     texture.height());
    // If this second texture cannot be made, native stays null and drawQuad uses the ordinary one.
    if (entry.native) {
      std::vector<uint8_t> native(converted_.size());
      SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_ARGB8888, converted_.data(),
                        texture.width() * 4, outputFormat_, native.data(), texture.width() * 4);
      SDL_UpdateTexture(entry.native, nullptr, native.data(), texture.width() * 4);
      SDL_SetTextureScaleMode(entry.native,
                              entry.filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(entry.native, SDL_BLENDMODE_NONE);
    }
  }
  ++stats_.uploads;
  return entry.texture;
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& source, const Transform& toWorld, Size size,
                              Color4 tint, BlendMode blend) {
  if (tint.a == 0 || size.width == 0 || size.height == 0) return;
  SDL_Texture* sdlTexture = upload(texture);
  if (!sdlTexture) return;
  const Uploaded& uploaded = textures_[texture.id()];
  bool opaque = uploaded.opaque;
  SDL_Texture* native = uploaded.native;
  if (SDL_Texture* copy = tintedCopy(texture, tint)) {
    // The native texture holds untinted pixels, so it cannot replace a tinted copy.
    native = nullptr;
    // The tint is in the copy's pixels (its opacity in their alpha).
    sdlTexture = copy;
    opaque = opaque && tint.a == 255;
    // White at full opacity keeps drawQuad from applying the tint a second time.
    tint = {255, 255, 255, 255};
    ++stats_.tinted;
  }
  drawQuad(sdlTexture, float(texture.width()), float(texture.height()), source, toWorld, size, tint, blend,
           opaque, native);
}

// Returns a picture with the tint already multiplied in, or null when the caller should let SDL
// modulate the original. Null comes for accelerated renderers, for plain white, and until the tint
// has held for two frames in a row.
SDL_Texture* SdlRenderer::tintedCopy(const Texture& texture, Color4 tint) {
  constexpr std::size_t kMaxCopies = 512;
  if (!software_ || (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255)) return nullptr;
  const uint32_t packed = uint32_t(tint.r) << 24 | uint32_t(tint.g) << 16 | uint32_t(tint.b) << 8 | tint.a;
  // The entry is made even when no copy follows: without a texture it serves as a note that this
  // tint was asked for.
  TintedCopy& copy = tinted_[{texture.id(), packed}];
  // Must be worked out before lastSeen is overwritten. A tint first asked for in frame 10 gets
  // null, also when repeated in that frame; in frame 11, 10 + 1 matches and the copy is built.
  const bool heldSinceLastFrame = copy.lastSeen != 0 && copy.lastSeen + 1 == frame_;
  copy.lastSeen = frame_;
  if (copy.texture && copy.version == texture.version()) return copy.texture;
  // A tint seen for the first time (or a fade, new every frame) is modulated
  // as it comes; only one that has held since the last frame is worth a copy.
  if (!heldSinceLastFrame || tinted_.size() > kMaxCopies) return nullptr;
  if (!copy.texture) {
    copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     texture.width(), texture.height());
    if (!copy.texture) return nullptr;
  } else {
    // The pixels are about to be rewritten in place, so poses turned from the old ones no longer
    // fit.
    dropTurned(copy.texture);
  }
  // Multiplied as SDL's modulating blitters do (truncating), so a copy draws
  // as the modulated picture would.
  const std::vector<uint8_t>& rgba = texture.image().rgba;
  std::vector<uint32_t> pixels(rgba.size() / 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    // Each pixel is one 32-bit value with alpha on top, as ARGB8888 defines it, while the source
    // bytes run red, green, blue, alpha. A channel of 200 under a tint of 128 becomes 25600 / 255
    // = 100.
    pixels[i] = uint32_t(p[3] * tint.a / 255) << 24 | uint32_t(p[0] * tint.r / 255) << 16 |
                uint32_t(p[1] * tint.g / 255) << 8 | uint32_t(p[2] * tint.b / 255);
  }
  SDL_UpdateTexture(copy.texture, nullptr, pixels.data(), texture.width() * 4);
  SDL_SetTextureScaleMode(copy.texture,
                          texture.filter() == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  copy.version = texture.version();
  return copy.texture;
}

void SdlRenderer::trimTintedCopies() {
  // Tints not asked for lately go: a fade leaves one entry per frame behind.
  constexpr uint64_t kIdleFrames = 120;
  for (auto it = tinted_.begin(); it != tinted_.end();) {
    const uint64_t idle = frame_ - it->second.lastSeen;
    // A note without a texture lasts until the end of the next frame, just long enough for
    // tintedCopy to see that the tint held. A finished copy stays for 120 idle frames, so a
    // picture that blinks does not rebuild it each time.
    if ((!it->second.texture && idle >= 1) || idle > kIdleFrames) {
      if (it->second.texture) {
        dropTurned(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
      }
      it = tinted_.erase(it);
    } else {
      ++it;
    }
  }
}

std::size_t SdlRenderer::tintedCopyCount() const {
  std::size_t n = 0;
  // Entries without a texture are just notes of tints seen, so they are not counted.
  for (const auto& [key, copy] : tinted_) n += copy.texture ? 1 : 0;
  return n;
}

void SdlRenderer::drawQuad(SDL_Texture* texture, float texW, float texH, const Rect& source,
                           const Transform& toWorld, Size size, Color4 tint, BlendMode blend, bool opaque,
                           SDL_Texture* native) {
  ++stats_.quads;
  const Transform m = worldToPixels_ * toWorld;
  const float w = size.width, h = size.height;
  // Near-zero b and c also fit a half turn or a mirror image, which a plain copy cannot draw, so
  // the signs of a and d are tested as well.
  const bool axisAligned = std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon;
  // Upright and unmirrored: node y grows up, pixel y down, so d is negative.
  if (axisAligned && m.a > 0 && m.d < 0) {
    // Earlier quads may still wait in the batch; they have to be painted before this direct copy
    // goes on top.
    flush();
    const SDL_Rect src{int(source.origin.x), int(source.origin.y), int(source.size.width),
                       int(source.size.height)};
    // The quad's top edge is at node y = h. With d = -2, h = 50 and ty = 300 the top is at pixel
    // 200 and the height is 100.
    const SDL_FRect dst{m.tx, m.d * h + m.ty, m.a * w, -m.d * h};
    if (native && opaque && blend == BlendMode::Normal && tint.r == 255 && tint.g == 255 && tint.b == 255 &&
        tint.a == 255) {
      SDL_RenderCopyF(renderer_, native, &src, &dst);
      ++stats_.copies;
      ++stats_.native;
      return;
    }
    // An opaque picture drawn opaque needs no blending: a straight copy.
    SDL_SetTextureBlendMode(texture, opaque && tint.a == 255 && blend == BlendMode::Normal
                                         ? SDL_BLENDMODE_NONE
                                         : sdlBlend(blend));
    // Modulation stays on an SDL texture between draws, so it is set again here even for white.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    ++stats_.copies;
    return;
  }
  // Skewed or collapsed quads come back as false with nothing drawn, and then go on as triangles.
  if (software_ && copyTurned(texture, source, m, w, h, tint, blend, opaque)) return;
  // Tint is not part of the test because it travels in the vertex colours, so differently tinted
  // quads of one texture share a batch.
  if (!batchActive_ || batchTexture_ != texture || batchBlend_ != blend) {
    flush();
    batchActive_ = true;
    batchTexture_ = texture;
    batchBlend_ = blend;
  }
  const float u0 = source.origin.x / texW, u1 = (source.origin.x + source.size.width) / texW;
  const float v0 = source.origin.y / texH, v1 = (source.origin.y + source.size.height) / texH;
  const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
  // SDL 2.26's software triangle rasteriser crashes on triangles much over a
  // thousand pixels across, so there a large quad goes as a grid of pieces.
  int columns = 1, rows = 1;
  if (software_) {
    // The length of the mapped x axis times w is the side on screen: 1200 pixels give ceil(1200 /
    // 512) = 3 columns of 400 each.
    columns = std::max(1, int(std::ceil(std::hypot(m.a, m.b) * w / kMaxTrianglePixels)));
    rows = std::max(1, int(std::ceil(std::hypot(m.c, m.d) * h / kMaxTrianglePixels)));
  }
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float fx0 = float(column) / float(columns), fx1 = float(column + 1) / float(columns);
      const float fy0 = float(row) / float(rows), fy1 = float(row + 1) / float(rows);
      // Row 0 is the top of the picture, where node y is h and the texture's v is smallest, so y
      // falls while v rises.
      const float x0 = w * fx0, x1 = w * fx1, yTop = h * (1 - fy0), yBottom = h * (1 - fy1);
      const float pu0 = u0 + (u1 - u0) * fx0, pu1 = u0 + (u1 - u0) * fx1;
      const float pv0 = v0 + (v1 - v0) * fy0, pv1 = v0 + (v1 - v0) * fy1;
      const int base = int(vertices_.size());
      auto corner = [&](float x, float y, float u, float v) {
        vertices_.push_back({{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}, color, {u, v}});
      };
      corner(x0, yTop, pu0, pv0);  // top left of the piece
      corner(x1, yTop, pu1, pv0);
      corner(x1, yBottom, pu1, pv1);
      corner(x0, yBottom, pu0, pv1);
      // Two triangles share the diagonal from corner 0 to corner 2; base moves the indices past
      // the vertices gathered before.
      for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
  }
}

bool SdlRenderer::copyTurned(SDL_Texture* texture, const Rect& source, const Transform& m, float w, float h,
                             Color4 tint, BlendMode blend, bool opaque) {
  // The picture's x axis on screen, and its y axis (node y grows up).
  const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  // The dot product of the axes over the product of their lengths is the cosine of the angle
  // between them. SDL's rotated copy can only draw a rectangle, so clearly skewed axes are
  // refused, and so is an axis of no length.
  if (sx <= 0 || sy <= 0 || std::fabs(m.a * m.c + m.b * m.d) > kSkewTolerance * sx * sy) return false;
  constexpr double kDegreesPerRadian = 57.29577951308232;
  // With pixel y pointing down this angle grows clockwise, as SDL expects: an x axis pointing
  // straight down (a = 0, b = 1) gives 90.
  const double angle = std::atan2(double(m.b), double(m.a)) * kDegreesPerRadian;
  // Seen down the screen the picture's rows run along -y; the other way round it is mirrored.
  const bool mirrored = m.b * m.c - m.a * m.d < 0;
  // SDL turns about the middle of the destination when no centre is given, so the unturned
  // rectangle is laid around the quad's mapped centre.
  const float cx = m.a * w / 2 + m.c * h / 2 + m.tx, cy = m.b * w / 2 + m.d * h / 2 + m.ty;
  const SDL_FRect dst{cx - sx * w / 2, cy - sy * h / 2, sx * w, sy * h};
  const SDL_Rect src{int(source.origin.x), int(source.origin.y), int(source.size.width),
                     int(source.size.height)};
  flush();
  SDL_SetTextureBlendMode(
      texture, opaque && tint.a == 255 && blend == BlendMode::Normal ? SDL_BLENDMODE_NONE : sdlBlend(blend));
  // copyTurnedKept relies on this modulation too: it bakes the tint into its picture while drawing
  // from this texture.
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  if (blend == BlendMode::Normal && !(opaque && tint.a == 255) &&
      copyTurnedKept(texture, src, dst, angle, mirrored, tint, blend)) {
    ++stats_.copies;
    return true;
  }
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr,
                    mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  ++stats_.copies;
  return true;
}

// Draws a blended, turned picture from a copy already rotated, making that copy once its pose has
// repeated. False means nothing was drawn and the caller must turn the picture itself.
bool SdlRenderer::copyTurnedKept(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                                 double angle, bool mirrored, Color4 tint, BlendMode blend) {
  // Below this many pixels on screen turning afresh costs less than keeping.
  constexpr float kKeptPixels = 40000;
  constexpr std::size_t kMaxKept = 8;
  if (dst.w * dst.h < kKeptPixels) return false;
  const uint32_t packed = uint32_t(tint.r) << 24 | uint32_t(tint.g) << 16 | uint32_t(tint.b) << 8 | tint.a;
  // The floats are compared exactly on purpose: even a small move changes the turned pixels, so it
  // counts as a new pose.
  auto same = [&](const TurnedCopy& c) {
    return c.source == texture && c.srcX == src.x && c.srcY == src.y && c.srcW == src.w && c.srcH == src.h &&
           c.dstX == dst.x && c.dstY == dst.y && c.dstW == dst.w && c.dstH == dst.h && c.angle == angle &&
           c.mirrored == mirrored && c.tint == packed;
  };
  auto it = std::find_if(turned_.begin(), turned_.end(), same);
  const bool steady = std::find(steadyTurned_.begin(), steadyTurned_.end(), texture) != steadyTurned_.end();
  if (it == turned_.end()) {
    // Seen for the first time: kept at once when this picture held its pose
    // before, otherwise only noted, as most turned pictures move on.
    if (turned_.size() >= kMaxKept) return false;
    TurnedCopy copy;
    copy.source = texture;
    copy.srcX = src.x, copy.srcY = src.y, copy.srcW = src.w, copy.srcH = src.h;
    copy.dstX = dst.x, copy.dstY = dst.y, copy.dstW = dst.w, copy.dstH = dst.h;
    copy.angle = angle;
    copy.mirrored = mirrored;
    copy.tint = packed;
    copy.lastSeen = frame_;
    turned_.push_back(copy);
    // The pose is now noted without a picture. If it comes again in the next frame it is found
    // above and made then; trimTurnedCopies removes it otherwise.
    if (!steady) return false;
    it = turned_.end() - 1;
  } else if (it->lastSeen != frame_ && !steady) {
    // The pose noted in an earlier frame is back, so this texture counts as steady and its next
    // new pose is made at once.
    steadyTurned_.push_back(texture);
  }
  it->lastSeen = frame_;
  if (!it->made) {
    // The turned picture lands within the rectangle around its corners;
    // drawn there with the same fractions of a pixel, it turns out the same.
    const double radians = angle / 57.29577951308232;
    const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    // Half the box around the turned rectangle, plus a margin of 3 pixels: 300 by 100 at 90
    // degrees gives halfW 53 and halfH 153.
    const double halfW = (double(dst.w) * c + double(dst.h) * s) / 2 + 3;
    const double halfH = (double(dst.w) * s + double(dst.h) * c) / 2 + 3;
    const double cx = double(dst.x) + double(dst.w) / 2, cy = double(dst.y) + double(dst.h) / 2;
    const int x0 = int(std::floor(cx - halfW)), y0 = int(std::floor(cy - halfH));
    const int x1 = int(std::ceil(cx + halfW)), y1 = int(std::ceil(cy + halfH));
    SDL_Texture* picture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, x1 - x0, y1 - y0);
    if (!picture) return false;
    // The current target is remembered, as an offscreen picture is drawn in the middle of the
    // frame and the drawing must return to it.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, picture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Cleared to full transparency, so the corners of the box around the turned picture stay
    // invisible.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // SDL's software renderer places the copy at the whole pixel its
    // corner truncates to (towards zero); moved by whole pixels from there
    // it lands the same.
    const SDL_FRect local{float(int(dst.x) - x0), float(int(dst.y) - y0), dst.w, dst.h};
    // The pixels are stored with their alpha untouched; blending here as well would apply the
    // opacity twice, since the finished picture is blended when drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(renderer_, texture, &src, &local, angle, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetRenderTarget(renderer_, target);
    // The clip was switched off for the offscreen picture and has to be put back before anything
    // is drawn on the frame.
    applyClip();
    it->picture = picture;
    it->x = x0, it->y = y0, it->w = x1 - x0, it->h = y1 - y0;
    it->made = true;
  }
  SDL_SetTextureBlendMode(it->picture, sdlBlend(blend));
  // The tint is already in the picture's pixels, so it is drawn with neutral modulation.
  SDL_SetTextureColorMod(it->picture, 255, 255, 255);
  SDL_SetTextureAlphaMod(it->picture, 255);
  const SDL_Rect where{it->x, it->y, it->w, it->h};
  SDL_RenderCopy(renderer_, it->picture, nullptr, &where);
  ++stats_.kept;
  return true;
}

void SdlRenderer::trimTurnedCopies() {
  // A pose not drawn this frame is not kept; whether a picture holds its
  // poses is remembered for a few pictures only.
  constexpr std::size_t kSteadyPictures = 16;
  // New textures are added at the back, so the oldest go first; one dropped here just has to hold
  // a pose again.
  if (steadyTurned_.size() > kSteadyPictures)
    steadyTurned_.erase(steadyTurned_.begin(), steadyTurned_.end() - kSteadyPictures);
  for (auto it = turned_.begin(); it != turned_.end();) {
    if (it->lastSeen != frame_) {
      if (it->picture) SDL_DestroyTexture(it->picture);
      it = turned_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::fillRect(const Transform& toWorld, Size size, Color4 color) {
  if (color.a == 0 || size.width == 0 || size.height == 0) return;
  ++stats_.quads;
  const Transform m = worldToPixels_ * toWorld;
  const float w = size.width, h = size.height;
  if (std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon) {
    flush();
    const float xa = m.tx, xb = m.a * w + m.tx, ya = m.ty, yb = m.d * h + m.ty;
    // A plain colour looks the same turned by half or mirrored, so just b and c are tested above,
    // and the smaller edge with the absolute size covers either sign.
    const SDL_FRect rect{std::min(xa, xb), std::min(ya, yb), std::fabs(xb - xa), std::fabs(yb - ya)};
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &rect);
    ++stats_.copies;
    return;
  }
  // A null texture marks a batch of plain colour; batchActive_ tells it apart from having no batch
  // at all.
  if (!batchActive_ || batchTexture_ != nullptr || batchBlend_ != BlendMode::Normal) {
    flush();
    batchActive_ = true;
    batchTexture_ = nullptr;
    batchBlend_ = BlendMode::Normal;
  }
  const SDL_Color c{color.r, color.g, color.b, color.a};
  const int base = int(vertices_.size());
  // The corners run from the top left clockwise as in drawQuad, so the same index pattern fits.
  for (Vec2 p : {Vec2{0, h}, Vec2{w, h}, Vec2{w, 0}, Vec2{0, 0}}) {
    vertices_.push_back({{m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}, c, {0, 0}});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Draws the gathered triangles and empties the lists for the next batch. Without an open batch it
// does nothing, so callers need not check first.
void SdlRenderer::flush() {
  if (!batchActive_) return;
  batchActive_ = false;
  if (vertices_.empty()) return;
  if (batchTexture_) {
    // Vertex colours carry tint and opacity; the texture's own modulation must not add to them.
    SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_, 255);
    SDL_SetTextureBlendMode(batchTexture_, sdlBlend(batchBlend_));
  } else {
    // Without a texture, SDL takes the blend mode for geometry from the renderer's draw state,
    // which an opaque fillRect may have left at no blending.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                     int(indices_.size()));
  ++stats_.batches;
  vertices_.clear();
  indices_.clear();
}

void SdlRenderer::drawText(const Text& text, const Transform& toWorld) {
  const std::string& font = text.fontFile().empty() ? std::string(kDefaultFont) : text.fontFile();
  // Glyphs are rendered at the size they have on the output, so they stay sharp: 24 points at a
  // scale of 1.5 make 36 pixels. The size never falls below 1.
  const int pixels = std::max(1, int(std::lround(text.fontSize() * scale_)));
  // The key names what shapes the glyph picture: font, pixel size, alignment and string. The
  // string comes last, so whatever it contains cannot be mistaken for another part. Colour is left
  // out because it is applied when drawing.
  std::string key = font;
  key += '\x1f';
  key += std::to_string(pixels);
  key += '\x1f';
  key += char('0' + int(text.alignment()));
  key += '\x1f';
  key += text.string();
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* ttf = openFont(font, pixels);
    if (!ttf) return;
    TTF_SetFontWrappedAlign(ttf, text.alignment() == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                 : text.alignment() == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_CENTER);
    // White glyphs take on any tint by multiplication, so one picture serves all colours. A wrap
    // width of 0 breaks lines at newlines only.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(ttf, text.string().c_str(), {255, 255, 255, 255}, 0);
    if (!surface) return;
    RenderedText rendered;
    rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    rendered.width = surface->w;
    rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (!rendered.texture) return;
    SDL_SetTextureScaleMode(rendered.texture, SDL_ScaleModeLinear);
    it = texts_.emplace(std::move(key), rendered).first;
  }
  // Stamped before the opacity test below, so a string faded out for a while keeps its picture.
  it->second.lastUsed = frame_;
  const Color3 node = text.displayedColor();
  const Color4 glyphs = text.textColor();
  // The text's own colour is multiplied by the node's displayed colour, and its alpha by the
  // displayed opacity.
  const Color4 tint{multiply(glyphs.r, node.r), multiply(glyphs.g, node.g), multiply(glyphs.b, node.b),
                    multiply(glyphs.a, text.displayedOpacity())};
  if (tint.a == 0) return;
  const RenderedText& r = it->second;
  // The quad takes the node's size in points, while the texture's size in pixels just names the
  // source area. Glyph edges are translucent, so it is never passed as opaque.
  drawQuad(r.texture, float(r.width), float(r.height), {0, 0, float(r.width), float(r.height)}, toWorld,
           text.contentSize(), tint, BlendMode::Normal, false);
}

void SdlRenderer::trimTextCache() {
  // Strings not shown for a few seconds go, so changing counters do not pile up.
  constexpr std::size_t kKeep = 256;
  constexpr uint64_t kIdleFrames = 180;
  // Up to 256 strings are kept however old they are; beyond that, each one idle too long goes.
  if (texts_.size() <= kKeep) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A string last used in frame 100 goes in frame 281, the first for which 100 + 180 is smaller.
    if (it->second.lastUsed + kIdleFrames < frame_) {
      dropTurned(it->second.texture);
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

Image SdlRenderer::readPixels() const {
  Image image;
  const Size out = outputSize();
  image.width = int(out.width);
  image.height = int(out.height);
  image.rgba.assign(std::size_t(image.width) * image.height * 4, 0);
  // An output without area gives an image without pixels, and there is nothing to read.
  if (image.rgba.empty()) return image;
  // RGBA32 means the bytes run red, green, blue, alpha on any machine, and rows follow each other
  // without padding, width * 4 bytes apart.
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
  return image;
}

}  // namespace engine::sdl

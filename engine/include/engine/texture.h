// Images (pixels in memory) and textures (images the renderer can draw), with a cache.
//
// Pixels are RGBA, 8 bits each, straight (not premultiplied) alpha, rows from
// the top. A texture keeps its pixels so the game can read and recolour them
// (the monster's red copy); a renderer uploads them on first draw and again
// whenever `version()` changes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  ///< width * height * 4 bytes, top row first.

  Color4 pixel(int x, int y) const;
  void setPixel(int x, int y, Color4 c);

  /// Decodes PNG bytes; on failure returns nullopt and sets `error`.
  static std::optional<Image> decodePng(std::string_view bytes, std::string* error = nullptr);
  /// Encodes as PNG; an empty result means failure.
  std::string encodePng() const;
  /// The size from the PNG's header, after checking that its chunks are whole
  /// and end properly, without decoding any pixels (rgba stays empty). On
  /// failure returns nullopt and sets `error` as `decodePng` would.
  static std::optional<Image> probePng(std::string_view bytes, std::string* error = nullptr);
};

enum class Filter { Linear, Nearest };

class Texture : public RefCounted {
 public:
  static Texture* create(Image image, std::string name = {});
  Texture(Image image, std::string name);
  /// A texture of PNG bytes whose size `probePng` has read; the pixels are
  /// decoded on the first call of `image()`.
  static Ref<Texture> fromPng(std::string png, const Image& probed, std::string name);
  ~Texture() override;

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Size size() const { return {float(image_.width), float(image_.height)}; }
  /// The pixels, decoded now if they have not been yet.
  const Image& image() const {
    if (!png_.empty()) decodeNow();
    return image_;
  }
  /// Whether the pixels are in memory (false until a PNG texture is first used).
  bool decoded() const { return png_.empty(); }
  /// Replaces the pixels (same or new size) and bumps the version.
  void setImage(Image image);
  /// Bumped on every change of pixels, so renderers know to upload again.
  uint64_t version() const { return version_; }
  /// A process-unique number for renderers' caches.
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setFilter(Filter filter) { filter_ = filter; }
  Filter filter() const { return filter_; }

  /// Called when any texture is destroyed, so renderers can drop their copy.
  static void setDestroyHook(void (*hook)(uint64_t id));
  /// Where a PNG body that fails to decode at first use is reported
  /// ("<name>: corrupt PNG: <fault>"); stderr by default, nullptr restores it.
  static void setDecodeProblemHook(void (*hook)(const std::string& message));

 private:
  void decodeNow() const;

  // Decoding at first use fills in `image_` from `png_` behind a const
  // accessor: what the texture shows does not change, only when it is made.
  mutable Image image_;
  mutable std::string png_;  // the PNG bytes still to decode; empty once decoded
  std::string name_;
  uint64_t version_ = 1;
  uint64_t id_;
  Filter filter_ = Filter::Linear;
};

/// Textures by asset path, loaded once under each asset root: a texture read
/// from the files is forgotten when `Files::setAssetRoot` names another folder
/// (whoever holds it keeps it), one made in code and `put` under a name stays.
class TextureCache {
 public:
  static TextureCache& shared();
  /// The texture of a PNG asset, loaded on first use. A missing or broken image
  /// returns null and, when `error` is given, a message naming the path.
  Texture* get(std::string_view path, std::string* error = nullptr);
  /// Adds a texture made in code under a name of its own.
  void put(std::string_view name, Texture* texture);
  /// Whether `path` is cached (read under the current asset root, or put).
  bool contains(std::string_view path) const;
  /// Drops every texture nobody else holds.
  void purgeUnused();
  void clear();
  /// The textures kept, counting any read under an earlier asset root not yet dropped.
  std::size_t size() const { return textures_.size(); }
  /// The last load error, for callers that only get null back.
  const std::string& lastError() const { return lastError_; }

 private:
  struct Entry {
    Ref<Texture> texture;
    uint64_t rootGeneration = 0;  // the asset root it was read under; 0 for one put
  };
  bool stale(const Entry& entry) const;

  std::map<std::string, Entry, std::less<>> textures_;
  std::string lastError_;
};

}  // namespace engine

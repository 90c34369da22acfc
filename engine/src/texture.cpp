// PNG images, textures and the texture cache; see texture.h.
#include "engine/texture.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "engine/files.h"

namespace engine {
namespace {
// Turns PNG bytes into RGBA pixels and back through libpng, and caches textures by path. On a
// cache miss the file is read, its chunks are checked by probePng, and the texture is stored with
// its size known but its pixels still compressed. decodeNow later replaces those bytes with
// pixels, or with transparent ones if decoding fails. Each cache entry remembers the asset root
// generation it was read under, so changing the root makes it stale.
uint64_t gNextTextureId = 1;
void (*gDestroyHook)(uint64_t) = nullptr;
void (*gDecodeProblemHook)(const std::string&) = nullptr;
constexpr int kLargestSide = 16384;  // pixels; larger is taken for a broken file

uint32_t bigEndian32(const char* p) {
  // Read as unsigned, since a signed char of 0x80 or more would sign-extend and spoil the higher
  // bytes. Bytes 00 00 01 00 give 256.
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

// A read position over borrowed bytes; the viewed data must outlive the decode.
struct PngReader {
  std::string_view bytes;
  std::size_t offset = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below never runs past the end of the input.
  if (reader->offset + length > reader->bytes.size()) png_error(png, "truncated PNG data");
  std::memcpy(out, reader->bytes.data() + reader->offset, length);
  reader->offset += length;
}

void writeToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// Appending to a string leaves nothing to flush, but a null flush function would make libpng fall
// back to one that expects a FILE.
void flushNothing(png_structp) {}

void throwOnError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  // The message is saved before the jump, which lands in the setjmp branch of decodePng or
  // encodePng. A libpng error handler must not return.
  if (error) *error = message;
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}
// Bit depths each colour type allows (grey, -, RGB, palette, grey+alpha, -, RGBA).
bool validPixelFormat(uint8_t bitDepth, uint8_t colourType) {
  const bool low = bitDepth == 1 || bitDepth == 2 || bitDepth == 4;
  switch (colourType) {
    case 0:
      return low || bitDepth == 8 || bitDepth == 16;
    case 3:
      return low || bitDepth == 8;
    case 2:
    case 4:
    case 6:
      return bitDepth == 8 || bitDepth == 16;
  }
  return false;
}
}  // namespace

Color4 Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Widened before multiplying so large images do not overflow int. With width 10, pixel (3, 2)
  // starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4 c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

std::optional<Image> Image::decodePng(std::string_view bytes, std::string* error) {
  std::string message = "not a PNG image";
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    if (error) *error = message;
    return std::nullopt;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, throwOnError, ignoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (error) *error = "out of memory";
    return std::nullopt;
  }
  // The image and the row list are declared ahead of setjmp, so an error jump does not skip their
  // construction and the early return still destroys them.
  Image image;
  std::vector<png_bytep> rows;
  PngReader reader{bytes, 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (error) *error = "corrupt PNG: " + message;
    return std::nullopt;
  }
  png_set_read_fn(png, &reader, readFromMemory);
  png_read_info(png, info);
  // These conversions bring every accepted format to 8-bit RGBA: palettes and low depths are
  // expanded, 16-bit samples cut to 8, grey spread to RGB, and opaque alpha added where there is
  // none. The buffer size below relies on four bytes per pixel.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image.width = int(png_get_image_width(png, info));
  image.height = int(png_get_image_height(png, info));
  if (image.width <= 0 || image.height <= 0 || image.width > kLargestSide || image.height > kLargestSide) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (error) *error = "PNG size out of range";
    return std::nullopt;
  }
  // At the largest allowed size this is 16384 * 16384 * 4 bytes, or 1 GiB.
  image.rgba.resize(std::size_t(image.width) * image.height * 4);
  rows.resize(image.height);
  // The row pointers lead into rgba, so it must not be resized until reading has finished.
  for (int y = 0; y < image.height; ++y) rows[y] = &image.rgba[std::size_t(y) * image.width * 4];
  png_read_image(png, rows.data());
  // Reads on through the end chunk, so damage after the pixels fails the decode too.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

// Walks the chunks without inflating anything. The returned image has a width and height but no
// pixels, and the compressed data may still turn out to be bad when decodeNow reads it.
std::optional<Image> Image::probePng(std::string_view bytes, std::string* error) {
  auto fail = [error](const char* why) -> std::optional<Image> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
    return fail("not a PNG image");
  // Every chunk: length, type, data, CRC over type and data. The header comes
  // first; image data and the end chunk must follow before the bytes run out.
  Image size;
  bool sawData = false;
  for (std::size_t at = 8;;) {
    // The offset never passes the end, so this subtraction cannot wrap. Twelve bytes is the
    // smallest chunk: length, type and CRC with no data.
    if (bytes.size() - at < 12) return fail("corrupt PNG: truncated PNG data");
    const uint32_t length = bigEndian32(bytes.data() + at);
    // Compared by subtraction so a huge length cannot overflow a sum. With 40 bytes left, a length
    // of up to 28 passes.
    if (length > 0x7fffffffu || bytes.size() - at - 12 < length)
      return fail("corrupt PNG: truncated PNG data");
    const char* type = bytes.data() + at + 4;
    const char* data = type + 4;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), uInt(length + 4));
    if (crc != bigEndian32(data + length)) return fail("corrupt PNG: CRC error");
    const bool first = at == 8;
    at += 12 + std::size_t(length);
    // Works both ways: the first chunk must be the header, and a second header later on is refused
    // as well.
    if (first != (std::memcmp(type, "IHDR", 4) == 0) || (first && length != 13))
      return fail("corrupt PNG: the header chunk is missing");
    if (first) {
      const uint32_t width = bigEndian32(data), height = bigEndian32(data + 4);
      if (width == 0 || height == 0 || width > uint32_t(kLargestSide) || height > uint32_t(kLargestSide))
        return fail("PNG size out of range");
      if (!validPixelFormat(uint8_t(data[8]), uint8_t(data[9])) || data[10] != 0 || data[11] != 0 ||
          uint8_t(data[12]) > 1)
        return fail("corrupt PNG: unknown pixel format");
      size.width = int(width);
      size.height = int(height);
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      sawData = true;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      if (!sawData) return fail("corrupt PNG: no image data");
      // Anything after the end chunk is ignored.
      return size;
    }
  }
}

std::string Image::encodePng() const {
  std::string out;
  std::string message;
  // Failure is reported as an empty string, here and below; the pixel count must match the size
  // because the rows are addressed from it.
  if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4) return {};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, throwOnError, ignoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  std::vector<png_bytep> rows(height);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, writeToString, flushNothing);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(&rgba[std::size_t(y) * width * 4]);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Texture* Texture::create(Image image, std::string name) {
  return autoreleased<Texture>(std::move(image), std::move(name));
}

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), id_(gNextTextureId++) {}

// The size must come from probing these same bytes, because decodeNow rejects pixels of any other
// size.
Ref<Texture> Texture::fromPng(std::string png, const Image& probed, std::string name) {
  auto texture = make<Texture>(Image{probed.width, probed.height, {}}, std::move(name));
  texture->png_ = std::move(png);
  return texture;
}

Texture::~Texture() {
  if (gDestroyHook) gDestroyHook(id_);
}

// Call this only while png_ holds undecoded bytes: an empty string fails to decode, and the
// existing pixels would be replaced by transparent ones.
void Texture::decodeNow() const {
  std::string why;
  auto decoded = Image::decodePng(png_, &why);
  // The layout already uses the probed size, so it is kept even when the decoder disagrees.
  if (decoded && (decoded->width != image_.width || decoded->height != image_.height)) {
    decoded.reset();
    why = "corrupt PNG: the pixels do not match the header's size";
  }
  if (decoded) {
    image_.rgba = std::move(decoded->rgba);
  } else {
    // Drawn as nothing at the size the layout was given.
    image_.rgba.assign(std::size_t(image_.width) * image_.height * 4, 0);
    const std::string message = name_ + ": " + why;
    if (gDecodeProblemHook) {
      gDecodeProblemHook(message);
    } else {
      std::fprintf(stderr, "%s\n", message.c_str());
    }
  }
  // Swapping with a temporary releases the memory, which clear() need not do.
  std::string().swap(png_);  // decoded (or given up on) once
}

void Texture::setImage(Image image) {
  image_ = std::move(image);
  // Drops bytes not yet decoded, as they belong to the replaced image. The id stays the same; only
  // the version tells that the pixels changed.
  std::string().swap(png_);
  ++version_;
}

void Texture::setDestroyHook(void (*hook)(uint64_t id)) {
  gDestroyHook = hook;
}

void Texture::setDecodeProblemHook(void (*hook)(const std::string& message)) {
  gDecodeProblemHook = hook;
}

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

bool TextureCache::stale(const Entry& entry) const {
  // Generation 0 marks entries added by put, which did not come from the asset root and so never
  // go stale.
  return entry.rootGeneration != 0 && entry.rootGeneration != Files::assetRootGeneration();
}

// Failures are not cached, so the next call reads the file again. The cache keeps its own
// reference to the returned texture; a caller that needs it beyond a purge must hold one too.
Texture* TextureCache::get(std::string_view path, std::string* error) {
  if (auto it = textures_.find(path); it != textures_.end()) {
    if (!stale(it->second)) return it->second.texture.get();
    textures_.erase(it);  // read under another asset root
  }
  std::string why;
  auto bytes = Files::read(path, &why);
  if (!bytes) {
    lastError_ = why;
    if (error) *error = why;
    return nullptr;
  }
  const auto probed = Image::probePng(*bytes, &why);
  if (!probed) {
    lastError_ = std::string(path) + ": " + why;
    if (error) *error = lastError_;
    return nullptr;
  }
  auto texture = Texture::fromPng(std::move(*bytes), *probed, std::string(path));
  // emplace leaves an existing entry untouched, which is why a stale one is erased above first.
  textures_.emplace(std::string(path), Entry{texture, Files::assetRootGeneration()});
  return texture.get();
}

void TextureCache::put(std::string_view name, Texture* texture) {
  // Replaces an entry of the same name; a null texture is ignored and does not remove one.
  if (texture) textures_[std::string(name)] = Entry{Ref<Texture>(texture), 0};
}

bool TextureCache::contains(std::string_view path) const {
  const auto it = textures_.find(path);
  return it != textures_.end() && !stale(it->second);
}

void TextureCache::purgeUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 means only the cache holds the texture. Stale entries go even while in use, and
    // other holders keep their texture alive through their own references.
    const bool unused = it->second.texture->referenceCount() == 1 || stale(it->second);
    it = unused ? textures_.erase(it) : std::next(it);
  }
}

void TextureCache::clear() {
  textures_.clear();
}

}  // namespace engine

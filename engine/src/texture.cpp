// PNG images, textures and the texture cache; see texture.h.
#include "engine/texture.h"

#include <png.h>

#include <cstring>

#include "engine/files.h"

namespace engine {
namespace {
uint64_t gNextTextureId = 1;
void (*gDestroyHook)(uint64_t) = nullptr;

struct PngReader {
  std::string_view bytes;
  std::size_t offset = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  if (reader->offset + length > reader->bytes.size()) png_error(png, "truncated PNG data");
  std::memcpy(out, reader->bytes.data() + reader->offset, length);
  reader->offset += length;
}

void writeToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

void throwOnError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}
}  // namespace

Color4 Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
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
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image.width = int(png_get_image_width(png, info));
  image.height = int(png_get_image_height(png, info));
  if (image.width <= 0 || image.height <= 0 || image.width > 16384 || image.height > 16384) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (error) *error = "PNG size out of range";
    return std::nullopt;
  }
  image.rgba.resize(std::size_t(image.width) * image.height * 4);
  rows.resize(image.height);
  for (int y = 0; y < image.height; ++y) rows[y] = &image.rgba[std::size_t(y) * image.width * 4];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

std::string Image::encodePng() const {
  std::string out;
  std::string message;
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

Texture::~Texture() {
  if (gDestroyHook) gDestroyHook(id_);
}

void Texture::setImage(Image image) {
  image_ = std::move(image);
  ++version_;
}

void Texture::setDestroyHook(void (*hook)(uint64_t id)) {
  gDestroyHook = hook;
}

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

Texture* TextureCache::get(std::string_view path, std::string* error) {
  if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
  std::string why;
  auto bytes = Files::read(path, &why);
  if (!bytes) {
    lastError_ = why;
    if (error) *error = why;
    return nullptr;
  }
  auto image = Image::decodePng(*bytes, &why);
  if (!image) {
    lastError_ = std::string(path) + ": " + why;
    if (error) *error = lastError_;
    return nullptr;
  }
  auto texture = make<Texture>(std::move(*image), std::string(path));
  textures_.emplace(std::string(path), texture);
  return texture.get();
}

void TextureCache::put(std::string_view name, Texture* texture) {
  if (texture) textures_[std::string(name)] = Ref<Texture>(texture);
}

bool TextureCache::contains(std::string_view path) const {
  return textures_.find(path) != textures_.end();
}

void TextureCache::purgeUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    it = it->second->referenceCount() == 1 ? textures_.erase(it) : std::next(it);
  }
}

void TextureCache::clear() {
  textures_.clear();
}

}  // namespace engine

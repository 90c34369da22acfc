// Fuzzes the picture checks with whole PNG files: the header-and-chunks probe
// the texture loader runs when a picture is loaded, the decode of its pixels
// at first draw, and the full decode of the asset check.
//
// Every input must either be refused with one line, or give a picture of 1 to
// the largest side on each side with all its pixels; what the loader accepts
// shows at its probed size even when its pixels do not decode (transparent,
// with one message naming the file). Each input is tried as it is and with
// its chunk CRCs made right, so mutations also reach past the CRC checks.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/texture.h"

namespace {

constexpr const char* kName = "fuzz.png";
int gDecodeProblems = 0;

void Fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "picture_fuzz: %s for an input of %zu bytes\n", what, input.size());
  std::abort();
}

bool OneLine(const std::string& message) {
  return !message.empty() && message.find('\n') == std::string::npos;
}

bool InRange(int width, int height) {
  return width >= 1 && height >= 1 && width <= engine::Image::kLargestSide &&
         height <= engine::Image::kLargestSide;
}

bool Whole(const engine::Image& image) {
  return InRange(image.width, image.height) &&
         image.rgba.size() == std::size_t(image.width) * std::size_t(image.height) * 4;
}

void CountDecodeProblem(const std::string& message) {
  if (message.rfind(std::string(kName) + ": ", 0) != 0 || !OneLine(message)) {
    std::fprintf(stderr, "picture_fuzz: a decode problem not on one line naming the file: %s\n",
                 message.c_str());
    std::abort();
  }
  ++gDecodeProblems;
}

// The CRC of every whole chunk made right.
std::string WithChunkCrcsFixed(std::string png) {
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto* b = reinterpret_cast<const unsigned char*>(png.data() + at);
    const std::size_t length =
        std::size_t(b[0]) << 24 | std::size_t(b[1]) << 16 | std::size_t(b[2]) << 8 | b[3];
    if (length > png.size() - at - 12) break;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(png.data() + at + 4), uInt(length + 4));
    for (int i = 0; i < 4; ++i) png[at + 8 + length + std::size_t(i)] = char((crc >> (24 - 8 * i)) & 0xff);
    at += 12 + length;
  }
  return png;
}

void Check(const std::string& input) {
  std::string error;
  const auto decoded = engine::Image::decodePng(input, &error);
  if (decoded ? !Whole(*decoded) : !OneLine(error)) Fail("a bad decode", input);

  error.clear();
  const auto probed = engine::Image::probePng(input, &error);
  if (!probed) {
    if (!OneLine(error)) Fail("a refusal that is not one line", input);
    return;
  }
  if (!InRange(probed->width, probed->height) || !probed->rgba.empty())
    Fail("a probed size out of range", input);
  if (decoded && (decoded->width != probed->width || decoded->height != probed->height))
    Fail("the probe and the decode disagree on the size", input);

  // As the texture loader keeps it, then draws it: one message at most.
  const int problemsBefore = gDecodeProblems;
  const auto texture = engine::Texture::fromPng(input, *probed, kName);
  const engine::Image& pixels = texture->image();
  if (!Whole(pixels) || pixels.width != probed->width || pixels.height != probed->height)
    Fail("a texture whose pixels do not fill its size", input);
  texture->image();
  if (gDecodeProblems - problemsBefore > 1) Fail("a decode problem told more than once", input);
  if (decoded && gDecodeProblems != problemsBefore)
    Fail("a decode problem for a picture that decodes", input);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Texture::setDecodeProblemHook(CountDecodeProblem);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  Check(input);
  if (const std::string fixed = WithChunkCrcsFixed(input); fixed != input) Check(fixed);
  return 0;
}

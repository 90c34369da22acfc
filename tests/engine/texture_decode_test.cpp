// Textures from PNG files: the size is known at load and the pixels are
// decoded on first use, exactly as an eager decode gives them; broken files
// are refused at load with the path and the fault, and a body that only fails
// when decoded is reported once and shows transparent pixels.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/process.h"
#include "engine/texture.h"

using engine::Image;
using engine::TextureCache;

namespace {

std::vector<std::string>& DecodeProblems() {
  static std::vector<std::string> problems;
  return problems;
}

class TextureDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("voltaris-texture-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Files::setAssetRoot(dir);
    DecodeProblems().clear();
    engine::Texture::setDecodeProblemHook(
        [](const std::string& message) { DecodeProblems().push_back(message); });
  }
  void TearDown() override {
    engine::resetProcessState();
    engine::Files::setAssetRoot(VOLTARIS_TEST_DATA_DIR);
    std::filesystem::remove_all(dir);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::filesystem::path dir;
};

// A picture with a different colour in every pixel, so a wrong decode shows.
Image Gradient(int width, int height) {
  Image image{width, height, std::vector<uint8_t>(std::size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, {uint8_t(x * 7), uint8_t(y * 5), uint8_t(x ^ y), 200});
  }
  return image;
}

// Where the chunk of `type` starts in a PNG (its length field), or npos.
std::size_t ChunkAt(const std::string& png, const char* type) {
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto* b = reinterpret_cast<const unsigned char*>(png.data() + at);
    const std::size_t length =
        std::size_t(b[0]) << 24 | std::size_t(b[1]) << 16 | std::size_t(b[2]) << 8 | b[3];
    if (png.compare(at + 4, 4, type) == 0) return at;
    at += 12 + length;
  }
  return std::string::npos;
}

std::size_t ChunkLength(const std::string& png, std::size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(png.data() + at);
  return std::size_t(b[0]) << 24 | std::size_t(b[1]) << 16 | std::size_t(b[2]) << 8 | b[3];
}

// Writes a correct CRC for the chunk at `at` after its data was changed.
void FixCrc(std::string& png, std::size_t at) {
  const std::size_t length = ChunkLength(png, at);
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(png.data() + at + 4), uInt(length + 4));
  for (int i = 0; i < 4; ++i) png[at + 8 + length + std::size_t(i)] = char((crc >> (24 - 8 * i)) & 0xff);
}

TEST_F(TextureDecodeTest, ThePixelsAreDecodedOnFirstUseAsAnEagerDecodeGivesThem) {
  const Image picture = Gradient(37, 23);
  const std::string png = picture.encodePng();
  write("gradient.png", png);

  engine::Texture* texture = TextureCache::shared().get("gradient.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 37);
  EXPECT_EQ(texture->height(), 23);
  EXPECT_FALSE(texture->decoded());
  const uint64_t version = texture->version();

  EXPECT_EQ(texture->image().rgba, Image::decodePng(png)->rgba);
  EXPECT_EQ(texture->image().rgba, picture.rgba);
  EXPECT_TRUE(texture->decoded());
  EXPECT_EQ(texture->version(), version);  // the same picture, now in memory
  EXPECT_TRUE(DecodeProblems().empty());

  // New pixels replace a picture that was never decoded.
  engine::Texture* other = TextureCache::shared().get("gradient.png");
  ASSERT_EQ(other, texture);
  TextureCache::shared().clear();
  other = TextureCache::shared().get("gradient.png");
  ASSERT_NE(other, nullptr);
  other->setImage(Gradient(2, 3));
  EXPECT_EQ(other->width(), 2);
  EXPECT_EQ(other->image().rgba, Gradient(2, 3).rgba);
  EXPECT_TRUE(DecodeProblems().empty());
}

TEST_F(TextureDecodeTest, ABrokenFileIsRefusedAtLoadWithItsPathAndFault) {
  const std::string png = Gradient(16, 9).encodePng();
  const std::size_t header = ChunkAt(png, "IHDR");
  const std::size_t data = ChunkAt(png, "IDAT");
  ASSERT_NE(header, std::string::npos);
  ASSERT_NE(data, std::string::npos);

  std::string flipped = png;  // one bit of the compressed pixels
  flipped[data + 8 + ChunkLength(png, data) / 2] ^= 0x10;
  std::string zeroWide = png;
  zeroWide.replace(header + 8, 4, std::string(4, '\0'));
  FixCrc(zeroWide, header);
  std::string badDepth = png;
  badDepth[header + 8 + 8] = 3;
  FixCrc(badDepth, header);
  std::string noData = png;
  noData.erase(data, 12 + ChunkLength(png, data));
  std::string dataFirst = png.substr(0, 8) + png.substr(data, 12 + ChunkLength(png, data)) + png.substr(8);

  struct Case {
    const char* name;
    std::string bytes;
    const char* fault;
  };
  const Case cases[] = {
      {"text.png", "just some text", "not a PNG image"},
      {"empty.png", "", "not a PNG image"},
      {"half.png", png.substr(0, png.size() / 2), "corrupt PNG: truncated PNG data"},
      {"signature.png", png.substr(0, 8), "corrupt PNG: truncated PNG data"},
      {"no_end.png", png.substr(0, png.size() - 12), "corrupt PNG: truncated PNG data"},
      {"flipped.png", flipped, "corrupt PNG: CRC error"},
      {"zero_wide.png", zeroWide, "PNG size 0 x 9 out of range (1 to 4096 pixels a side)"},
      {"bad_depth.png", badDepth, "corrupt PNG: unknown pixel format"},
      {"no_data.png", noData, "corrupt PNG: no image data"},
      {"data_first.png", dataFirst, "corrupt PNG: the header chunk is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.name, c.bytes);
    std::string error;
    EXPECT_EQ(TextureCache::shared().get(c.name, &error), nullptr);
    EXPECT_EQ(error, std::string(c.name) + ": " + c.fault) << error;
    EXPECT_EQ(TextureCache::shared().lastError(), error);
    EXPECT_FALSE(TextureCache::shared().contains(c.name));
    // Whatever the load refuses, a full decode refuses too.
    EXPECT_FALSE(Image::decodePng(c.bytes));
  }
  EXPECT_TRUE(DecodeProblems().empty());
}

// A PNG of a header chunk claiming `width` x `height` (8-bit RGBA), one image
// data chunk holding `pixels` compressed, and the end chunk.
std::string PngClaiming(uint32_t width, uint32_t height, const std::string& pixels) {
  auto chunk = [](const char* type, const std::string& data) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[std::size_t(i)] = char((data.size() >> (24 - 8 * i)) & 0xff);
    out += std::string(type, 4) + data + std::string(4, '\0');
    FixCrc(out, 0);
    return out;
  };
  std::string header(13, '\0');
  for (int i = 0; i < 4; ++i) {
    header[std::size_t(i)] = char((width >> (24 - 8 * i)) & 0xff);
    header[std::size_t(4 + i)] = char((height >> (24 - 8 * i)) & 0xff);
  }
  header[8] = 8;  // bits per sample
  header[9] = 6;  // RGBA
  uLongf packedSize = compressBound(uLong(pixels.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
           reinterpret_cast<const Bytef*>(pixels.data()), uLong(pixels.size()));
  packed.resize(packedSize);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
         chunk("IEND", "");
}

// The game draws nothing larger than 960 x 1280: a side over 4096 pixels is
// refused by the load and by a full decode alike, from the header, so a short
// file claiming a huge picture costs no memory.
TEST_F(TextureDecodeTest, APictureOverTheLargestSideIsRefusedFromItsHeader) {
  struct Case {
    const char* name;
    std::string bytes;
    int width, height;  // 0: refused
    const char* fault;
  };
  const Case cases[] = {
      {"wide.png", Gradient(4096, 2).encodePng(), 4096, 2, ""},
      {"tall.png", Gradient(3, 4096).encodePng(), 3, 4096, ""},
      {"too_wide.png", Gradient(4097, 2).encodePng(), 0, 0, "PNG size 4097 x 2 out of range"},
      {"too_tall.png", Gradient(3, 4097).encodePng(), 0, 0, "PNG size 3 x 4097 out of range"},
      // Whole and sound but for its size: a header and a few bytes of pixels.
      {"claims_huge.png", PngClaiming(16384, 16384, std::string(64, '\0')), 0, 0,
       "PNG size 16384 x 16384 out of range (1 to 4096 pixels a side)"},
      {"claims_most.png", PngClaiming(0x7fffffff, 1, std::string(64, '\0')), 0, 0,
       "PNG size 2147483647 x 1 out of range"},
  };
  EXPECT_LT(cases[4].bytes.size(), 100u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.name, c.bytes);
    std::string error;
    engine::Texture* texture = TextureCache::shared().get(c.name, &error);
    std::string decodeError;
    const auto decoded = Image::decodePng(c.bytes, &decodeError);
    if (c.width == 0) {
      EXPECT_EQ(texture, nullptr);
      EXPECT_EQ(error.rfind(std::string(c.name) + ": " + c.fault, 0), 0u) << error;
      EXPECT_FALSE(TextureCache::shared().contains(c.name));
      EXPECT_FALSE(decoded);
      EXPECT_EQ(decodeError.rfind(c.fault, 0), 0u) << decodeError;
      continue;
    }
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), c.width);
    EXPECT_EQ(texture->height(), c.height);
    EXPECT_EQ(texture->image().rgba, Gradient(c.width, c.height).rgba);
    ASSERT_TRUE(decoded) << decodeError;
    EXPECT_EQ(decoded->width, c.width);
  }
  EXPECT_TRUE(DecodeProblems().empty());
}

TEST_F(TextureDecodeTest, ABodyThatFailsOnlyWhenDecodedIsReportedOnceAndShowsNothing) {
  std::string png = Gradient(12, 8).encodePng();
  const std::size_t data = ChunkAt(png, "IDAT");
  ASSERT_NE(data, std::string::npos);
  // Garbage where the compressed pixels were, under a correct CRC.
  for (std::size_t i = 0; i < ChunkLength(png, data); ++i) png[data + 8 + i] = char(0xA5 ^ i);
  FixCrc(png, data);
  write("garbled.png", png);

  engine::Texture* texture = TextureCache::shared().get("garbled.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(DecodeProblems().empty());  // nothing is known before the pixels are wanted
  const Image& pixels = texture->image();
  EXPECT_EQ(pixels.width, 12);
  EXPECT_EQ(pixels.height, 8);
  EXPECT_EQ(pixels.rgba, std::vector<uint8_t>(12 * 8 * 4, 0));
  texture->image();
  ASSERT_EQ(DecodeProblems().size(), 1u);
  EXPECT_EQ(DecodeProblems()[0].rfind("garbled.png: corrupt PNG", 0), 0u) << DecodeProblems()[0];
}

}  // namespace

// Compares a rendered picture with a checked-in golden PNG in tests/data/golden,
// within a small tolerance. With VOLTARIS_UPDATE_GOLDENS=1 it writes the golden
// instead (scripts/update-goldens.sh) and skips the test. Also the two
// languages the screens are checked in, and the offscreen drawing of a scene.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/device.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sdl/renderer.h"
#include "engine/texture.h"

namespace golden {

// A device language and the suffix of its goldens' names.
struct Language {
  engine::Language language;
  const char* suffix;
};
inline constexpr Language kLanguages[] = {{engine::Language::English, "en"},
                                          {engine::Language::Korean, "ko"}};

/// `scene` drawn offscreen on a `width` x `height` pixel picture.
inline engine::Image Render(engine::Scene& scene, int width, int height) {
  auto renderer = engine::sdl::SdlRenderer::createOffscreen(width, height);
  EXPECT_NE(renderer, nullptr);
  if (!renderer) return engine::Image{};
  renderer->render(scene);
  return renderer->readPixels();
}

/// The running scene drawn offscreen on a `width` x `height` pixel picture.
inline engine::Image RenderRunningScene(int width, int height) {
  return Render(*engine::Director::instance().runningScene(), width, height);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

/// Expects `actual` to match tests/data/golden/<name>.png. Small differences
/// (rounding in another SDL build) pass; a moved, missing or recoloured part
/// of the picture does not, and the picture of this run is written beside the test.
inline void ExpectMatches(const engine::Image& actual, const std::string& name) {
  const std::string path = std::string(VOLTARIS_TEST_DATA_DIR) + "/golden/" + name + ".png";
  const char* update = std::getenv("VOLTARIS_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    WriteFile(path, actual.encodePng());
    GTEST_SKIP() << "golden written: " << path;
  }
  std::string error;
  auto expected = engine::Image::decodePng(ReadFile(path), &error);
  ASSERT_TRUE(expected) << path << ": " << error << " (VOLTARIS_UPDATE_GOLDENS=1 makes it)";
  ASSERT_EQ(expected->width, actual.width);
  ASSERT_EQ(expected->height, actual.height);
  constexpr int kChannelTolerance = 16;
  constexpr double kMaxDifferentShare = 0.002;
  long different = 0;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const engine::Color4 a = actual.pixel(x, y), e = expected->pixel(x, y);
      const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)});
      different += d > kChannelTolerance;
    }
  }
  const double share = double(different) / (double(actual.width) * actual.height);
  if (share > kMaxDifferentShare) {
    const std::string out = std::string(VOLTARIS_TEST_OUTPUT_DIR) + "/" + name + ".actual.png";
    WriteFile(out, actual.encodePng());
    FAIL() << different << " pixels differ from " << path << "; this run's picture is " << out
           << "; if the change is meant, run scripts/update-goldens.sh";
  }
}

}  // namespace golden

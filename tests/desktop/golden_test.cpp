// Golden screenshot: the demo scene (its layout and the generated art) at
// frame 120 from the software renderer, compared with the checked-in picture
// within a small tolerance. The art generator is deterministic, so a change of
// the art shows here as well and is accepted the same way.
//
// To accept a change of the picture on purpose, run the tests with
// VOLTARIS_UPDATE_GOLDENS=1 (scripts/update-goldens.sh does) and commit the PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "demo/demo_scene.h"
#include "desktop_fixture.h"
#include "engine/sdl/renderer.h"

namespace {
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

class GoldenTest : public DesktopTest {};

TEST_F(GoldenTest, DemoSceneAtFrame120) {
  if (!engine::Files::exists(engine::sdl::kDefaultFont) || !engine::Files::exists(voltaris::kDemoLayout))
    GTEST_SKIP() << "assets not built";
  engine::Director& director = engine::Director::instance();
  std::string why;
  engine::Scene* demo = voltaris::createDemoScene(&why);
  ASSERT_NE(demo, nullptr) << why;
  director.runWithScene(demo);
  // Frame 1 showed the fixture's empty scene; the demo runs from frame 2 to 121.
  steps(120);
  auto renderer = engine::sdl::SdlRenderer::createOffscreen(720, 1280);
  ASSERT_NE(renderer, nullptr);
  renderer->render(*director.runningScene());
  const engine::Image actual = renderer->readPixels();

  const std::string golden = std::string(VOLTARIS_TEST_DATA_DIR) + "/golden/demo_frame120.png";
  const char* update = std::getenv("VOLTARIS_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    writeFile(golden, actual.encodePng());
    GTEST_SKIP() << "golden written: " << golden;
  }
  std::string error;
  auto expected = engine::Image::decodePng(readFile(golden), &error);
  ASSERT_TRUE(expected) << golden << ": " << error << " (VOLTARIS_UPDATE_GOLDENS=1 makes it)";
  ASSERT_EQ(expected->width, actual.width);
  ASSERT_EQ(expected->height, actual.height);

  // Small differences (rounding in another SDL build) pass; a moved, missing or
  // recoloured part of the picture does not.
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
    const std::string out = std::string(VOLTARIS_TEST_OUTPUT_DIR) + "/demo_frame120.actual.png";
    writeFile(out, actual.encodePng());
    FAIL() << different << " pixels differ from " << golden << "; this run's picture is " << out
           << "; if the change is meant, run scripts/update-goldens.sh";
  }
}
}  // namespace

// Golden screenshot: the demo scene (its layout and the generated art) at
// frame 120 from the software renderer, compared with the checked-in picture
// within a small tolerance. The art generator is deterministic, so a change of
// the art shows here as well and is accepted the same way.
//
// To accept a change of the picture on purpose, run the tests with
// VOLTARIS_UPDATE_GOLDENS=1 (scripts/update-goldens.sh does) and commit the PNG.
#include <gtest/gtest.h>

#include "demo/demo_scene.h"
#include "desktop_fixture.h"
#include "engine/sdl/renderer.h"
#include "golden.h"

namespace {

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
  golden::ExpectMatches(renderer->readPixels(), "demo_frame120");
}
}  // namespace

// Fuzz target for layout documents: arbitrary text is parsed, and every
// document that parses is built into a tree, its timeline is played across its
// whole length and the tree is cloned. A broken document may only give an
// error message; a crash or a sanitizer report is a bug. Inputs stay small
// (libFuzzer's -max_len), so the corpus seeds documents nested right at the
// node depth bound and one past it; nesting far deeper than that, and JSON
// brackets nested by the hundred thousand, are cases of the layout unit tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/director.h"
#include "engine/layout.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto document = engine::LayoutLoader::parse(text, "fuzz.csb", &error);
  if (!document) return 0;
  auto& director = engine::Director::instance();
  director.reset();
  auto* scene = engine::Scene::create();
  director.runWithScene(scene);
  engine::Node* root = engine::LayoutLoader::instantiate(*document);
  scene->addChild(root);
  if (engine::Timeline* timeline = engine::Timeline::create(document->timeline)) {
    root->runAction(timeline);
    timeline->play(0, true);
    for (int frame = 0; frame < 64 && frame <= timeline->lastFrame() + 1; ++frame) director.step();
    timeline->visibleAt("x", timeline->lastFrame() / 2);
  }
  scene->addChild(engine::LayoutLoader::clone(root));
  director.reset();
  return 0;
}

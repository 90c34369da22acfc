// Layouts with their timelines; see Game_Layout.h.
#include "base/Game_Layout.h"

#include <memory>

#include "base/Game_AssetReport.h"
#include "engine/layout.h"

Game_Layout Load_Layout(const std::string& path) {
  engine::LayoutResult loaded = engine::LayoutLoader::load(path);
  std::string error = loaded.error;
  engine::Timeline* timeline = loaded ? engine::LayoutLoader::loadTimeline(path, &error) : nullptr;
  if (!loaded || !timeline) {
    Report_AssetProblem(error.empty() ? path + ": cannot be loaded" : error);
    return {};
  }
  // The tree is made without the pictures it lacks: it shows that much less,
  // and says so on one line per layout (the asset check lists every one).
  if (!loaded.warnings.empty()) {
    const std::size_t more = loaded.warnings.size() - 1;
    Report_AssetProblem(loaded.warnings.front() +
                        (more ? " (and " + std::to_string(more) + " more in this layout)" : ""));
  }
  return {loaded.node.handToPool(), timeline};
}

Game_Layout Load_LayoutOrStandIn(const std::string& path) {
  Game_Layout layout = Load_Layout(path);
  if (layout) return layout;
  return {engine::Node::create(), engine::Timeline::create(std::make_shared<engine::TimelineData>())};
}

// Layouts with their timelines; see Game_Layout.h.
#include "base/Game_Layout.h"

#include <memory>

#include "base/Game_AssetReport.h"
#include "engine/layout.h"

Game_Layout Load_Layout(const std::string& path) {
  std::string error;
  Game_Layout layout;
  layout.node = engine::LayoutLoader::loadNode(path, &error);
  layout.timeline = layout.node ? engine::LayoutLoader::loadTimeline(path, &error) : nullptr;
  if (layout.node && layout.timeline) return layout;
  Report_AssetProblem(error.empty() ? path + ": cannot be loaded" : error);
  return {};
}

Game_Layout Load_LayoutOrStandIn(const std::string& path) {
  Game_Layout layout = Load_Layout(path);
  if (layout) return layout;
  return {engine::Node::create(), engine::Timeline::create(std::make_shared<engine::TimelineData>())};
}

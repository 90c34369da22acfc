// Template panels; see Table_CsbData.h.
#include "table/Table_CsbData.h"

#include "engine/layout.h"

namespace {

struct Template {
  const char* path;
  const char* panel;
};

// The position of a row is the ITEM_CSBDATA value that selects it, and panels_ uses the same
// positions: value 1 gives PartsInfoNode.csb and panel_partsinfo. Reordering rows here without the
// enum hands callers the wrong template.
constexpr std::array<Template, 3> kTemplates = {{
    {"UserNode/ActNode.csb", "panel_act"},
    {"UserNode/PartsInfoNode.csb", "panel_partsinfo"},
    {"UserNode/AbilityInfoNode.csb", "panel_abilityinfo"},
}};

// The test for negatives comes before the cast, which would turn -1 into a huge index; 0 to 2
// pass.
bool Valid(ITEM_CSBDATA item) {
  return item >= 0 && static_cast<std::size_t>(item) < kTemplates.size();
}

}  // namespace

Table_CsbData::Table_CsbData() {
  for (std::size_t i = 0; i < kTemplates.size(); ++i) {
    const engine::LayoutResult layout = engine::LayoutLoader::load(kTemplates[i].path);
    if (!layout) {
      // Only the first fault stays in loadError_, while loadProblems_ collects them all and the
      // loop goes on to the next template.
      if (loadError_.empty()) loadError_ = layout.error;
      loadProblems_.push_back(layout.error);
      continue;
    }
    engine::Node* panel = engine::LayoutLoader::find(layout.node.get(), kTemplates[i].panel);
    if (panel == nullptr) {
      const std::string fault =
          std::string(kTemplates[i].path) + ": no node named \"" + kTemplates[i].panel + "\"";
      if (loadError_.empty()) loadError_ = fault;
      loadProblems_.push_back(fault);
      continue;
    }
    // Warnings leave loadError_ untouched, so a panel lacking a picture still counts as loaded.
    loadProblems_.insert(loadProblems_.end(), layout.warnings.begin(), layout.warnings.end());
    // Keep the panel alone, without the file's root, so the template is just the panel.
    panels_[i] = engine::Ref<engine::Node>(panel);
    // Detaching comes after panels_ takes its reference, which keeps the panel alive once its
    // parent lets go.
    panel->removeFromParent(false);
  }
}

Table_CsbData::~Table_CsbData() {
  // Releases in index order; the array's own destruction would run from last to first.
  for (auto& panel : panels_) panel.reset();
}

engine::Node* Table_CsbData::Get_CsbData(ITEM_CSBDATA item) const {
  return Valid(item) ? panels_[static_cast<std::size_t>(item)].get() : nullptr;
}

std::string Table_CsbData::Get_LayoutPath(ITEM_CSBDATA item) {
  return Valid(item) ? kTemplates[static_cast<std::size_t>(item)].path : "";
}

std::string Table_CsbData::Get_PanelName(ITEM_CSBDATA item) {
  return Valid(item) ? kTemplates[static_cast<std::size_t>(item)].panel : "";
}

// Layout panels loaded once from the layout files and held as templates: the
// act page, the parts list entry and the ability entry. Callers clone a panel
// (engine::LayoutLoader::clone) and never add the template itself to a scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ref.h"
#include "table/Table_Types.h"

class Table_CsbData {
 public:
  /// Loads the three layout files and keeps their named panels. A file that is
  /// missing or broken, or lacks its panel, leaves that template empty and its
  /// message in Get_LoadError(); a picture a template lacks leaves it without
  /// that picture. Every such message is kept in Get_LoadProblems(), which the
  /// start of the game reports (this table reports nothing itself).
  Table_CsbData();
  ~Table_CsbData();

  /// The template panel of `item`, or null for a value outside the list (or a template that failed to load).
  engine::Node* Get_CsbData(ITEM_CSBDATA item) const;
  /// The first load fault, or the empty string when all three templates loaded.
  const std::string& Get_LoadError() const { return loadError_; }
  /// Every fault and missing picture of the three loads, in load order, one message each.
  const std::vector<std::string>& Get_LoadProblems() const { return loadProblems_; }

  /// The layout file and the child name of a template (empty for a value outside the list).
  static std::string Get_LayoutPath(ITEM_CSBDATA item);
  static std::string Get_PanelName(ITEM_CSBDATA item);

 private:
  std::array<engine::Ref<engine::Node>, 3> panels_;
  std::string loadError_;
  std::vector<std::string> loadProblems_;
};

// The layout template table and the three template layouts it holds, loaded
// from the layout sources of the repository.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/files.h"
#include "engine/layout.h"
#include "table/Table_CsbData.h"

namespace {

// Each test gets an asset folder of its own, copies into it just the layout files it wants found,
// and only then builds the table or loads the timeline through the global asset root. A layout
// that a test does not copy is therefore missing for it, which is how the failure case is made
// without touching the sources.
const std::filesystem::path kLayoutSources =
    std::filesystem::path(VOLTARIS_TEST_DATA_DIR) / "../../content/layouts";

class TableLayouts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side apart, and the test's name keeps
    // the tests of one process apart.
    root_ = std::filesystem::temp_directory_path() /
            ("voltaris_layouts_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "UserNode");
    // The asset root is shared by the whole process, so the old one is kept for TearDown to put
    // back.
    previousRoot_ = engine::Files::assetRoot();
    engine::Files::setAssetRoot(root_);
  }
  void TearDown() override {
    engine::Files::setAssetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  // With no options, copy_file throws when the source is missing or the target already exists, so
  // a mistyped name fails here and not later as a load error.
  void CopyLayout(const std::string& name) {
    std::filesystem::copy_file(kLayoutSources / "UserNode" / name, root_ / "UserNode" / name);
  }

  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
};

TEST_F(TableLayouts, TemplatesHoldTheNamedPanels) {
  for (const char* name : {"ActNode.csb", "PartsInfoNode.csb", "AbilityInfoNode.csb"}) CopyLayout(name);
  const Table_CsbData table;
  EXPECT_EQ(table.Get_LoadError(), "");
  struct Case {
    ITEM_CSBDATA item;
    const char* panel;
    std::vector<const char*> children;
  };
  const Case cases[] = {
      {CSBDATA_ACT, "panel_act", {"img_actbg", "text_actname", "text_stagecount", "act_noise"}},
      {CSBDATA_PARTSINFO, "panel_partsinfo", {"text_partsname"}},
      {CSBDATA_ABILITYINFO, "panel_abilityinfo", {}},
  };
  for (const Case& c : cases) {
    engine::Node* panel = table.Get_CsbData(c.item);
    ASSERT_NE(panel, nullptr) << c.panel;
    EXPECT_EQ(panel->name(), c.panel);
    EXPECT_EQ(panel->parent(), nullptr) << "the template is held alone, without the file's root";
    for (const char* child : c.children)
      EXPECT_NE(engine::LayoutLoader::find(panel, child), nullptr) << child;
    // Callers work on clones; a clone keeps the named children.
    engine::Node* copy = engine::LayoutLoader::clone(panel);
    ASSERT_NE(copy, nullptr);
    for (const char* child : c.children) EXPECT_NE(engine::LayoutLoader::find(copy, child), nullptr) << child;
  }
  // Values on either side of the table's range must give null.
  EXPECT_EQ(table.Get_CsbData(static_cast<ITEM_CSBDATA>(3)), nullptr);
  EXPECT_EQ(table.Get_CsbData(static_cast<ITEM_CSBDATA>(-1)), nullptr);
  engine::ReleasePool::drain();
}

TEST_F(TableLayouts, TheActPageNoiseIsAnimated) {
  CopyLayout("ActNode.csb");
  engine::Timeline* timeline = engine::LayoutLoader::loadTimeline("UserNode/ActNode.csb");
  ASSERT_NE(timeline, nullptr);
  // A lower bound, so a longer animation still passes.
  EXPECT_GE(timeline->lastFrame(), 40);
  engine::ReleasePool::drain();
}

TEST_F(TableLayouts, AMissingLayoutLeavesAnEmptyTemplateAndAMessage) {
  CopyLayout("ActNode.csb");
  CopyLayout("AbilityInfoNode.csb");
  const Table_CsbData table;
  EXPECT_NE(table.Get_CsbData(CSBDATA_ACT), nullptr);
  EXPECT_EQ(table.Get_CsbData(CSBDATA_PARTSINFO), nullptr);
  EXPECT_NE(table.Get_CsbData(CSBDATA_ABILITYINFO), nullptr);
  // Only the path is looked for, so the rest of the message may be reworded.
  EXPECT_NE(table.Get_LoadError().find("UserNode/PartsInfoNode.csb"), std::string::npos)
      << table.Get_LoadError();
}

}  // namespace

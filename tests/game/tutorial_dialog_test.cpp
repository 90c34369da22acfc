// The tutorial page on a broken install: a layout that is missing, does not
// parse or ends before the page's frames, or a close button without its
// picture. Each fault is reported once naming the file, and the page can
// still be closed, so the player is never trapped over a frozen battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Scene_Parent.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/texture.h"
#include "game/menu_fixture.h"
#include "scene/Dialog_Tutorial.h"

namespace {

class Scene_UnderPage : public Scene_Instance<Scene_UnderPage> {};

class TutorialDialog : public MenuTest {
 protected:
  /// An asset folder holding only a tutorial layout with the given text (none
  /// when empty) and, when asked, the close button's pictures.
  void UseAssets(const std::string& folder, const std::string& layoutText, bool closePictures) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / folder;
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "UserNode");
    if (!layoutText.empty()) std::ofstream(root / Dialog_Tutorial::kLayoutPath) << layoutText;
    if (closePictures) {
      const std::filesystem::path images = root / "Image/UI/Image";
      std::filesystem::create_directories(images);
      for (const char* name : {"button_tutorialclose.png", "button_tutorialclose_ko.png"}) {
        std::filesystem::copy_file(std::filesystem::path(VOLTARIS_ASSET_DIR) / "Image/UI/Image" / name,
                                   images / name);
      }
    }
    engine::Files::setAssetRoot(root);
  }
};

TEST_F(TutorialDialog, ABrokenInstallIsReportedAndThePageCanStillBeClosed) {
  struct Case {
    const char* name;
    const char* layout;  // "" for none
    bool closePictures;
    const char* reported;  // the file the one message names
  };
  const Case cases[] = {
      {"no_layout", "", true, "UserNode/tutorial.csb"},
      {"bad_json", "{ \"nodes\": [ }", true, "UserNode/tutorial.csb"},
      {"short_timeline", R"({"nodes": [{"name": "page"}], "timeline": {"duration": 50}})", true, nullptr},
      {"no_close_picture", R"({"timeline": {"duration": 1420}})", false, "button_tutorialclose.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseAssets(std::string("tutorial_dialog_") + c.name, c.layout, c.closePictures);
    problems.clear();
    Start(Scene_UnderPage::createScene());
    Scene_UnderPage* layer = Scene_UnderPage::Get();
    ASSERT_NE(layer, nullptr);
    // The attack page, with its two ranges: without their frames it is closable
    // at once; with them (the last case) it plays through first.
    Dialog_Tutorial* page = Dialog_Tutorial::createLayer(layer, TUTORIALSTEP_ROBOTATTACK);
    ASSERT_NE(page, nullptr);
    layer->addChild(page);
    Steps(2);
    if (c.reported) {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].find(c.reported), std::string::npos) << problems[0];
    } else {
      EXPECT_TRUE(problems.empty()) << problems.front();
    }
    if (!c.closePictures) {
      // The real page plays through before a tap anywhere closes it.
      Tap(layer);
      ASSERT_EQ(Dialog_Tutorial::Get(), page) << "not before it was seen through";
      while (!page->Get_Closable()) Steps(1);
      Tap(layer);
    } else {
      EXPECT_TRUE(page->Get_Closable()) << "no page frames to wait for";
      EXPECT_TRUE(page->Get_CloseButton()->isVisible());
      Tap(page->Get_CloseButton());
    }
    EXPECT_EQ(Dialog_Tutorial::Get(), nullptr);
    engine::Director::instance().reset();
  }
}

}  // namespace

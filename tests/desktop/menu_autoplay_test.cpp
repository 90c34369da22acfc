// The autoplayer on the menus: it finds the button that leads on among the
// widgets a finger could touch (a dialog's before the scene's beneath it,
// nothing hidden or disabled), and through the program it walks a fresh
// profile from the logo through the opening movie, the tutorial battle and
// the stage select into the next battle, saving on the way; its recording
// replayed without it walks the same way, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "autoplay.h"
#include "desktop_fixture.h"
#include "engine/sprite.h"
#include "engine/widgets.h"
#include "program_run.h"

namespace {

using voltaris::Autoplayer;

class ForwardButton : public DesktopTest {
 protected:
  engine::Button* AddButton(engine::Node* parent, const char* name) {
    engine::Button* button = engine::Button::create();
    button->setName(name);
    parent->addChild(button);
    return button;
  }
};

TEST_F(ForwardButton, OnlyWhatAFingerCouldPressAndTheDialogsBeforeTheScene) {
  engine::Node* screen = engine::Node::create();
  scene->addChild(screen);
  engine::Button* start = AddButton(screen, "button_start");
  engine::Sprite* picture = engine::Sprite::create();  // a picture of that name is no button
  picture->setName("button_select");
  screen->addChild(picture);
  EXPECT_EQ(Autoplayer::findForwardButton(), start);

  engine::Node* dialog = engine::Node::create();
  scene->addChild(dialog);
  engine::Button* ok = AddButton(dialog, "ok_button");
  EXPECT_EQ(Autoplayer::findForwardButton(), ok) << "the dialog's close before the scene's start";

  struct Case {
    const char* what;
    std::function<void()> hide;
    std::function<void()> undo;
  };
  const Case cases[] = {
      {"hidden itself", [&] { ok->setVisible(false); }, [&] { ok->setVisible(true); }},
      {"under a hidden parent", [&] { dialog->setVisible(false); }, [&] { dialog->setVisible(true); }},
      {"disabled", [&] { ok->setEnabled(false); }, [&] { ok->setEnabled(true); }},
      {"taking no touches", [&] { ok->setTouchEnabled(false); }, [&] { ok->setTouchEnabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.hide();
    EXPECT_EQ(Autoplayer::findForwardButton(), start);
    c.undo();
    EXPECT_EQ(Autoplayer::findForwardButton(), ok);
  }
  start->setVisible(false);
  ok->setVisible(false);
  EXPECT_EQ(Autoplayer::findForwardButton(), nullptr);
}

// Of several buttons of the best name, the one a depth-first walk of the scene
// meets first (a parent's subtree before its later siblings, however deep);
// a live button off the running scene is no button to press.
TEST_F(ForwardButton, OfTheSameNameTheFirstInTheWalkAndNothingOffTheScene) {
  engine::Node* first = engine::Node::create();
  engine::Node* second = engine::Node::create();
  scene->addChild(first);
  scene->addChild(second);
  engine::Node* deep = engine::Node::create();
  first->addChild(deep);
  engine::Button* shallowLater = AddButton(second, "button_next");
  engine::Button* deepEarlier = AddButton(deep, "button_next");
  engine::Button* sibling = AddButton(first, "button_next");  // added after `deep`, walked after it
  EXPECT_EQ(Autoplayer::findForwardButton(), deepEarlier);
  deep->setVisible(false);
  EXPECT_EQ(Autoplayer::findForwardButton(), sibling);
  sibling->setEnabled(false);
  EXPECT_EQ(Autoplayer::findForwardButton(), shallowLater);

  const engine::Ref<engine::Node> offScene(engine::Node::create());
  AddButton(offScene.get(), "button_tutorialclose");
  engine::Ref<engine::Button> loose(engine::Button::create());
  loose->setName("button_tutorialclose");
  EXPECT_EQ(Autoplayer::findForwardButton(), shallowLater) << "only what the running scene shows";
  engine::Button* close = AddButton(second, "button_tutorialclose");
  EXPECT_EQ(Autoplayer::findForwardButton(), close) << "a better name wins wherever it is";
}

// The scenes a trace shows, in order.
std::vector<std::string> ScenesOf(const std::string& trace) {
  std::vector<std::string> scenes;
  const std::string mark = "\"e\":\"scene\",\"name\":\"";
  for (std::size_t at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at + 1)) {
    const std::size_t from = at + mark.size();
    scenes.push_back(trace.substr(from, trace.find('"', from) - from));
  }
  return scenes;
}

class MenuAutoplay : public ProgramRun {
 protected:
  MenuAutoplay() : ProgramRun("menu_autoplay") {}
};

TEST_F(MenuAutoplay, AFreshProfileWalksFromTheLogoIntoTheSecondBattleAndItsRecordingReplaysIt) {
  const auto recording = dir / "walk.rec";
  const auto first = dir / "first.jsonl";
  const auto second = dir / "second.jsonl";
  ASSERT_EQ(run({"--autoplay", "--frames", "12000", "--seed", "3", "--record", recording.string(), "--trace",
                 first.string()}),
            0)
      << err;
  const std::string walked = ReadFile(first);
  std::vector<std::string> scenes = ScenesOf(walked);
  ASSERT_GE(scenes.size(), 7u) << walked.substr(0, 2000);
  scenes.resize(7);
  EXPECT_EQ(scenes,
            (std::vector<std::string>{"Scene_Logo", "Scene_Title", "Scene_ActSelect", "Scene_MoviePlayer",
                                      "Scene_Game", "Scene_StageSelect", "Scene_Game"}));
  EXPECT_NE(walked.find("\"e\":\"dialog\",\"name\":\"Dialog_Tutorial\""), std::string::npos)
      << "the tutorial question was answered yes";
  const std::size_t saved = walked.find("\"e\":\"save\"}");
  ASSERT_NE(saved, std::string::npos) << "the cleared tutorial stage is saved";
  EXPECT_LT(saved, walked.find("\"name\":\"Scene_StageSelect\""));
  EXPECT_TRUE(std::filesystem::exists(dir / "saves" / "voltaris.store"));

  // A second walk starts from the saved profile, so the replay gets a fresh one too.
  std::filesystem::remove_all(dir / "saves");
  ASSERT_EQ(run({"--frames", "12000", "--replay", recording.string(), "--trace", second.string()}), 0) << err;
  EXPECT_EQ(ReadFile(second), walked) << "the replay must walk the same way, byte for byte";
}

}  // namespace

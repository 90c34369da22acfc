// Dialog layout helpers; see Dialog_Layout.h.
#include "scene/Dialog_Layout.h"

#include <algorithm>

#include "base/Game_AssetReport.h"
#include "base/Game_Layout.h"
#include "engine/director.h"
#include "engine/text.h"
#include "engine/timeline.h"
#include "table/Table_Text.h"

// Each call makes a new panel sized to what the director shows at that moment.
engine::Panel* Create_TouchBlocker() {
  engine::Panel* blocker = engine::Panel::create(engine::Director::instance().visibleSize());
  blocker->setTouchEnabled(true);
  blocker->setSwallowTouches(true);
  return blocker;
}

engine::Node* Load_DialogLayout(const std::string& layoutPath) {
  std::string error;
  // The loader has three outcomes: a null root is a failure, a root with an error text is usable
  // but incomplete, and a root with an empty text is whole. Only the first makes the caller do
  // without a layout.
  engine::Node* root = engine::LayoutLoader::loadNode(layoutPath, &error);
  if (!root) {
    // A loader that fails without a text still gets a message naming the path, so the report is
    // not blank.
    Report_AssetProblem(error.empty() ? layoutPath + ": cannot be loaded" : error);
    return nullptr;
  }
  if (!error.empty()) Report_AssetProblem(error);  // a missing picture: the node shows nothing
  return root;
}

engine::Node* Add_DialogLayout(engine::Node* dialog, const std::string& layoutPath,
                               const std::function<void()>& onTapWithoutLayout) {
  engine::Panel* blocker = Create_TouchBlocker();
  // The blocker goes on before the layout is loaded: it then lies beneath the layout's widgets,
  // and it is already in place to take the closing tap when loading fails.
  dialog->addChild(blocker);
  engine::Node* root = Load_DialogLayout(layoutPath);
  if (!root) {
    // The lambda copies the callback, because the reference parameter ends with this call while
    // the listener lives on with the panel.
    blocker->addTouchEventListener([onTapWithoutLayout](engine::Widget*, engine::TouchEvent event) {
      if (event == engine::TouchEvent::Ended) onTapWithoutLayout();
    });
    return nullptr;
  }
  dialog->addChild(root);
  return root;
}

// Unlike Add_DialogLayout this adds no touch blocker and no closing tap, so a caller that gets
// null has to provide both itself.
engine::Node* Add_PlayedLayout(engine::Node* dialog, const std::string& layoutPath) {
  Game_Layout layout = Load_Layout(layoutPath);
  if (!layout) return nullptr;
  dialog->addChild(layout.node);
  layout.node->runAction(layout.timeline);
  layout.timeline->play(0, false);
  return layout.node;
}

void Set_ButtonOrTapAnywhere(engine::Button* button, engine::Panel* blocker,
                             const engine::Widget::TouchHandler& onButton,
                             const std::function<void()>& onTapWithoutButton) {
  // With a button the blocker gets no listener here, so taps beside the button do nothing. Without
  // one, `blocker` must not be null.
  if (button) {
    button->addTouchEventListener(onButton);
    return;
  }
  blocker->addTouchEventListener([onTapWithoutButton](engine::Widget*, engine::TouchEvent event) {
    if (event == engine::TouchEvent::Ended) onTapWithoutButton();
  });
}

void Step_DimBackground(engine::Node* node, int target, int step) {
  // The sum is an int, so it cannot wrap before the cap is applied: with target 150 and step 40
  // the opacity goes 0, 40, 80, 120, 150. A node already at or above the target is left alone.
  if (node->opacity() < target)
    node->setOpacity(static_cast<uint8_t>(std::min(node->opacity() + step, target)));
}

Announcement_Frame Set_AnnouncementFrame(engine::Node* root, const std::string& layoutPath, C_R_TEXT title,
                                         const char* koreanNormal, const char* koreanPressed,
                                         const engine::Widget::TouchHandler& onOk) {
  Announcement_Frame frame;
  frame.dialog = Find_DialogWidget<engine::Node>(root, layoutPath, "Dialog");
  // Without "Dialog" the title and button are still looked for, from the root.
  if (!frame.dialog) frame.dialog = root;
  if (auto* text = Find_DialogWidget<engine::Text>(frame.dialog, layoutPath, "text_1")) {
    text->setString(Table_Text::Get_Text(text, title));
  }
  frame.buttonOk = Find_DialogWidget<engine::Button>(frame.dialog, layoutPath, "ok_button");
  if (frame.buttonOk) {
    if (Table_Text::Get_IsKorean()) {
      if (!frame.buttonOk->loadTextures(koreanNormal, koreanPressed, koreanPressed)) {
        Report_AssetProblem(frame.buttonOk->imageError());
      }
    }
    // Attached even when the Korean pictures failed to load, so OK still answers.
    frame.buttonOk->addTouchEventListener(onOk);
  }
  return frame;
}

void Report_MissingWidget(const std::string& layoutPath, const std::string& nodePath) {
  Report_AssetProblem(layoutPath + ": no widget \"" + nodePath + "\" of the kind the dialog needs");
}

std::string Get_KoreanImagePath(const std::string& path) {
  const std::string extension = ".png";
  // The length test comes first because the subtraction below would wrap for a shorter path; a
  // bare ".png" is returned unchanged too.
  if (path.size() <= extension.size() ||
      path.compare(path.size() - extension.size(), extension.size(), extension)) {
    return path;
  }
  // For "bt_ok.png", 9 characters less 4 leaves "bt_ok", giving "bt_ok_ko.png".
  return path.substr(0, path.size() - extension.size()) + "_ko" + extension;
}

void Set_KoreanButtonImages(engine::Button* button) {
  if (!button) return;
  const std::string normal = Get_KoreanImagePath(button->normalImage());
  const std::string pressed = Get_KoreanImagePath(button->pressedImage());
  const std::string disabled = Get_KoreanImagePath(button->disabledImage());
  if (!button->loadTextures(normal, pressed, disabled)) Report_AssetProblem(button->imageError());
}

// Dialog layout helpers; see Dialog_Layout.h.
#include "scene/Dialog_Layout.h"

#include "app/Game_AssetReport.h"
#include "engine/director.h"

engine::Panel* Create_TouchBlocker() {
  engine::Panel* blocker = engine::Panel::create(engine::Director::instance().visibleSize());
  blocker->setTouchEnabled(true);
  blocker->setSwallowTouches(true);
  return blocker;
}

engine::Node* Load_DialogLayout(const std::string& layoutPath) {
  std::string error;
  engine::Node* root = engine::LayoutLoader::loadNode(layoutPath, &error);
  if (!root) {
    Report_AssetProblem(error.empty() ? layoutPath + ": cannot be loaded" : error);
    return nullptr;
  }
  if (!error.empty()) Report_AssetProblem(error);  // a missing picture: the node shows nothing
  return root;
}

void Report_MissingWidget(const std::string& layoutPath, const std::string& nodePath) {
  Report_AssetProblem(layoutPath + ": no widget \"" + nodePath + "\" of the kind the dialog needs");
}

std::string Get_KoreanImagePath(const std::string& path) {
  const std::string extension = ".png";
  if (path.size() <= extension.size() ||
      path.compare(path.size() - extension.size(), extension.size(), extension)) {
    return path;
  }
  return path.substr(0, path.size() - extension.size()) + "_ko" + extension;
}

void Set_KoreanButtonImages(engine::Button* button) {
  if (!button) return;
  const std::string normal = Get_KoreanImagePath(button->normalImage());
  const std::string pressed = Get_KoreanImagePath(button->pressedImage());
  const std::string disabled = Get_KoreanImagePath(button->disabledImage());
  if (!button->loadTextures(normal, pressed, disabled)) Report_AssetProblem(button->imageError());
}

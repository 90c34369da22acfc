// The tutorial page; see Dialog_Tutorial.h.
#include "scene/Dialog_Tutorial.h"

#include "base/Game_AssetReport.h"
#include "base/Game_Layout.h"
#include "engine/director.h"
#include "scene/Dialog_Layout.h"
#include "sound/Sound_Play.h"
#include "table/Table_Text.h"

namespace {

const char* const kCloseImage = "Image/UI/Image/button_tutorialclose.png";
const char* const kCloseImageKorean = "Image/UI/Image/button_tutorialclose_ko.png";
// The layout is authored around its origin, which sits at the screen centre.
constexpr float kLayoutX = 360;
constexpr float kLayoutY = 640;
constexpr float kLayoutScale = 1.01f;

}  // namespace

Dialog_Tutorial::Page Dialog_Tutorial::Get_Page(TutorialStep step) {
  switch (step) {
    case TUTORIALSTEP_FIRSTHINT:
      return {0, 119};
    case TUTORIALSTEP_FIRSTTOUCH:
      return {120, 229};
    case TUTORIALSTEP_SECONDHINT:
      return {235, 404};
    case TUTORIALSTEP_THIRDHINT:
      return {410, 589};
    case TUTORIALSTEP_ROBOTCOMBINE:
      return {595, 645, 645, 755};
    case TUTORIALSTEP_ROBOTATTACK:
      return {775, 826, 826, 1277};
    case TUTORIALSTEP_FINISH:
      return {1305, 1420};
    default:
      return {0, 0};
  }
}

Dialog_Tutorial* Dialog_Tutorial::createLayer(Layer_Orvo* parent, TutorialStep step) {
  return makeLayer(parent, step);
}

void Dialog_Tutorial::SettingDialog(TutorialStep step) {
  m_eStep = step;
  m_bClosable = false;

  // The battle beneath must not be touched while the page is up.
  setContentSize(engine::Director::instance().visibleSize());
  engine::Panel* blocker = Create_TouchBlocker();
  addChild(blocker);

  const Game_Layout layout = Load_LayoutOrStandIn(kLayoutPath);
  m_pTutorialNode = layout.node;
  m_pTutorialNode->setScale(kLayoutScale);
  m_pTutorialNode->setPosition(kLayoutX, kLayoutY);
  addChild(m_pTutorialNode);
  m_pTutorialTimeline = layout.timeline;
  m_pTutorialNode->runAction(m_pTutorialTimeline);

  const char* image = Table_Text::Get_IsKorean() ? kCloseImageKorean : kCloseImage;
  m_pCloseButton = engine::Button::create();
  if (!m_pCloseButton->loadTextures(image, image, {})) {
    // A button without its picture cannot be hit: a tap anywhere closes the
    // page instead, so a broken install never traps the player.
    Report_AssetProblem(m_pCloseButton->imageError());
    blocker->addTouchEventListener([this](engine::Widget*, engine::TouchEvent event) {
      if (event == engine::TouchEvent::Ended) CloseDialog();
    });
  }
  m_pCloseButton->setName(kCloseButtonName);
  m_pCloseButton->setVisible(false);
  m_pCloseButton->setAnchorPoint({0, 0});
  m_pCloseButton->addTouchEventListener([this](engine::Widget*, engine::TouchEvent event) {
    if (event != engine::TouchEvent::Ended) return;
    Play_SFX(SFX_BUTTON_HIT);
    CloseDialog();
  });
  addChild(m_pCloseButton);

  m_pTutorialTimeline->setTimeSpeed(kPageSpeed);
  const Page page = Get_Page(step);
  engine::Timeline* timeline = m_pTutorialTimeline;
  if (page.Has_Second()) {
    timeline->setLastFrameCallback([this, timeline, page] {
      if (timeline->endFrame() != page.firstEnd || timeline->startFrame() != page.firstStart) {
        Set_Closable();
        return;
      }
      // The opening range is seen once; the second one loops from here on.
      timeline->play(page.secondStart, page.secondEnd, true);
    });
  } else {
    timeline->setLastFrameCallback([this] { Set_Closable(); });
  }
  timeline->play(page.firstStart, page.firstEnd, true);

  Play_SFX(SFX_SIGN_TUTORIAL);
}

void Dialog_Tutorial::Set_Closable() {
  m_bClosable = true;
  m_pCloseButton->setVisible(true);
}

void Dialog_Tutorial::CloseDialog() {
  if (!m_bClosable || !parent()) return;
  // The battle goes on in the next frame, even if something still holds the
  // removed dialog for a moment.
  if (instance == this) instance = nullptr;
  removeFromParent();
}

// The act select screen; see Scene_ActSelect.h.
#include "scene/Scene_ActSelect.h"

#include <algorithm>
#include <string>

#include "base/Game_AssetReport.h"
#include "base/Game_Layout.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/layout.h"
#include "engine/text.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_Layout.h"
#include "scene/Dialog_SceneChange.h"
#include "sound/Sound_Play.h"
#include "table/Table_Game.h"
#include "table/Table_Stage.h"
#include "table/Table_Text.h"

namespace {

// The display text of a story act's name.
C_R_TEXT Get_ActNameText(int act) {
  // Acts 1 and 2 have their own text and any other number falls to the last one, so the caller has
  // to sort out the survival act before asking.
  switch (act) {
    case 1:
      return C_R_TEXT_CITY;
    case 2:
      return C_R_TEXT_DESERT;
    default:
      return C_R_TEXT_SPACE;
  }
}

void Set_TextOf(engine::Text* text, C_R_TEXT id) {
  if (text) text->setString(Table_Text::Get_Text(text, id));
}

}  // namespace

// A failed layout does not fail the scene: the steps after it run either way, with the page list
// built only when there is a page view to hold it.
bool Scene_ActSelect::init() {
  if (!Scene_Parent::init()) return false;
  if (!Setting_Layout()) {
    // Without the pages a tap anywhere goes back, so a broken install never
    // leaves the player stuck here.
    engine::Panel* blocker = Create_TouchBlocker();
    blocker->addTouchEventListener([this](engine::Widget*, engine::TouchEvent event) {
      // The check for a running scene change keeps a second tap from stacking another closing
      // cover on the first.
      if (event == engine::TouchEvent::Ended && !Dialog_SceneChange::Get()) {
        addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_CLOSE, SCENE_KIND_TITLE));
      }
    });
    addChild(blocker);
  }

  // A selected act of 0 means none was chosen, and the next act to play is used. The result is
  // then held between 1 and the act count: with 4 acts, a 5 becomes 4. The lower bound is applied
  // last, so even an empty stage table gives 1 and the page index below cannot go negative.
  const int selected = Property_Global::Get()->Get_SelectedAct();
  m_nCurrentAct = selected != 0 ? selected : Property_User::Get()->Get_NextPlayAct();
  m_nCurrentAct = std::min(m_nCurrentAct, Table_Game::Get()->Get_StageTable()->Get_MaxAct());
  m_nCurrentAct = std::max(m_nCurrentAct, 1);

  // The pages must exist before one of them can be made current. Acts count from 1 and pages from
  // 0, so act 3 opens page 2.
  if (m_pPageView) {
    Set_ActList();
    m_pPageView->setCurrentPageIndex(static_cast<std::size_t>(m_nCurrentAct - 1));
  }
  Set_PageControls();

  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_OPEN));
  auto* keys = engine::KeyListener::create();
  keys->onReleased = [this](int keyCode) { Event_KeyReleased(keyCode); };
  engine::Director::instance().events().addKeyListener(keys, this);
  return true;
}

// Finds the widgets and wires their listeners. Only the page view and the back button decide the
// result; the select button and the arrows may be missing, which is why their users test them for
// null.
bool Scene_ActSelect::Setting_Layout() {
  m_pLayoutRoot = Load_DialogLayout(kLayoutPath);
  if (!m_pLayoutRoot) return false;
  addChild(m_pLayoutRoot);
  m_pPanelAct = Find_DialogWidget<engine::Widget>(m_pLayoutRoot, kLayoutPath, "panel_act");
  m_pPanelSystemButton = Find_DialogWidget<engine::Widget>(m_pLayoutRoot, kLayoutPath, "panel_systembutton");
  // One listener serves all four buttons; Event_ButtonTouch tells them apart by the sender
  // pointer.
  const auto onButton = [this](engine::Widget* sender, engine::TouchEvent event) {
    Event_ButtonTouch(sender, event);
  };
  if (m_pPanelSystemButton) {
    m_pButtonBack = Find_DialogWidget<engine::Button>(m_pPanelSystemButton, kLayoutPath, "button_back");
    m_pButtonSelect = Find_DialogWidget<engine::Button>(m_pPanelSystemButton, kLayoutPath, "button_select");
  }
  // The arrows either side of the card are the screen's own (no other screen
  // names them): a missing one only leaves the swipe.
  m_pArrowLeft = engine::LayoutLoader::findAs<engine::Button>(m_pLayoutRoot, "arrow_left");
  m_pArrowRight = engine::LayoutLoader::findAs<engine::Button>(m_pLayoutRoot, "arrow_right");
  for (engine::Button* button : {m_pButtonBack, m_pButtonSelect, m_pArrowLeft, m_pArrowRight}) {
    if (button) button->addTouchEventListener(onButton);
  }
  if (m_pPanelAct)
    m_pPageView = Find_DialogWidget<engine::PageView>(m_pPanelAct, kLayoutPath, "pageview_act");
  if (m_pPageView) {
    m_pPageView->addPageTurnListener([this](engine::PageView* pages) { Event_PageviewTouch(pages); });
  }
  return m_pPageView != nullptr && m_pButtonBack != nullptr;
}

// An act is open up to and including the next one to play: with 2 as the next act, acts 1 and 2
// are open and act 3 is locked.
bool Scene_ActSelect::Get_IsLockedAct(int act) {
  return Property_User::Get()->Get_NextPlayAct() < act;
}

// Adds one page per act, in act order, to both the page view and m_ActPages. The two must stay in
// step, since Event_PageviewTouch uses the view's index to look up m_ActPages.
void Scene_ActSelect::Set_ActList() {
  const int acts = Table_Game::Get()->Get_StageTable()->Get_MaxAct();
  for (int act = 1; act <= acts; ++act) {
    // Loaded anew for each act, because the page is taken out of the loaded tree and given to the
    // page view.
    Game_Layout layout = Load_LayoutOrStandIn(kPageLayoutPath);
    auto* page = engine::LayoutLoader::findAs<engine::Widget>(layout.node, "panel_act");
    if (!page) {
      Report_MissingWidget(kPageLayoutPath, "panel_act");
      // An empty panel of the view's size takes the place of the missing page, so the later acts
      // keep their index.
      page = engine::Panel::create(m_pPageView->contentSize());
    }
    // Held while it moves from the file's root into the page view.
    engine::Ref<engine::Widget> hold(page);
    page->removeFromParent();
    page->setPosition({0, 0});
    page->setAnchorPoint({0, 0});
    Set_ActPage(page, act);
    // Only a locked act's page plays the layout's timeline, looped over its whole length. It runs
    // on the page itself, which has already left the file's root.
    if (Get_IsLockedAct(act)) {
      page->runAction(layout.timeline);
      layout.timeline->play(0, layout.timeline->lastFrame(), true);
    }
    // Lets the tint that Event_PageviewTouch puts on the page reach the pictures and texts inside
    // it.
    page->setCascadeColorEnabled(true);
    m_pPageView->addPage(page);
    m_ActPages.push_back(std::make_unique<ActInfoPage>(page, act));
  }
}

// Fills in one page from the profile. Each widget is looked up by name and skipped when absent, so
// the empty panel from Set_ActList passes through unharmed.
void Scene_ActSelect::Set_ActPage(engine::Widget* page, int act) const {
  const Property_User* user = Property_User::Get();
  const Table_Stage* stages = Table_Game::Get()->Get_StageTable();
  auto* background = engine::LayoutLoader::findAs<engine::ImageView>(page, "img_actbg");
  auto* name = engine::LayoutLoader::findAs<engine::Text>(page, "text_actname");
  auto* count = engine::LayoutLoader::findAs<engine::Text>(page, "text_stagecount");
  const bool locked = Get_IsLockedAct(act);

  if (background && !background->loadTexture("Image/UI/Background/bg_act" + std::to_string(act) + ".png")) {
    Report_AssetProblem(background->imageError());
  }
  if (act < kSurvivalAct) {
    Set_TextOf(name, Get_ActNameText(act));
  } else if (user->Get_NextPlayAct() < kSurvivalAct) {
    // A survival act not yet reached hides its name and swaps the background loaded above for the
    // locked picture.
    if (name) name->setString("???");
    if (background && !background->loadTexture(kLockedSurvivalImage)) {
      Report_AssetProblem(background->imageError());
    }
  } else {
    Set_TextOf(name, C_R_TEXT_SURVIVALMODE_PAGE);
    if (name) {
      // Two lines, centred on the ribbon (a one-line name sits a little above
      // its middle, where its capitals look centred).
      name->setFontSize(kSurvivalNameFontSize);
      if (const engine::Node* ribbon = engine::LayoutLoader::find(page, "name_plate")) {
        name->setPosition({name->position().x, ribbon->position().y});
      }
    }
  }
  if (count) {
    // Cleared stages over the act's total: 3 cleared out of 20 reads "3/20".
    count->setString(std::to_string(user->Get_StageClearCount(act)) + "/" +
                     std::to_string(stages->Get_MaxStageOfAct(act)));
    count->setVisible(act < kSurvivalAct);
  }
  // Survival has no stages to count: no empty plate either.
  if (engine::Node* plate = engine::LayoutLoader::find(page, "count_plate"))
    plate->setVisible(act < kSurvivalAct);
  // A locked page gets a tinted background and keeps its noise node as the layout has it; an open
  // page hides that node.
  if (locked) {
    if (background) background->setColor(kLockedTint);
  } else if (engine::Node* noise = engine::LayoutLoader::find(page, "act_noise")) {
    noise->setVisible(false);
  }
}

// Runs after a swipe and after an arrow press. It takes the act from the page now shown, fades
// that page to full colour and the others to the hidden tint, then updates the controls. An index
// without a page leaves the current act as it was.
void Scene_ActSelect::Event_PageviewTouch(engine::PageView* pageView) {
  const std::size_t shown = pageView->currentPageIndex();
  if (shown < m_ActPages.size()) m_nCurrentAct = m_ActPages[shown]->Get_ActNum();
  for (std::size_t i = 0; i < m_ActPages.size(); ++i) {
    engine::Widget* page = m_ActPages[i]->Get_Layout();
    page->runAction(engine::TintTo::create(kPageTintSeconds,
                                           i == shown ? engine::Color3{255, 255, 255} : kHiddenPageTint));
  }
  Set_PageControls();
}

void Scene_ActSelect::Set_PageControls() {
  const std::size_t shown = m_pPageView ? m_pPageView->currentPageIndex() : 0;
  const std::size_t pages = m_ActPages.size();
  if (m_pArrowLeft) m_pArrowLeft->setVisible(pages > 0 && shown > 0);
  // Adding to the index, not subtracting from the unsigned page count, keeps this right with no
  // pages: 1 < 0 is false, while 0 - 1 would wrap to a huge number. With 4 pages the arrow goes at
  // index 3.
  if (m_pArrowRight) m_pArrowRight->setVisible(shown + 1 < pages);
  // Dim, not disabled: a press on a locked act still answers with its sound.
  if (m_pButtonSelect) m_pButtonSelect->setBright(!Get_IsLockedAct(m_nCurrentAct));
}

void Scene_ActSelect::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  // Played before the checks below, so a press that leads nowhere is still heard.
  Play_SFX(SFX_BUTTON_HIT);
  if (Dialog_SceneChange::Get()) return;  // a change of scene is already under way
  if (sender == m_pButtonBack) {
    addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_CLOSE, SCENE_KIND_TITLE));
  } else if (sender == m_pButtonSelect && !Get_IsLockedAct(m_nCurrentAct)) {
    Set_SelectAct();
  } else if ((sender == m_pArrowLeft || sender == m_pArrowRight) && m_pPageView) {
    const std::size_t shown = m_pPageView->currentPageIndex();
    // The index is unsigned, so stepping left from page 0 would wrap around.
    if (sender == m_pArrowLeft && shown == 0) return;
    m_pPageView->scrollToPage(sender == m_pArrowLeft ? shown - 1 : shown + 1);
    // Turned as a swipe turns it.
    Event_PageviewTouch(m_pPageView);
  }
}

void Scene_ActSelect::Set_SelectAct() {
  Property_User* user = Property_User::Get();
  Property_Global* global = Property_Global::Get();
  // The act and its next stage are stored before the branch, so the choice is kept whether the
  // opening movie or the stage select follows.
  global->Set_SelectedAct(m_nCurrentAct);
  global->Set_SelectedStage(user->Get_NextPlayStage(m_nCurrentAct));
  if (m_nCurrentAct == 1 && !user->Get_IsPlayOpeningMovie()) {
    addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_CLOSE, SCENE_KIND_MOVIE_OPENING));
    return;
  }
  // Written for story acts too, which clears the mode left by an earlier survival choice.
  user->Set_SurvaivalMode(m_nCurrentAct == kSurvivalAct);
  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_CLOSE, SCENE_KIND_STAGESELECT));
}

// Does what the back button does, except that a press during a scene change stays silent, as the
// check comes before the sound.
void Scene_ActSelect::Event_KeyReleased(int keyCode) {
  if (keyCode != engine::kKeyBack) return;
  if (Dialog_SceneChange::Get()) return;  // a cover is opening or already closing
  Play_SFX(SFX_BUTTON_HIT);
  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_CLOSE, SCENE_KIND_TITLE));
}

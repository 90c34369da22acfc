// The yes/no question; see Dialog_NormalConfirm.h.
#include "scene/Dialog_NormalConfirm.h"

#include <algorithm>
#include <string>

#include "base/Game_AssetReport.h"
#include "engine/layout.h"
#include "engine/text.h"
#include "scene/Dialog_Layout.h"
#include "sound/Sound_Play.h"
#include "table/Table_Text.h"

namespace {

// Node names from the layout's root down, joined by slashes; they must match the layout, or the
// lookup reports the widget and returns null.
constexpr const char* kButtonYesPath = "panel_confirm/panel_button/button_yes";
constexpr const char* kButtonNoPath = "panel_confirm/panel_button/button_no";
constexpr const char* kTextPath = "panel_confirm/panel_content/panel_confirm/text_context";

}  // namespace

Dialog_NormalConfirm* Dialog_NormalConfirm::createLayer(Layer_Orvo* parent, C_R_TEXT text) {
  return makeLayer(parent, text);
}

Dialog_NormalConfirm* Dialog_NormalConfirm::Get() {
  // Searched from the back, where the newest is. A question made but not yet added to a parent is
  // passed over, since Is_Open also asks for a parent.
  for (auto it = openDialogs.rbegin(); it != openDialogs.rend(); ++it) {
    if ((*it)->Is_Open()) return *it;
  }
  return nullptr;
}

Dialog_NormalConfirm::~Dialog_NormalConfirm() {
  // A dialog destroyed along with its parent never went through Close, and its pointer would
  // otherwise stay in the shared list.
  Forget();
}

void Dialog_NormalConfirm::SettingDialog(C_R_TEXT text) {
  // Set before the layout is loaded: Close does nothing while this is false, so the tap that
  // replaces a missing layout depends on it.
  m_bOpen = true;
  openDialogs.push_back(this);

  // Nothing beneath may be touched while the question is up.
  // No buttons to answer with without the layout: a tap anywhere is "no".
  engine::Node* root = Add_DialogLayout(this, kLayoutPath, [this] { Close(); });
  if (!root) return;

  m_pButtonYes = Find_DialogWidget<engine::Button>(root, kLayoutPath, kButtonYesPath);
  m_pButtonNo = Find_DialogWidget<engine::Button>(root, kLayoutPath, kButtonNoPath);
  for (engine::Button* button : {m_pButtonYes, m_pButtonNo}) {
    if (!button) continue;
    button->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEvent event) { Event_ButtonTouch(sender, event); });
    if (Table_Text::Get_IsKorean()) Set_KoreanButtonImages(button);
  }

  if (auto* label = Find_DialogWidget<engine::Text>(root, kLayoutPath, kTextPath)) {
    label->setString(Table_Text::Get_Text(label, text));
  }
}

void Dialog_NormalConfirm::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  Play_SFX(SFX_BUTTON_HIT);
  if (sender == m_pButtonNo) {
    // Close may destroy this dialog, so no member is used after it.
    Close();
  } else if (sender == m_pButtonYes && m_YesAction) {
    // The action may close this dialog (and so destroy it) while it runs.
    const std::function<void()> action = m_YesAction;
    action();
  }
}

void Dialog_NormalConfirm::Close() {
  // Makes a second call harmless.
  if (!m_bOpen) return;
  // Forget must come before the removal, which can release the last reference and destroy the
  // object.
  Forget();
  removeFromParent();
}

void Dialog_NormalConfirm::Forget() {
  m_bOpen = false;
  // Removes this pointer wherever it stands, as questions need not close in the order they opened;
  // when it is already gone, as in the destructor after Close, nothing changes.
  openDialogs.erase(std::remove(openDialogs.begin(), openDialogs.end(), this), openDialogs.end());
}

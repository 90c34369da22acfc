// What the menu dialogs share in building themselves from a layout: the
// full-screen panel that keeps touches from the scene beneath, loading the
// layout (one message when it cannot be used), finding the widgets the code
// needs (one message per missing one), a tap anywhere standing in for a
// missing button, the fade of a dimmed background, and the Korean pictures
// of a button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "table/Table_Types.h"

/// A touch-enabled, swallowing panel of the visible size for the dialog to
/// put under its layout, so nothing beneath can be touched; autoreleased.
engine::Panel* Create_TouchBlocker();

/// The layout's root, autoreleased, or null (reported) when the layout is
/// missing or broken. A dialog without its layout still opens, and then
/// closes on a tap, so a broken install never traps the player.
engine::Node* Load_DialogLayout(const std::string& layoutPath);

/// Puts a touch blocker and the layout's root on `dialog` and returns the
/// root. Without a usable layout it returns null, and a tap anywhere on the
/// blocker calls `onTapWithoutLayout` (the dialog's close), so the dialog
/// still goes away.
engine::Node* Add_DialogLayout(engine::Node* dialog, const std::string& layoutPath,
                               const std::function<void()>& onTapWithoutLayout);

/// Adds the layout at `layoutPath` to `dialog` with its timeline played once
/// from the start; returns its root, or null (reported) when it cannot be used.
engine::Node* Add_PlayedLayout(engine::Node* dialog, const std::string& layoutPath);

/// Gives `button` the dialog's `onButton` listener; with no button (a broken
/// layout), a release anywhere on `blocker` calls `onTapWithoutButton`.
void Set_ButtonOrTapAnywhere(engine::Button* button, engine::Panel* blocker,
                             const engine::Widget::TouchHandler& onButton,
                             const std::function<void()>& onTapWithoutButton);

/// One frame of a dimming background: `node`'s opacity rises by `step` until
/// it reaches `target` (both 0 to 255).
void Step_DimBackground(engine::Node* node, int target, int step);

/// What the reward announcements share below their layout's root.
struct Announcement_Frame {
  engine::Node* dialog = nullptr;  ///< "Dialog", or the root when it is missing
  engine::Button* buttonOk = nullptr;
};

/// Finds the announcement's frame below `root`: its title ("text_1") showing
/// `title`, and its OK button ("ok_button") listened to by `onOk`, with the
/// Korean pictures `koreanNormal` and `koreanPressed` on a Korean device.
/// A missing widget is reported and left null.
Announcement_Frame Set_AnnouncementFrame(engine::Node* root, const std::string& layoutPath, C_R_TEXT title,
                                         const char* koreanNormal, const char* koreanPressed,
                                         const engine::Widget::TouchHandler& onOk);

/// Reports that `layoutPath` has no widget of the wanted kind at `nodePath`.
void Report_MissingWidget(const std::string& layoutPath, const std::string& nodePath);

/// The widget at `nodePath` below `root` (see LayoutLoader::find), or null,
/// reported, when it is missing or of another kind.
template <class Widget>
Widget* Find_DialogWidget(const engine::Node* root, const std::string& layoutPath,
                          const std::string& nodePath) {
  auto* widget = engine::LayoutLoader::findAs<Widget>(root, nodePath);
  if (!widget) Report_MissingWidget(layoutPath, nodePath);
  return widget;
}

/// The Korean form of a picture path: "bt_yes_norm.png" becomes
/// "bt_yes_norm_ko.png". Paths not ending in ".png" (and "") are kept.
std::string Get_KoreanImagePath(const std::string& path);

/// Swaps a button's three pictures for their Korean forms; a missing one is
/// reported and the button keeps what it can show.
void Set_KoreanButtonImages(engine::Button* button);

// What the menu dialogs share in building themselves from a layout: the
// full-screen panel that keeps touches from the scene beneath, loading the
// layout (one message when it cannot be used), finding the widgets the code
// needs (one message per missing one), and the Korean pictures of a button.
#pragma once

#include <string>

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"

/// A touch-enabled, swallowing panel of the visible size for the dialog to
/// put under its layout, so nothing beneath can be touched; autoreleased.
engine::Panel* Create_TouchBlocker();

/// The layout's root, autoreleased, or null (reported) when the layout is
/// missing or broken. A dialog without its layout still opens, and then
/// closes on a tap, so a broken install never traps the player.
engine::Node* Load_DialogLayout(const std::string& layoutPath);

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

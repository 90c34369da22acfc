// Loading a layout's tree together with a timeline over it, as every animated
// battle object and sign does. A layout that is missing or broken is reported
// once (Game_AssetReport.h); the caller chooses whether it then goes without
// it or plays an empty stand-in that ends at once. Pictures the layout names
// but the assets lack are reported once too (the first one, and how many more),
// and their nodes show nothing.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/timeline.h"

struct Game_Layout {
  engine::Node* node = nullptr;          ///< Autoreleased: it belongs to whatever it is added to.
  engine::Timeline* timeline = nullptr;  ///< Autoreleased, held still; not yet run on the node.
  explicit operator bool() const { return node != nullptr; }
};

/// The tree and a timeline of `path`, or both null (and the fault reported).
Game_Layout Load_Layout(const std::string& path);
/// The same, with an empty node and an empty timeline standing in for a broken layout.
Game_Layout Load_LayoutOrStandIn(const std::string& path);

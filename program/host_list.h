// The desktop's stand-in for the game service's own screens: a list of
// achievements or of the best survival scores, shown over the running scene.
//
// The list covers the whole screen, keeps every touch from the scene below and
// closes on a tap anywhere (or on its close button), so it can never trap the
// player. It is built from plain engine widgets in the game's font.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace voltaris {

/// One line of the list: a label on the left and a value on the right.
struct HostListRow {
  std::string label;
  std::string value;
  bool dim = false;  ///< Shown greyed (an achievement not yet earned).
};

/// The name of the list's root node on the scene, so a second request
/// replaces the first instead of stacking.
inline constexpr const char* kHostListName = "HostList";

/// Adds the list to `scene` (a shown list is replaced) and returns its root;
/// `empty` is shown when there are no rows. The root removes itself when
/// tapped.
engine::Node* showHostList(engine::Node& scene, const std::string& title,
                           const std::vector<HostListRow>& rows, const std::string& empty);

/// The back key belongs to a shown list: it closes the list on release and
/// never reaches the scene below (which would leave it, or quit from the
/// title). True when the key was taken.
bool takeBackKeyForHostList(bool released);

}  // namespace voltaris

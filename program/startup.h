// Start-up choices of the desktop program: design size, letterbox, folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/math.h"

namespace engine {
class Scene;
}

namespace voltaris {

/// The design size for a frame size in device pixels: 960 x 1280 for the
/// 4:3 tablets (768 x 1024 and 1536 x 2048), 854 x 1280 for 320 x 480, and
/// 720 x 1280 for every other frame, landscape ones included.
engine::Size designSizeForFrame(engine::Size frame);

/// Centres the 720-point game area on a widened design area: moves the scene
/// right by half the extra width and covers the side strips with the cover
/// image of that width. Returns the cover image path used, or empty.
std::string applyLetterbox(engine::Scene& scene);

/// The folder the profile is saved in when --save-dir is not given:
/// $XDG_DATA_HOME/voltaris, else $HOME/.local/share/voltaris.
std::filesystem::path defaultSaveDir();

/// The build's assets folder beside the executable (<exe dir>/assets or
/// <exe dir>/../assets), or nullopt when neither exists.
std::optional<std::filesystem::path> defaultAssetDir(const char* argv0);

}  // namespace voltaris

// Start-up choices; see startup.h.
#include "startup.h"

#include <cstdlib>
#include <system_error>

#include "app/Game_Application.h"
#include "engine/scene.h"
#include "scene/Dialog_SceneChange.h"

namespace voltaris {

engine::Size designSizeForFrame(engine::Size frame) {
  return Game_Application::Get_DesignSizeForFrame(frame);
}

std::string applyLetterbox(engine::Scene& scene) {
  // The first scene gets the same cover as every scene a scene change shows.
  return Dialog_SceneChange::Set_LetterboxCover(&scene);
}

std::filesystem::path defaultSaveDir() {
  // A relative or empty value is skipped, as the XDG rules ask, so the save folder does not depend
  // on the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / "voltaris";
  }
  const char* home = std::getenv("HOME");
  // With HOME unset or empty this becomes ./.local/share/voltaris, under the working directory.
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "voltaris";
}

std::optional<std::filesystem::path> defaultAssetDir(const char* argv0) {
  std::error_code ec;
  // The link names the real binary, so a start through a symlink still searches beside it.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = std::filesystem::absolute(argv0 ? argv0 : "", ec);
  const std::filesystem::path dir = exe.parent_path();
  // For /opt/v/bin/game: /opt/v/bin/assets, then /opt/v/assets.
  for (const auto& candidate : {dir / "assets", dir.parent_path() / "assets"}) {
    // Passing ec makes a failed check count as no folder instead of throwing.
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace voltaris

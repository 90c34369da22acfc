// Start-up choices; see startup.h.
#include "startup.h"

#include <cstdlib>
#include <system_error>

#include "engine/scene.h"
#include "engine/sprite.h"

namespace voltaris {

engine::Size designSizeForFrame(engine::Size frame) {
  if (frame == engine::Size{768, 1024} || frame == engine::Size{1536, 2048}) return {960, 1280};
  if (frame == engine::Size{320, 480}) return {854, 1280};
  return {720, 1280};
}

std::string applyLetterbox(engine::Scene& scene) {
  const float width = scene.contentSize().width;
  std::string cover;
  float offset = 0;
  if (width == 854) {
    cover = "Image/UI/Background/3gs_letterboxcover.png";
    offset = 67;
  } else if (width == 960) {
    cover = "Image/UI/Background/ipad_letterboxcover.png";
    offset = 120;
  } else {
    return {};
  }
  scene.setPositionX(offset);
  engine::Sprite* sprite = engine::Sprite::create(cover);
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(-offset, 0);
  scene.addChild(sprite);
  return cover;
}

std::filesystem::path defaultSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / "voltaris";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "voltaris";
}

std::optional<std::filesystem::path> defaultAssetDir(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = std::filesystem::absolute(argv0 ? argv0 : "", ec);
  const std::filesystem::path dir = exe.parent_path();
  for (const auto& candidate : {dir / "assets", dir.parent_path() / "assets"}) {
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace voltaris

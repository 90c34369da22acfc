// Fonts, measuring and painting with SDL_ttf; see text.h.
#include "engine/sdl/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "engine/files.h"
#include "engine/sdl/renderer.h"
#include "engine/text.h"

namespace engine::sdl {
namespace {
// Process-wide font state. Fonts are cached per file and pixel size, while bytes are kept once per
// file, so several sizes share one buffer.
struct FontLibrary {
  bool started = false;
  // The file bytes must outlive every font opened from them.
  std::map<std::string, std::shared_ptr<std::string>> files;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  // Files that could not be read or opened; later requests give up at once, so the error is not
  // printed again at each measurement.
  std::set<std::string> failed;
};

FontLibrary& library() {
  static FontLibrary lib;
  return lib;
}

const std::string& fontOrDefault(const std::string& fontFile) {
  static const std::string fallback = kDefaultFont;
  return fontFile.empty() ? fallback : fontFile;
}
}  // namespace

// Starts SDL_ttf if needed and hooks measuring and painting into Text. A repeat call skips
// TTF_Init and sets the hooks again; on failure the hooks are left untouched.
bool installText() {
  FontLibrary& lib = library();
  if (!lib.started) {
    if (TTF_Init() != 0) {
      std::cerr << "voltaris: cannot start the font renderer: " << TTF_GetError() << "\n";
      return false;
    }
    lib.started = true;
  }
  Text::setMeasurer([](std::string_view text, const std::string& fontFile, float fontSize) {
    return measureText(text, fontFile, fontSize);
  });
  Text::setPainter([](Canvas& canvas, const Text& text, const Transform& toWorld) {
    if (auto* renderer = dynamic_cast<SdlRenderer*>(&canvas)) renderer->drawText(text, toWorld);
  });
  return true;
}

void uninstallText() {
  Text::setMeasurer(nullptr);
  Text::setPainter(nullptr);
  FontLibrary& lib = library();
  // Order matters: fonts are closed while their bytes still exist and before TTF_Quit. Pointers
  // handed out by openFont are dead from here on.
  for (auto& [key, font] : lib.fonts) TTF_CloseFont(font);
  lib.fonts.clear();
  lib.files.clear();
  lib.failed.clear();
  if (lib.started) TTF_Quit();
  lib.started = false;
}

TTF_Font* openFont(const std::string& fontFile, int pixelSize) {
  FontLibrary& lib = library();
  if (!lib.started) return nullptr;
  const std::string& file = fontOrDefault(fontFile);
  const auto key = std::make_pair(file, pixelSize);
  // The cache comes before the failed set, so a size already open stays usable even if another
  // size of the file failed.
  if (auto it = lib.fonts.find(key); it != lib.fonts.end()) return it->second;
  if (lib.failed.count(file)) return nullptr;
  auto& bytes = lib.files[file];
  if (!bytes) {
    std::string error;
    auto data = Files::read(file, &error);
    if (!data) {
      std::cerr << "voltaris: font " << file << ": " << error << "\n";
      lib.failed.insert(file);
      lib.files.erase(file);
      return nullptr;
    }
    bytes = std::make_shared<std::string>(std::move(*data));
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
  // The 1 makes SDL_ttf close rw, even when opening fails. The font keeps reading from bytes,
  // which is not copied.
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    std::cerr << "voltaris: font " << file << ": not a usable TrueType font (" << TTF_GetError() << ")\n";
    lib.failed.insert(file);
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  lib.fonts.emplace(key, font);
  return font;
}

Size measureText(std::string_view text, const std::string& fontFile, float fontSize) {
  // Fonts open at whole pixels, at least 1, and the result is scaled back at the end: at fontSize
  // 20.4 the font opens at 20, and a width of 100 becomes 102.
  const int pixels = std::max(1, int(std::lround(fontSize)));
  TTF_Font* font = openFont(fontFile, pixels);
  if (!font) {
    return Text::estimateSize(text, fontSize);  // a missing font must not move the layout
  }
  int widest = 0, lines = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string line(text.substr(start, end == std::string_view::npos ? end : end - start));
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    // Empty lines count too: a text ending in a newline is one line taller, and an empty text is
    // one line high.
    ++lines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const int lineSkip = TTF_FontLineSkip(font);
  return {float(widest) * fontSize / float(pixels), float(lines * lineSkip) * fontSize / float(pixels)};
}

}  // namespace engine::sdl

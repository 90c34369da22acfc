// Text with SDL_ttf: fonts loaded from the assets, measuring and painting.
//
// `installText` hands the engine a measurer (so text nodes get their real size
// in points) and a painter (drawing through an `SdlRenderer`). Call it before
// making text nodes: a node measures itself when its string or font changes.
#pragma once

#include <string>
#include <string_view>

#include "engine/math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

/// The font used when a text names none.
inline constexpr const char* kDefaultFont = "Font/NanumBarunGothic.ttf";

/// Starts SDL_ttf and installs the measurer and painter; false when SDL_ttf
/// cannot start (texts then keep the engine's estimate and draw nothing).
bool installText();
/// Removes the hooks and closes every font.
void uninstallText();

/// The font asset at a pixel size, opened once and kept. Null when the asset
/// is missing or broken; the first failure per file prints one message.
TTF_Font* openFont(const std::string& fontFile, int pixelSize);

/// The size of `text` in points, lines broken at '\n'.
Size measureText(std::string_view text, const std::string& fontFile, float fontSize);

}  // namespace engine::sdl

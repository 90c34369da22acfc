// Checks that sound and font bytes are what they claim to be, without a sound
// card or a window, for asset checks and tools: a sound is decoded to its last
// sample and a font is opened and drawn with the font library the text
// renderer uses (FreeType), so a file that would fail at run time fails here.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Decodes Ogg Vorbis bytes to the end. True when every page is whole and
/// intact, the last one closes the stream and every sample it promises
/// decodes; otherwise false and `error` says what is wrong. `seconds` gets the
/// length.
bool probeOggVorbis(std::string_view bytes, std::string* error = nullptr, double* seconds = nullptr);

/// Opens a TrueType or OpenType font and draws every character of
/// `sampleUtf8` (control characters aside) at 24 px with light hinting, as
/// the text renderer does. False (and `error`) when the table directory
/// reaches past the end of the file, the font does not open, a character has
/// no glyph or a glyph fails to load or draw.
bool probeFont(std::string_view bytes, std::string_view sampleUtf8, std::string* error = nullptr);

}  // namespace engine

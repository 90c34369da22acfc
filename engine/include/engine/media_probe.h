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

/// Walks the pages of Ogg bytes without decoding them, cheaply enough to run
/// as a sound is loaded: true when every page is whole, its checksum holds,
/// nothing follows the last page and that page ends the stream; otherwise
/// false and `error` names the first fault ("damaged Ogg page at byte N",
/// "cut short: ..."). A decoder plays such a file as far as it goes without a
/// word, so this is how a run finds out.
bool checkOggPages(std::string_view bytes, std::string* error = nullptr);

/// Opens a TrueType or OpenType font and draws every character of
/// `sampleUtf8` (control characters aside) at 24 px with light hinting, as
/// the text renderer does. False (and `error`) when the table directory
/// reaches past the end of the file, the font does not open, a character has
/// no glyph or a glyph fails to load or draw.
bool probeFont(std::string_view bytes, std::string_view sampleUtf8, std::string* error = nullptr);

}  // namespace engine

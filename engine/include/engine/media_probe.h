// Checks that sound and font bytes are what they claim to be, without a sound
// card or a font renderer, for asset checks and tools.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Decodes Ogg Vorbis bytes to the end. True when the whole stream decodes;
/// otherwise false and `error` says what is wrong. `seconds` gets the length.
bool probeOggVorbis(std::string_view bytes, std::string* error = nullptr, double* seconds = nullptr);

/// Checks the header and table directory of a TrueType or OpenType font.
bool probeFont(std::string_view bytes, std::string* error = nullptr);

}  // namespace engine

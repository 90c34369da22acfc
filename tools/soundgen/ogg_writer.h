// Encodes a generated signal as an Ogg Vorbis file. The stream serial number and the comments are fixed, so
// the same samples always give the same bytes, and the final granule position is the exact sample count,
// so a decoder returns precisely the frames that were rendered (which seamless loops rely on).
#pragma once

#include <string>

#include "dsp.h"

namespace soundgen {

/// Writes `mono` to `path` at Vorbis quality `quality` (-0.1 .. 1.0). Writes through a temporary file beside
/// `path` and renames it into place. Returns false and fills `error` (naming the file) on failure.
bool WriteOgg(const std::string& path, const Mono& mono, double quality, std::string& error);
/// The same for a stereo signal.
bool WriteOgg(const std::string& path, const Stereo& stereo, double quality, std::string& error);

}  // namespace soundgen

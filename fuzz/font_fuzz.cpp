// Fuzzes the font check with whole font files: the table directory walk, and
// the opening and drawing of a sample with FreeType, as the asset check does.
//
// Every input must either be refused with one line saying what is wrong, or
// pass. The seeds, made in the build from the game's two fonts, hold the
// glyphs of the sample only, so most mutations reach the drawing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/media_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string error;
  // The sample fuzz/CMakeLists.txt makes the seeds for.
  const bool ok = engine::probeFont(input, "0123456789 AB:x", &error);
  if (ok ? !error.empty() : error.empty() || error.find('\n') != std::string::npos) {
    std::fprintf(stderr, "font_fuzz: %s for an input of %zu bytes: %s\n",
                 ok ? "an error on a pass" : "a bad refusal", size, error.c_str());
    std::abort();
  }
  return 0;
}

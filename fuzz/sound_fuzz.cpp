// Fuzzes the sound check with whole Ogg Vorbis files: the page walk and the
// decode to the last sample that the asset check runs on every sound.
//
// Every input must either be refused with one line saying what is wrong, or
// pass with a length that is a real number of seconds. Each input is tried as
// it is and with its page checksums made right, so mutations also reach the
// Vorbis decoder behind the page checks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/media_probe.h"

namespace {

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, over
// the page with its checksum field zeroed.
uint32_t OggCrc(std::string_view page) {
  uint32_t crc = 0;
  for (const char c : page) {
    crc ^= uint32_t(uint8_t(c)) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// The checksum of every whole page made right.
std::string WithPageCrcsFixed(std::string ogg) {
  for (std::size_t at = 0; at + 27 <= ogg.size() && ogg.compare(at, 4, "OggS") == 0;) {
    const std::size_t segments = uint8_t(ogg[at + 26]);
    if (at + 27 + segments > ogg.size()) break;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += uint8_t(ogg[at + 27 + i]);
    const std::size_t length = 27 + segments + body;
    if (at + length > ogg.size()) break;
    for (int i = 0; i < 4; ++i) ogg[at + 22 + std::size_t(i)] = 0;
    const uint32_t crc = OggCrc(std::string_view(ogg).substr(at, length));
    for (int i = 0; i < 4; ++i) ogg[at + 22 + std::size_t(i)] = char(crc >> (8 * i));  // little-endian
    at += length;
  }
  return ogg;
}

void Check(const std::string& input) {
  std::string error;
  double seconds = -1;
  const bool ok = engine::probeOggVorbis(input, &error, &seconds);
  if (ok ? !error.empty() || !std::isfinite(seconds) || seconds < 0
         : error.empty() || error.find('\n') != std::string::npos) {
    std::fprintf(stderr, "sound_fuzz: %s for an input of %zu bytes: %s\n",
                 ok ? "a bad length" : "a bad refusal", input.size(), error.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  Check(input);
  if (const std::string fixed = WithPageCrcsFixed(input); fixed != input) Check(fixed);
  return 0;
}

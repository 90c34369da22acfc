// Sound and font probes; see media_probe.h.
#include "engine/media_probe.h"

#include <vorbis/vorbisfile.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

struct Memory {
  std::string_view bytes;
  std::size_t at = 0;
};

size_t readMemory(void* out, size_t size, size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  const std::size_t want = size * count;
  const std::size_t n = std::min(want, m->bytes.size() - m->at);
  std::memcpy(out, m->bytes.data() + m->at, n);
  m->at += n;
  return size ? n / size : 0;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  long long base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? static_cast<long long>(m->at)
                                        : static_cast<long long>(m->bytes.size());
  const long long to = base + offset;
  if (to < 0 || to > static_cast<long long>(m->bytes.size())) return -1;
  m->at = static_cast<std::size_t>(to);
  return 0;
}

long tellMemory(void* source) {
  return static_cast<long>(static_cast<Memory*>(source)->at);
}

uint32_t bigEndian32(std::string_view b, std::size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
         uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool probeOggVorbis(std::string_view bytes, std::string* error, double* seconds) {
  Memory memory{bytes, 0};
  OggVorbis_File file;
  const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
    return fail(error, "not an Ogg Vorbis stream");
  std::vector<char> buffer(16384);
  int section = 0;
  long got = 0;
  bool ok = true;
  while ((got = ov_read(&file, buffer.data(), int(buffer.size()), 0, 2, 1, &section)) != 0) {
    if (got < 0) {
      ok = fail(error, "corrupt Ogg Vorbis data");
      break;
    }
  }
  if (ok && seconds) *seconds = ov_time_total(&file, -1);
  ov_clear(&file);
  return ok;
}

bool probeFont(std::string_view bytes, std::string* error) {
  if (bytes.size() < 12) return fail(error, "too short for a font");
  const uint32_t tag = bigEndian32(bytes, 0);
  if (tag != 0x00010000u && tag != 0x4F54544Fu /* OTTO */ && tag != 0x74727565u /* true */) {
    return fail(error, "not a TrueType or OpenType font");
  }
  const std::size_t tables = (uint8_t(bytes[4]) << 8) | uint8_t(bytes[5]);
  if (tables == 0 || 12 + tables * 16 > bytes.size()) return fail(error, "font table directory is cut short");
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = 12 + i * 16;
    const uint64_t offset = bigEndian32(bytes, entry + 8), length = bigEndian32(bytes, entry + 12);
    if (offset + length > bytes.size()) return fail(error, "a font table lies beyond the end of the file");
  }
  return true;
}

}  // namespace engine

// Sound and font probes; see media_probe.h.
//
// A cut Ogg file still opens and decodes as far as it goes, so the probe also
// walks the pages itself: a cut leaves a partial page at the end or, when it
// falls between pages, a last page that does not close the stream. A font
// whose table list is sound but whose tables are garbage only shows itself
// when glyphs are looked up and drawn, so the probe draws a sample.
#include "engine/media_probe.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <set>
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

// The first fault of the page sequence, or "" when every page is whole, its
// checksum holds, nothing follows the last page and that page ends the stream.
std::string oggPageFault(std::string_view bytes) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, long(bytes.size()));
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, long(bytes.size()));
  std::size_t pageStart = 0;  // bytes
  bool lastPageEnds = false;
  std::string fault;
  ogg_page page;
  while (true) {
    const long length = ogg_sync_pageseek(&sync, &page);
    if (length == 0) break;  // no further whole page
    if (length < 0) {
      fault = "damaged Ogg page at byte " + std::to_string(pageStart);
      break;
    }
    pageStart += std::size_t(length);
    lastPageEnds = ogg_page_eos(&page) != 0;
  }
  ogg_sync_clear(&sync);
  if (!fault.empty()) return fault;
  if (pageStart < bytes.size()) {
    return "cut short: the Ogg page at byte " + std::to_string(pageStart) + " is incomplete";
  }
  if (!lastPageEnds) return "cut short: the last Ogg page does not end the stream";
  return "";
}

// Decodes one UTF-8 sequence at `at` and moves past it; kNotUtf8 when the
// bytes there are not UTF-8.
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;
char32_t nextCodepoint(std::string_view text, std::size_t& at) {
  const auto lead = uint8_t(text[at++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF8 || at + std::size_t(extra) > text.size()) return kNotUtf8;
  char32_t code = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto next = uint8_t(text[at++]);
    if ((next & 0xC0) != 0x80) return kNotUtf8;
    code = code << 6 | (next & 0x3F);
  }
  return code;
}

std::string describeCodepoint(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", unsigned(code));
  return name;
}

// FreeType's own list of error messages (its library may be built without them).
struct FreetypeError {
  int code;
  const char* message;
};
// clang-format off
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST };
const FreetypeError kFreetypeErrors[] =
#include FT_ERRORS_H
    // clang-format on

    std::string freetypeReason(FT_Error code) {
  for (const FreetypeError& known : kFreetypeErrors)
    if (known.code == code) return known.message;
  return "FreeType error " + std::to_string(code);
}

// The table directory must lie inside the file and every table it lists too:
// a cut font can otherwise open and fail only on the glyphs past the cut.
bool checkTableDirectory(std::string_view bytes, std::string* error) {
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

bool isBlankCharacter(char32_t code) {
  return code == 0x20 || code == 0xA0 || code == 0x3000 || (code >= 0x2000 && code <= 0x200B);
}

// Draws each distinct character of the sample in an opened face. Garbage in a
// table FreeType accepts shows as a glyph without ink or a size past all
// reason, so those fail too.
bool drawSample(FT_Face face, std::string_view sampleUtf8, std::string* error) {
  constexpr FT_UInt kPixels = 24;
  constexpr FT_Pos kLargest = 4 * kPixels;  // pixels; no real glyph or line is four ems
  if (FT_Error e = FT_Set_Pixel_Sizes(face, 0, kPixels)) {
    return fail(error, "cannot size the font: " + freetypeReason(e));
  }
  const FT_Pos lineHeight = face->size->metrics.height / 64;  // 26.6 fixed point to pixels
  if (lineHeight <= 0 || lineHeight > kLargest) {
    return fail(error,
                "line height of " + std::to_string(lineHeight) + " px at " + std::to_string(kPixels) + " px");
  }
  std::set<char32_t> drawn;
  for (std::size_t at = 0; at < sampleUtf8.size();) {
    const char32_t code = nextCodepoint(sampleUtf8, at);
    if (code == kNotUtf8) return fail(error, "the sample text is not UTF-8");
    if (code < 0x20 || !drawn.insert(code).second) continue;
    const std::string what = "the glyph for " + describeCodepoint(code);
    const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(code));
    if (glyph == 0) return fail(error, "has no glyph for " + describeCodepoint(code));
    if (FT_Error e = FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT)) {
      return fail(error, what + " does not load: " + freetypeReason(e));
    }
    if (FT_Error e = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
      return fail(error, what + " does not draw: " + freetypeReason(e));
    }
    const FT_Pos advance = face->glyph->advance.x / 64;  // pixels
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (advance <= 0 || advance > kLargest) {
      return fail(error, what + " advances " + std::to_string(advance) + " px");
    }
    if (FT_Pos(bitmap.width) > kLargest || FT_Pos(bitmap.rows) > kLargest) {
      return fail(error, what + " draws " + std::to_string(bitmap.width) + " x " +
                             std::to_string(bitmap.rows) + " px");
    }
    if (!isBlankCharacter(code) && (bitmap.width == 0 || bitmap.rows == 0)) {
      return fail(error, what + " draws nothing");
    }
  }
  return true;
}

}  // namespace

bool probeOggVorbis(std::string_view bytes, std::string* error, double* seconds) {
  Memory memory{bytes, 0};
  OggVorbis_File file;
  const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
    return fail(error, "not an Ogg Vorbis stream");
  bool ok = true;
  if (const std::string fault = oggPageFault(bytes); !fault.empty()) ok = fail(error, fault);
  std::vector<char> buffer(16384);
  int section = 0;
  long got = 0;
  ogg_int64_t samples = 0;  // per channel
  while (ok && (got = ov_read(&file, buffer.data(), int(buffer.size()), 0, 2, 1, &section)) != 0) {
    if (got < 0) {
      ok = fail(error, "corrupt Ogg Vorbis data");
      break;
    }
    samples += got / (2 * ov_info(&file, section)->channels);
  }
  const ogg_int64_t promised = ov_pcm_total(&file, -1);
  if (ok && samples < promised) {
    ok = fail(error, "cut short: decodes " + std::to_string(samples) + " of " + std::to_string(promised) +
                         " samples");
  }
  if (ok && seconds) *seconds = ov_time_total(&file, -1);
  ov_clear(&file);
  return ok;
}

bool checkOggPages(std::string_view bytes, std::string* error) {
  const std::string fault = oggPageFault(bytes);
  return fault.empty() || fail(error, fault);
}

bool probeFont(std::string_view bytes, std::string_view sampleUtf8, std::string* error) {
  if (!checkTableDirectory(bytes, error)) return false;
  FT_Library library = nullptr;
  if (FT_Error e = FT_Init_FreeType(&library))
    return fail(error, "cannot start FreeType: " + freetypeReason(e));
  FT_Face face = nullptr;
  bool ok = false;
  if (FT_Error e = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                      FT_Long(bytes.size()), 0, &face)) {
    fail(error, "the font does not open: " + freetypeReason(e));
  } else {
    ok = drawSample(face, sampleUtf8, error);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return ok;
}

}  // namespace engine

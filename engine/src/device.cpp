// Device language; see device.h.
#include "engine/device.h"

#include <cstring>
#include <string_view>

namespace engine {
namespace {
// One process-wide language, English until set, plus a table that turns two-letter codes into
// languages. The lenient lookup goes through the strict one.
Language gLanguage = Language::English;

struct Entry {
  const char* code;
  Language language;
};
constexpr Entry kCodes[] = {
    {"en", Language::English},  {"zh", Language::Chinese},   {"fr", Language::French},
    {"it", Language::Italian},  {"de", Language::German},    {"es", Language::Spanish},
    {"nl", Language::Dutch},    {"ru", Language::Russian},   {"ko", Language::Korean},
    {"ja", Language::Japanese}, {"hu", Language::Hungarian}, {"pt", Language::Portuguese},
    {"ar", Language::Arabic},
};
}  // namespace

Language Device::language() {
  return gLanguage;
}
void Device::setLanguage(Language language) {
  gLanguage = language;
}

Language Device::languageFromCode(const char* code) {
  if (!code) return Language::English;
  // Only the first two characters count, so "fr-CA" becomes "fr" and gives French; an unknown code
  // such as "xx" falls back to English.
  return languageNamed(std::string_view(code, strnlen(code, 2))).value_or(Language::English);
}

// Exact, case-sensitive match on the whole code: "ko-KR" yields nullopt.
std::optional<Language> Device::languageNamed(std::string_view code) {
  for (const auto& entry : kCodes) {
    if (code == entry.code) return entry.language;
  }
  return std::nullopt;
}

}  // namespace engine

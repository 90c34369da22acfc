// The device the game runs on: its current language.
//
// The desktop program sets the language from `--lang` or the environment; tests
// set it directly. The numbering follows the usual engine language list, where
// English is 0 and Korean is 8, because the game compares against those values.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Language {
  English = 0,
  Chinese = 1,
  French = 2,
  Italian = 3,
  German = 4,
  Spanish = 5,
  Dutch = 6,
  Russian = 7,
  Korean = 8,
  Japanese = 9,
  Hungarian = 10,
  Portuguese = 11,
  Arabic = 12,
};

class Device {
 public:
  /// The current language; English until set.
  static Language language();
  static void setLanguage(Language language);

  /// Maps a locale or language code ("ko", "ko_KR.UTF-8", "en_US", "fr") to a
  /// language; anything unknown is English.
  static Language languageFromCode(const char* code);
  /// The language of an exact two-letter code ("ko", "en"); none for anything
  /// else, so a document can refuse a misspelt one.
  static std::optional<Language> languageNamed(std::string_view code);
};

}  // namespace engine

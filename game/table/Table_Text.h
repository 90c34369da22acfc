// The display texts that the code writes onto text widgets, in Korean on Korean
// devices and in English elsewhere, plus the Korean names of robot parts and
// slot labels, and the descrambling of table files.
//
// The texts are built in; the class has no state, so any instance serves and
// every operation is also callable on the class.
#pragma once

#include <cstddef>
#include <string>

#include "engine/device.h"
#include "engine/text.h"
#include "table/Table_Types.h"

class Table_Text {
 public:
  /// Font that Korean texts need; set on the widget when the text is Korean.
  static constexpr const char* kKoreanFont = "Font/NanumBarunGothic.ttf";

  /// True when the device language is Korean (the only language besides English).
  static bool Get_IsKorean() { return engine::Device::language() == engine::Language::Korean; }

  /// The text of `text` in the device language; on a Korean device also sets the
  /// Korean font on `widget` (which may be null). Does not set the widget's string.
  /// A value outside 0 to 22 gives the empty text.
  static std::string Get_Text(engine::Text* widget, C_R_TEXT text) { return Get_TextFor(widget, text); }

  /// The same for any widget type with setFontFile(const std::string&).
  template <typename Widget>
  static std::string Get_TextFor(Widget* widget, C_R_TEXT text) {
    if (Get_IsKorean()) {
      if (widget != nullptr) widget->setFontFile(kKoreanFont);
      return Get_KoreanText(text);
    }
    return Get_EnglishText(text);
  }

  /// The English text of a value, empty outside 0 to 22.
  static std::string Get_EnglishText(C_R_TEXT text);
  /// The Korean text of a value, empty outside 0 to 22.
  static std::string Get_KoreanText(C_R_TEXT text);

  /// Korean name of an English part name (exact, case-sensitive match), or the
  /// name unchanged when it has none. Makes no language test.
  static std::string Get_PartsNameText(const std::string& name);
  /// Korean form of a slot label ("HEAD", "BODY", "ARM 1", "ARM 2", "LEGS"); any
  /// other text comes back unchanged. Makes no language test.
  static std::string Get_PartsTypeText(const std::string& label);

  /// Descrambles the raw bytes of a table file (the same repeating-key XOR that
  /// scrambles them). The result has `size` bytes.
  static std::string Get_DecryptData(const char* data, std::size_t size);
};

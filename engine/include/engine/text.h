// A node that draws one string in a TrueType font.
//
// Lines break at '\n' and are centred on each other. The content size is the
// measured size of the string, which needs the font: a backend installs a
// `TextMeasurer` (the SDL backend measures with the real font); without one a
// fixed estimate of the font size is used, so headless layouts stay stable.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Node {
 public:
  static Text* create(std::string_view text = {}, std::string_view fontFile = {}, float fontSize = 24);
  Text();

  void setString(std::string_view text);
  const std::string& string() const { return text_; }
  /// Font asset path ("Font/NanumBarunGothic.ttf").
  void setFontFile(const std::string& fontFile);
  const std::string& fontFile() const { return fontFile_; }
  void setFontSize(float points);
  float fontSize() const { return fontSize_; }
  /// The colour of the glyphs (the node colour tints them further).
  void setTextColor(Color4 color) { textColor_ = color; }
  Color4 textColor() const { return textColor_; }
  void setAlignment(TextAlign align) { align_ = align; }
  TextAlign alignment() const { return align_; }

  /// Size of the string in points with the current font.
  Size measuredSize() const { return contentSize(); }

  /// The size of a string without its font: a glyph 0.6 of the font size
  /// wide, a line 1.2 high. Backends use it too when a font is missing, so a
  /// layout does not move.
  static Size estimateSize(std::string_view text, float fontSize);

  /// Measures a string in a font; installed by a backend that has fonts.
  using TextMeasurer =
      std::function<Size(std::string_view text, const std::string& fontFile, float fontSize)>;
  static void setMeasurer(TextMeasurer measurer);
  /// Draws text; installed by a backend that can render glyphs.
  using TextPainter = std::function<void(Canvas&, const Text&, const Transform& toWorld)>;
  static void setPainter(TextPainter painter);

  void draw(Canvas& canvas, const Transform& toWorld) override;

 private:
  void remeasure();

  std::string text_;
  std::string fontFile_;
  float fontSize_ = 24;
  Color4 textColor_;
  TextAlign align_ = TextAlign::Center;
};

}  // namespace engine

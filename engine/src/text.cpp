// Text nodes; see text.h.
#include "engine/text.h"

#include <algorithm>

#include "engine/canvas.h"

namespace engine {
namespace {
// Keeps a text node's content size in step with its string, font and font size, and leaves the
// drawing to a painter shared by the whole process. A change to the text or font remeasures
// through the shared measurer, or by a rough estimate while none is set. Installing a measurer
// does not resize existing nodes, so it belongs before they are created.
Text::TextMeasurer gMeasurer;
Text::TextPainter gPainter;

}  // namespace

// UTF-8 continuation bytes do not count as glyphs.
Size Text::estimateSize(std::string_view text, float fontSize) {
  int lines = 1, longest = 0, current = 0;
  for (unsigned char ch : text) {
    if (ch == '\n') {
      ++lines;
      current = 0;
    } else if ((ch & 0xC0) != 0x80) {
      longest = std::max(longest, ++current);
    }
  }
  // "ab\ncde" at size 10 has a longest line of 3 and 2 lines, giving 18 by 24. Empty text still
  // counts as one line, with no width.
  return {float(longest) * fontSize * 0.6f, float(lines) * fontSize * 1.2f};
}

Text::Text() {
  setAnchorPoint({0.5f, 0.5f});
}

Text* Text::create(std::string_view text, std::string_view fontFile, float fontSize) {
  auto* node = autoreleased<Text>();
  node->text_ = text;
  node->fontFile_ = fontFile;
  node->fontSize_ = fontSize;
  node->remeasure();
  return node;
}

void Text::setString(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  remeasure();
}

void Text::setFontFile(const std::string& fontFile) {
  fontFile_ = fontFile;
  remeasure();
}

void Text::setFontSize(float points) {
  fontSize_ = points;
  remeasure();
}

void Text::setMeasurer(TextMeasurer measurer) {
  gMeasurer = std::move(measurer);
}
void Text::setPainter(TextPainter painter) {
  gPainter = std::move(painter);
}

void Text::remeasure() {
  setContentSize(gMeasurer ? gMeasurer(text_, fontFile_, fontSize_) : estimateSize(text_, fontSize_));
}

void Text::draw(Canvas& canvas, const Transform& toWorld) {
  if (gPainter && !text_.empty() && displayedOpacity() > 0) gPainter(canvas, *this, toWorld);
}

}  // namespace engine

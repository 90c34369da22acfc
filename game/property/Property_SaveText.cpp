// The save text readers; see Property_SaveText.h.
#include "property/Property_SaveText.h"

#include <charconv>
#include <system_error>

namespace property_savetext {

bool ReadInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  int parsed = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars stops at the first character it cannot use and still reports success, so "12x"
  // gives 12 with end on the x; the comparison with last refuses it. A number too large for int
  // comes back through ec.
  const auto [end, ec] = std::from_chars(first, last, parsed);
  if (ec != std::errc() || end != last) return false;
  value = parsed;
  return true;
}

bool ReadRecord(std::string_view text, std::array<int, 3>& values, std::string* error) {
  std::array<int, 3> read{};
  std::size_t field = 0;
  std::size_t start = 0;
  // The loop goes one step past the text so that its end closes the last field as a slash would:
  // "4/0/12" closes fields at 1, 3 and 6.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '/') continue;
    // Tested before read[field] is used, because a fourth field would index past the array.
    if (field == read.size()) {
      if (error) *error = "record \"" + std::string(text) + "\" has more than three fields";
      return false;
    }
    if (!ReadInt(text.substr(start, i - start), read[field])) {
      if (error) *error = "record \"" + std::string(text) + "\" has a field that is not a number";
      return false;
    }
    ++field;
    start = i + 1;
  }
  if (field != read.size()) {
    if (error) *error = "record \"" + std::string(text) + "\" has fewer than three fields";
    return false;
  }
  values = read;
  return true;
}

std::string WriteRecord(int a, int b, int c) {
  return std::to_string(a) + "/" + std::to_string(b) + "/" + std::to_string(c);
}

}  // namespace property_savetext

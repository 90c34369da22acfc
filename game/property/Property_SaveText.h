// Strict readers for the profile's save text: whole signed decimal numbers and
// the three-number records ("act/stage/stars", "slot/index/level").
//
// The stored profile is outside input: a number that is empty, has a sign
// without digits, any other character, or does not fit an int is refused, so
// a damaged save is noticed at load time instead of turning into nonsense.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace property_savetext {

/// Reads `text` as one whole signed decimal int (leading zeros allowed, no '+',
/// no spaces). False, with `value` untouched, for anything else.
bool ReadInt(std::string_view text, int& value);

/// Reads a record of exactly three numbers separated by slashes. False with a
/// short reason in `error` when the record has another number of fields or a
/// field is not a number.
bool ReadRecord(std::string_view text, std::array<int, 3>& values, std::string* error = nullptr);

/// "a/b/c" with each number as "%d".
std::string WriteRecord(int a, int b, int c);

}  // namespace property_savetext

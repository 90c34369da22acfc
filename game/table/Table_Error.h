// The one error a table raises when its file cannot be used.
//
// The game assumes well-formed table files; when one is missing, does not
// descramble into JSON or lacks a required member, building the table stops
// with this exception. Its message names the file and the fault, for example
// `Table/robotparts: parts.head[3]: missing string member "path"`, and the
// program prints it at the top and exits.
#pragma once

#include <stdexcept>
#include <string>

class Table_Error : public std::runtime_error {
 public:
  /// `message` is the whole text shown to the player or developer.
  explicit Table_Error(const std::string& message) : std::runtime_error(message) {}
};

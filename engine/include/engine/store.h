// A key/value store of strings kept in one file, written atomically.
//
// Every change is written at once: to a temporary file beside the store, which
// is flushed to disk and then renamed over the old file, so a crash or a kill
// during a save leaves either the old or the new file, never half of one.
// File format: a header line, then for each entry "<key bytes> <value bytes>\n"
// followed by the key, the value and a newline, and a closing "end\n". Values
// may hold any bytes.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
 public:
  /// A store backed by `file`; nothing is read until `load`.
  explicit KeyValueStore(std::filesystem::path file);

  /// Reads the file. A missing file is an empty store. A file that cannot be
  /// read or is corrupt leaves the store empty, is moved aside to
  /// "<file>.corrupt" (so nothing is destroyed) and gives false with a message
  /// naming the path and the fault.
  bool load(std::string* error = nullptr);

  std::optional<std::string> get(std::string_view key) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  /// Sets a value and writes the file. On a write failure the previous file is
  /// untouched, the value is kept in memory (a later write saves it) and the
  /// result is false with a message naming the path and the fault.
  bool set(std::string_view key, std::string_view value, std::string* error = nullptr);
  bool remove(std::string_view key, std::string* error = nullptr);
  const std::filesystem::path& file() const { return file_; }
  std::size_t size() const { return values_.size(); }

  /// The process-wide store the game uses; opened by the program (or a test)
  /// with `openShared`. Until then it lives in memory only.
  static KeyValueStore& shared();
  static bool openShared(const std::filesystem::path& file, std::string* error = nullptr);

 private:
  bool write(std::string* error) const;

  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine

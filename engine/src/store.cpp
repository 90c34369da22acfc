// The atomic on-disk key/value store; see store.h.
#include "engine/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
constexpr std::string_view kHeader = "voltaris-store 1\n";
constexpr std::string_view kFooter = "end\n";

std::string systemError() {
  return std::strerror(errno);
}

// Parses the whole file; on a fault returns false with what is wrong.
bool parse(std::string_view data, std::map<std::string, std::string, std::less<>>& out, std::string& fault) {
  if (data.substr(0, kHeader.size()) != kHeader) {
    fault = "not a store file (bad header)";
    return false;
  }
  std::size_t at = kHeader.size();
  while (true) {
    if (data.substr(at) == kFooter) return true;
    const std::size_t eol = data.find('\n', at);
    if (eol == std::string_view::npos) {
      fault = "truncated at byte " + std::to_string(at);
      return false;
    }
    unsigned long keyLength = 0, valueLength = 0;
    const std::string line(data.substr(at, eol - at));
    char extra = 0;
    if (std::sscanf(line.c_str(), "%lu %lu%c", &keyLength, &valueLength, &extra) != 2) {
      fault = "bad entry header at byte " + std::to_string(at);
      return false;
    }
    at = eol + 1;
    if (keyLength > data.size() || valueLength > data.size() ||
        at + keyLength + valueLength + 1 > data.size() || data[at + keyLength + valueLength] != '\n') {
      fault = "truncated entry at byte " + std::to_string(at);
      return false;
    }
    out[std::string(data.substr(at, keyLength))] = std::string(data.substr(at + keyLength, valueLength));
    at += keyLength + valueLength + 1;
  }
}
}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {}

bool KeyValueStore::load(std::string* error) {
  values_.clear();
  if (file_.empty()) return true;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return true;
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  std::string fault;
  if (!in || in.bad()) {
    fault = "cannot read: " + systemError();
  } else if (parse(bytes.str(), values_, fault)) {
    return true;
  }
  values_.clear();
  // Keep the unreadable file for the player (or a developer) instead of
  // overwriting it with the next save.
  std::filesystem::path aside = file_;
  aside += ".corrupt";
  std::filesystem::rename(file_, aside, ec);
  if (error) {
    *error = file_.string() + ": " + fault + (ec ? "" : "; kept as " + aside.string());
  }
  return false;
}

std::optional<std::string> KeyValueStore::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

bool KeyValueStore::set(std::string_view key, std::string_view value, std::string* error) {
  values_[std::string(key)] = std::string(value);
  return write(error);
}

bool KeyValueStore::remove(std::string_view key, std::string* error) {
  auto it = values_.find(key);
  if (it == values_.end()) return true;
  values_.erase(it);
  return write(error);
}

bool KeyValueStore::write(std::string* error) const {
  if (file_.empty()) return true;
  std::string data(kHeader);
  for (const auto& [key, value] : values_) {
    data += std::to_string(key.size()) + " " + std::to_string(value.size()) + "\n";
    data += key;
    data += value;
    data += '\n';
  }
  data += kFooter;

  auto fail = [&](const std::string& why) {
    if (error) *error = file_.string() + ": " + why;
    return false;
  };
  std::error_code ec;
  if (file_.has_parent_path()) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return fail("cannot create folder: " + ec.message());
  }
  std::filesystem::path temp = file_;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write: " + systemError());
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = systemError();
      ::close(fd);
      ::unlink(temp.c_str());
      return fail("cannot write: " + why);
    }
    written += std::size_t(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string why = systemError();
    ::unlink(temp.c_str());
    return fail("cannot flush: " + why);
  }
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    const std::string why = systemError();
    ::unlink(temp.c_str());
    return fail("cannot replace: " + why);
  }
  // Make the rename itself durable.
  const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

KeyValueStore& KeyValueStore::shared() {
  static KeyValueStore store{std::filesystem::path()};
  return store;
}

bool KeyValueStore::openShared(const std::filesystem::path& file, std::string* error) {
  shared() = KeyValueStore(file);
  return shared().load(error);
}

}  // namespace engine

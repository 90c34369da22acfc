// The atomic on-disk key/value store and its writer's lock; see store.h.
#include "engine/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace engine {
namespace {
constexpr std::string_view kHeader = "voltaris-store 1\n";
constexpr std::string_view kFooter = "end\n";
constexpr std::string_view kTemporaryInfix = ".tmp.";

// Numbers this process's temporary files, so no two saves share one.
unsigned long temporaryCounter = 0;

std::string systemError() {
  return std::strerror(errno);
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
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

// Flushes and closes `fd`, closing it whatever the flush gives; 0, or the
// errno of the first fault.
int syncAndClose(int fd, KeyValueStore::SyncFunction sync) {
  int fault = sync(fd) == 0 ? 0 : errno;
  // close releases the descriptor even when it reports an error.
  if (::close(fd) != 0 && fault == 0) fault = errno;
  return fault;
}
}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, SyncFunction sync)
    : file_(std::move(file)), sync_(sync ? sync : ::fsync) {}

KeyValueStore::~KeyValueStore() {
  releaseLock();
}

KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept
    : file_(std::move(other.file_)),
      sync_(other.sync_),
      values_(std::move(other.values_)),
      lock_(std::exchange(other.lock_, Lock::NotTaken)),
      lockFd_(std::exchange(other.lockFd_, -1)),
      refused_(std::exchange(other.refused_, false)),
      refusal_(std::move(other.refusal_)) {}

KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept {
  if (this == &other) return *this;
  releaseLock();
  file_ = std::move(other.file_);
  sync_ = other.sync_;
  values_ = std::move(other.values_);
  lock_ = std::exchange(other.lock_, Lock::NotTaken);
  lockFd_ = std::exchange(other.lockFd_, -1);
  refused_ = std::exchange(other.refused_, false);
  refusal_ = std::move(other.refusal_);
  return *this;
}

std::filesystem::path KeyValueStore::folder() const {
  return file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
}

bool KeyValueStore::takeLock(std::string* error) {
  if (lock_ != Lock::NotTaken) return true;
  const std::filesystem::path lockFile = withSuffix(file_, ".lock");
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = lockFile.string() + ": cannot open the lock: " + systemError();
    return false;
  }
  // flock, not fcntl: its lock belongs to the open file, so two stores in one
  // process exclude each other as two processes do.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int fault = errno;
    ::close(fd);
    if (fault == EWOULDBLOCK) {
      lock_ = Lock::HeldElsewhere;
      return true;
    }
    if (error) *error = lockFile.string() + ": cannot lock: " + std::strerror(fault);
    return false;
  }
  lockFd_ = fd;
  lock_ = Lock::Held;
  removeStaleTemporaries();
  return true;
}

void KeyValueStore::releaseLock() {
  // The lock file itself stays: removing it would let a store that has just
  // opened it lock a file no one else can see.
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
  lock_ = Lock::NotTaken;
}

// With the lock held no one else is saving, so any temporary file of this
// store was left by a save that crashed.
void KeyValueStore::removeStaleTemporaries() const {
  const std::string prefix = file_.filename().string() + std::string(kTemporaryInfix);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);
  }
}

bool KeyValueStore::load(std::string* error) {
  values_.clear();
  if (file_.empty()) return true;
  // A folder that does not exist yet holds no file to protect; a later save
  // makes it and takes the lock.
  takeLock(nullptr);
  std::error_code ec;
  // Opened without waiting: a FIFO in the file's place would otherwise hold
  // the program up until something writes into it.
  const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // Nothing there yet (or a file where a folder on the way should be, which
  // the first save reports): no file to protect.
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return true;
  struct stat info {};
  std::string refusal;
  if (fd < 0) {
    // Not a broken store: one this user may not read (or cannot reach) is
    // still the player's profile, and a save would replace it.
    refusal = "cannot open it: " + systemError();
  } else if (::fstat(fd, &info) != 0) {
    refusal = "cannot look at it: " + systemError();
  } else if (!S_ISREG(info.st_mode)) {
    refusal = std::string("not a regular file but ") + (S_ISFIFO(info.st_mode)   ? "a FIFO"
                                                        : S_ISDIR(info.st_mode)  ? "a folder"
                                                        : S_ISCHR(info.st_mode)  ? "a character device"
                                                        : S_ISBLK(info.st_mode)  ? "a block device"
                                                        : S_ISSOCK(info.st_mode) ? "a socket"
                                                                                 : "something else");
  }
  if (!refusal.empty()) {
    if (fd >= 0) ::close(fd);
    refuseSaves(refusal);
    if (error)
      *error = file_.string() + ": " + refusal + "; it is left as it is and nothing is saved over it";
    return false;
  }
  std::string bytes;
  std::string fault;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fault = "cannot read: " + systemError();
      break;
    }
    if (n == 0) break;
    bytes.append(buffer, std::size_t(n));
  }
  ::close(fd);
  if (fault.empty() && parse(bytes, values_, fault)) return true;
  values_.clear();
  std::string fate = "; left in place, as another store holds it";
  if (lock_ == Lock::Held) {
    // Keep the unreadable file for the player (or a developer) instead of
    // overwriting it with the next save, and never over one kept before. The
    // lock means no other store is moving files aside at the same time.
    std::filesystem::path aside = withSuffix(file_, ".corrupt");
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
      aside = withSuffix(file_, ".corrupt." + std::to_string(n));
    }
    std::filesystem::rename(file_, aside, ec);
    fate = ec ? "; cannot keep it aside as " + aside.string() + ": " + ec.message()
              : "; kept as " + aside.string();
  } else if (lock_ == Lock::NotTaken) {
    fate = "; left in place, as it cannot be locked";
  }
  if (error) *error = file_.string() + ": " + fault + fate;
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

bool KeyValueStore::write(std::string* error) {
  if (file_.empty()) return true;
  auto fail = [&](const std::string& why) {
    if (error) *error = file_.string() + ": " + why;
    return false;
  };
  if (refused_) return fail("this store does not save (" + refusal_ + ")");
  std::error_code ec;
  if (file_.has_parent_path()) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return fail("cannot create folder: " + ec.message());
  }
  if (!takeLock(error)) return false;
  if (lock_ == Lock::HeldElsewhere) return fail("in use by another store or process; not saved");

  std::string data(kHeader);
  for (const auto& [key, value] : values_) {
    data += std::to_string(key.size()) + " " + std::to_string(value.size()) + "\n";
    data += key;
    data += value;
    data += '\n';
  }
  data += kFooter;

  // A name of its own, created fresh: never a file some other writer (or a
  // crashed save) left half written, nor one planted to be followed.
  const std::string pid = std::to_string(::getpid());
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = withSuffix(file_, std::string(kTemporaryInfix) + pid + "." + std::to_string(temporaryCounter++));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail("cannot write " + temp.filename().string() + ": " + systemError());
  auto discard = [&](const std::string& why) {
    ::unlink(temp.c_str());
    return fail(why);
  };
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = systemError();
      ::close(fd);
      return discard("cannot write: " + why);
    }
    written += std::size_t(n);
  }
  if (const int fault = syncAndClose(fd, sync_))
    return discard("cannot flush: " + std::string(std::strerror(fault)));
  if (::rename(temp.c_str(), file_.c_str()) != 0) return discard("cannot replace: " + systemError());

  // Make the rename itself durable. A folder that cannot be flushed at all
  // (EINVAL: the file system has no such thing) is not a failure.
  const int dir = ::open(folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return fail("saved, but cannot open the folder to flush it: " + systemError());
  if (const int fault = syncAndClose(dir, sync_); fault != 0 && fault != EINVAL) {
    return fail("saved, but cannot flush the folder: " + std::string(std::strerror(fault)) +
                "; the save may not survive a power loss");
  }
  return true;
}

bool KeyValueStore::tryWrite(std::string* error) const {
  if (file_.empty()) return true;
  // A name of the temporaries' kind, so one left by a crash here is cleared
  // like those of a crashed save.
  const std::filesystem::path trial =
      withSuffix(file_, std::string(kTemporaryInfix) + std::to_string(::getpid()) + ".trial");
  const int fd = ::open(trial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 && errno != EEXIST) {
    if (error) *error = systemError();
    return false;
  }
  if (fd >= 0) {
    ::close(fd);
    ::unlink(trial.c_str());
  }
  return true;
}

void KeyValueStore::refuseSaves(const std::string& why) {
  refused_ = true;
  refusal_ = why;
}

KeyValueStore& KeyValueStore::shared() {
  static KeyValueStore store{std::filesystem::path()};
  return store;
}

bool KeyValueStore::openShared(const std::filesystem::path& file, std::string* error) {
  shared() = KeyValueStore(file);
  return shared().load(error);
}

bool KeyValueStore::parseBytes(std::string_view bytes,
                               std::map<std::string, std::string, std::less<>>& values, std::string* fault) {
  values.clear();
  std::string why;
  if (parse(bytes, values, why)) return true;
  values.clear();
  if (fault) *fault = why;
  return false;
}

}  // namespace engine

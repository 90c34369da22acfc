// A key/value store of strings kept in one file, written atomically.
//
// Every change is written at once: to a temporary file of its own beside the
// store, which is flushed to disk and then renamed over the old file, so a
// crash or a kill during a save leaves either the old or the new file, never
// half of one. Only one store object at a time, in any process, writes a
// file: the first to use it takes an advisory lock on "<file>.lock" and holds
// it for its life; any other store of that file reads it but never writes.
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
  /// Flushes an open file or folder to disk, like fsync: 0, or -1 with errno set.
  using SyncFunction = int (*)(int fd);

  /// A store backed by `file`; nothing is read, locked or written until the
  /// first `load`, `set` or `remove`. An empty path is a store in memory only.
  /// `sync` replaces fsync for the written file and its folder (a test uses it
  /// to make flushing fail); null is fsync.
  explicit KeyValueStore(std::filesystem::path file, SyncFunction sync = nullptr);
  ~KeyValueStore();  // releases the lock
  KeyValueStore(KeyValueStore&& other) noexcept;
  KeyValueStore& operator=(KeyValueStore&& other) noexcept;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// Reads the file, taking the lock first. A missing file is an empty store.
  /// A file that is corrupt or fails while it is read leaves the store empty
  /// and gives false with a message naming the path and the fault; the store
  /// holding the lock moves it aside to the first free name of
  /// "<file>.corrupt", "<file>.corrupt.2", ... (so nothing is destroyed), any
  /// other leaves it. A file that cannot be opened (not this user's to read)
  /// or is no regular file (a FIFO, a device, a folder) is not corrupt: it is
  /// left alone, the store starts empty, gives false with a message and never
  /// writes (`willNotSave`). A FIFO is never waited on.
  bool load(std::string* error = nullptr);

  /// True when this store never writes for the rest of its life: another
  /// store holds the lock, the file found by `load` was refused, or
  /// `refuseSaves` was called. Every `set` and `remove` then keeps the change
  /// in memory and gives false.
  bool willNotSave() const { return refused_ || lock_ == Lock::HeldElsewhere; }
  /// From now on this store never writes; `why` goes into the failures' messages.
  void refuseSaves(const std::string& why);
  /// Whether a new file can be made beside the store (made and removed
  /// again); false with the system's reason. Writes nothing of the store's.
  bool tryWrite(std::string* error = nullptr) const;

  /// True once another store, in this process or another, was found holding
  /// the lock on this file: this one then never writes for the rest of its
  /// life (its values may be older than the file's), and every `set` and
  /// `remove` keeps the change in memory and gives false.
  bool lockedElsewhere() const { return lock_ == Lock::HeldElsewhere; }

  std::optional<std::string> get(std::string_view key) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  /// Sets a value and writes the file. On a write failure the previous file is
  /// untouched, the value is kept in memory (a later write saves it) and the
  /// result is false with a message naming the path and the fault. A folder
  /// that cannot be flushed after the rename is a failure too: the new file is
  /// in place but may not survive a power loss.
  bool set(std::string_view key, std::string_view value, std::string* error = nullptr);
  bool remove(std::string_view key, std::string* error = nullptr);
  const std::filesystem::path& file() const { return file_; }
  std::size_t size() const { return values_.size(); }

  /// The process-wide store the game uses; opened by the program (or a test)
  /// with `openShared`, which releases the lock of the store it replaces. Until
  /// then it lives in memory only.
  static KeyValueStore& shared();
  static bool openShared(const std::filesystem::path& file, std::string* error = nullptr);

  /// Reads the bytes of a store file as `load` reads the file: true with its
  /// entries in `values`, or false with `values` empty and `fault` saying what
  /// is wrong (without the path, which `load` adds). Touches no file.
  static bool parseBytes(std::string_view bytes, std::map<std::string, std::string, std::less<>>& values,
                         std::string* fault = nullptr);

 private:
  enum class Lock { NotTaken, Held, HeldElsewhere };

  /// Takes the lock unless it was already settled; false with a message when
  /// the lock file cannot be opened or locked (the next call tries again).
  bool takeLock(std::string* error);
  void releaseLock();
  void removeStaleTemporaries() const;
  bool write(std::string* error);
  std::filesystem::path folder() const;

  std::filesystem::path file_;
  SyncFunction sync_;
  std::map<std::string, std::string, std::less<>> values_;
  Lock lock_ = Lock::NotTaken;
  int lockFd_ = -1;
  bool refused_ = false;
  std::string refusal_;
};

}  // namespace engine

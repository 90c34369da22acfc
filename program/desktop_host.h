// The desktop's host: what the phone's game service, rating prompt and social
// page do for the game, done offline on this machine.
//
// - Sign-in always succeeds, at once and without a network: the sign-in
//   query answers false until the player first presses sign-in, then true,
//   in this and every later session (the choice is kept in the save folder,
//   as a phone's game service remembers its player).
// - Achievements (0 to 4) and the survival leaderboard (the ten best scores,
//   each with the day it was made) are kept in their own store in the save
//   folder, written atomically like the profile's. An unreadable file or
//   entry is kept aside and a fresh one starts, with one message.
// - The achievements and ranking buttons show them in a list over the
//   running scene.
// - The social page and the rating prompt open fixed addresses in the
//   system's browser, or, without a browser (headless), only say where they
//   would have gone.
// Calls by a name or signature the host does not know are skipped, as the
// phone's bridge skips a method its Java class lacks.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/host.h"
#include "engine/store.h"

namespace voltaris {

/// The file name of the host's store in the save folder.
inline constexpr const char* kHostStoreName = "host.store";
/// Achievement numbers the game sends: 0 to this, both included.
inline constexpr int kLastAchievement = 4;
/// How many scores the leaderboard keeps.
inline constexpr std::size_t kLeaderboardSize = 10;

/// Opens `url` in a browser; false with the reason when it could not.
using BrowserOpener = std::function<bool(const std::string& url, std::string* error)>;

/// Opens a URL with the desktop's `xdg-open`, started directly (no shell) and
/// not waited for. Only an https address of plain printable characters is
/// passed on.
bool openWithSystemBrowser(const std::string& url, std::string* error);

/// True for an address that may be handed to the browser: "https://"
/// followed by printable ASCII without spaces, quotes or backslashes.
bool isSafeBrowserUrl(std::string_view url);

struct DesktopHostSettings {
  /// The host's store; empty keeps everything in memory.
  std::filesystem::path storeFile;
  /// The game's social page and its store page (where a rating is left).
  std::string socialPageUrl = "https://voltaris.example/community";
  std::string ratePageUrl = "https://voltaris.example/rate";
  /// Null: only say where the page would have opened (headless runs).
  BrowserOpener openBrowser;
  /// Where the host's messages go (stderr when null).
  std::function<void(const std::string&)> say;
  /// Today's date as "YYYY-MM-DD" (the local date when null).
  std::function<std::string()> today;
  /// False when the save folder was found not to be writable (and said so):
  /// the host then keeps everything for this session only, without a word.
  bool saves = true;
};

struct LeaderboardEntry {
  int score = 0;
  std::string date;  ///< "YYYY-MM-DD"
  bool operator==(const LeaderboardEntry&) const = default;
};

class DesktopHost final : public engine::Host {
 public:
  /// Reads the host's store at once (an unreadable one is kept aside, with a message).
  explicit DesktopHost(DesktopHostSettings settings);

  void callVoid(std::string_view method, std::string_view signature) override;
  void callVoidInt(std::string_view method, std::string_view signature, int arg) override;
  bool callBool(std::string_view method, std::string_view signature) override;

  bool signedIn() const { return signedIn_; }
  /// The date each earned achievement was first earned, by number.
  const std::map<int, std::string>& achievements() const { return achievements_; }
  /// The best scores, best first; equal scores in the order they were made.
  const std::vector<LeaderboardEntry>& leaderboard() const { return leaderboard_; }

 private:
  void signIn();
  void unlockAchievement(int achievement);
  void submitScore(int score);
  void showAchievements();
  void showLeaderboard();
  void openPage(const std::string& url, const char* what);
  void readStore();
  /// Moves an unreadable entry to "<key>.unreadable" and says so once per load.
  void keepAside(const std::string& key, const std::string& value, const std::string& fault);
  /// Writes one entry; the first failure of a run of failures is said, the rest are not.
  void save(const std::string& key, const std::string& value);
  void say(const std::string& message) const;
  std::string today() const;

  DesktopHostSettings settings_;
  engine::KeyValueStore store_;
  bool signedIn_ = false;
  std::map<int, std::string> achievements_;
  std::vector<LeaderboardEntry> leaderboard_;
  bool saveFailing_ = false;
  std::set<std::pair<std::string, std::string>> unknownCalls_;
};

/// The program's host for one run: made on the save folder and set as the
/// engine's host; the silent host is back once it goes. Headless, the pages
/// are only named, never opened.
class ScopedDesktopHost {
 public:
  ScopedDesktopHost(const std::filesystem::path& saveDir, bool headless, bool saves = true);
  ~ScopedDesktopHost();
  ScopedDesktopHost(const ScopedDesktopHost&) = delete;
  ScopedDesktopHost& operator=(const ScopedDesktopHost&) = delete;
  DesktopHost& host() { return host_; }

 private:
  DesktopHost host_;
};

}  // namespace voltaris

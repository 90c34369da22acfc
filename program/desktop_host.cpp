// The desktop host; see desktop_host.h.
#include "desktop_host.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>

#include "engine/device.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "host_list.h"

// Answers the calls the engine makes by method name and signature, using state held in memory and
// mirrored in a key-value store. Construction loads that store, and an entry that does not parse
// is moved to another key. After that, each change updates memory first and then rewrites its
// whole entry, so a failed write costs only persistence. List requests are drawn from memory over
// the running scene, and page requests go to a configurable opener. ScopedDesktopHost registers
// the host with the engine and withdraws it before the object is destroyed.
extern char** environ;

namespace voltaris {
namespace {

// These keys are the on-disk format: renaming one would leave existing entries unread. The first
// holds "1" once signed in; the other two hold one "<number> <date>" line per item.
constexpr const char* kSignedInKey = "signedin";
constexpr const char* kAchievementsKey = "achievements";
constexpr const char* kLeaderboardKey = "leaderboard";

bool korean() {
  return engine::Device::language() == engine::Language::Korean;
}

// The language is asked for on each call, so a list opened after a language change uses the new
// one.
const char* pick(const char* english, const char* koreanText) {
  return korean() ? koreanText : english;
}

// What each achievement number stands for, as the list names it.
std::string achievementName(int achievement) {
  switch (achievement) {
    case 0:
      return pick("The story begins", "이야기의 시작");
    case 1:
      return pick("City defender", "도시의 수호자");
    case 2:
      return pick("Desert defender", "사막의 수호자");
    case 3:
      return pick("Guardian of space", "우주의 수호자");
    default:
      return pick("Complete arsenal", "모든 부품 수집");
  }
}

// Checks the shape only: ten characters, dashes at positions 4 and 7, digits elsewhere. The length
// test comes first because the indexing relies on it.
bool isDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Reads "<number> <date>" lines; false at the first line that is not one.
bool readDatedNumbers(const std::string& text, std::vector<std::pair<long, std::string>>& out) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t space = line.find(' ');
    // Eleven characters is the longest a 32-bit number can be, as in "-2147483648".
    if (space == std::string::npos || space == 0 || space > 11) return false;
    const std::string number = line.substr(0, space);
    for (std::size_t i = 0; i < number.size(); ++i) {
      // strtol would also accept leading blanks or a plus sign, so only digits and a leading minus
      // get through. A negative number parses here and is refused by the caller's range check,
      // which gives the more exact message.
      if (!std::isdigit(static_cast<unsigned char>(number[i])) && !(i == 0 && number[i] == '-')) return false;
    }
    // strtol reports overflow only through errno and never clears it, so an old value must not be
    // left to be mistaken for a fault.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(number.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || end == number.c_str()) return false;
    const std::string date = line.substr(space + 1);
    if (!isDate(date)) return false;
    out.emplace_back(value, date);
  }
  return true;
}

// Browsers started and not yet finished; reaped whenever another one starts.
std::vector<pid_t> startedBrowsers;

void reapBrowsers() {
  // With WNOHANG, waitpid returns 0 only while the child is still running. A finished child
  // returns its pid and an unknown one returns -1; both leave the list.
  std::erase_if(startedBrowsers, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

// The scheme is compared case-sensitively, and the bare scheme with nothing after it is refused.
bool isSafeBrowserUrl(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.substr(0, scheme.size()) != scheme || url.size() == scheme.size()) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  }
  return true;
}

bool openWithSystemBrowser(const std::string& url, std::string* error) {
  if (!isSafeBrowserUrl(url)) {
    if (error) *error = "not a plain https address: " + url;
    return false;
  }
  // Collecting finished children here keeps them from piling up as zombies without ever waiting
  // for a browser.
  reapBrowsers();
#ifdef __EMSCRIPTEN__
  // In the browser there is no program to start; the page stays where it is.
  (void)url;
  if (error) *error = "no system browser to start from a page";
  return false;
#else
  // Started straight from its argument list: no shell ever reads the address.
  std::string program = "xdg-open";
  // The argument list needs writable char pointers, so both strings are local copies that outlive
  // the spawn call.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int fault = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself instead of setting errno. Success means only that
  // the program was started, not that a page appeared.
  if (fault != 0) {
    if (error) *error = "cannot start xdg-open: " + std::string(std::strerror(fault));
    return false;
  }
  startedBrowsers.push_back(pid);
  return true;
#endif
}

// The store is built from settings_.storeFile after the move, which works because settings_ is
// declared before store_.
DesktopHost::DesktopHost(DesktopHostSettings settings)
    : settings_(std::move(settings)), store_(settings_.storeFile) {
  // This has to come before readStore(), which may itself write when it sets an unreadable entry
  // aside.
  if (!settings_.saves) store_.refuseSaves("the save folder cannot be written");
  readStore();
}

void DesktopHost::say(const std::string& message) const {
  if (settings_.say) {
    settings_.say(message);
  } else {
    std::fprintf(stderr, "voltaris: %s\n", message.c_str());
  }
}

// The result must have the form isDate() accepts, because it is written into entries that are
// parsed again at the next start.
std::string DesktopHost::today() const {
  if (settings_.today) return settings_.today();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

void DesktopHost::readStore() {
  std::string error;
  if (!store_.load(&error)) say(error + "; the achievements and scores start afresh");
  signedIn_ = store_.getString(kSignedInKey) == "1";

  std::vector<std::pair<long, std::string>> entries;
  if (auto text = store_.get(kAchievementsKey)) {
    const bool read = readDatedNumbers(*text, entries);
    const bool inRange = std::all_of(entries.begin(), entries.end(), [](const auto& e) {
      return e.first >= 0 && e.first <= kLastAchievement;
    });
    // An entry is taken whole or not at all: one bad line or number sends the full text to
    // keepAside().
    if (read && inRange) {
      // emplace ignores a number already present, so of duplicate lines the first one's date
      // stays.
      for (const auto& [number, date] : entries) achievements_.emplace(int(number), date);
    } else {
      keepAside(kAchievementsKey, *text,
                read ? "an achievement number out of range" : "a line that is not a number and a date");
    }
  }
  // The vector is shared by both entries, and a failed parse can leave lines in it.
  entries.clear();
  if (auto text = store_.get(kLeaderboardKey)) {
    const bool read = readDatedNumbers(*text, entries);
    // The upper bound is the largest 32-bit int, so the narrowing below loses nothing.
    const bool inRange = std::all_of(entries.begin(), entries.end(),
                                     [](const auto& e) { return e.first >= 0 && e.first <= 2147483647L; });
    if (read && inRange) {
      for (const auto& [score, date] : entries) leaderboard_.push_back({int(score), date});
      // A stable sort keeps equal scores in file order, which is the order they were made in.
      // submitScore() also needs the descending order for its binary search.
      std::stable_sort(leaderboard_.begin(), leaderboard_.end(),
                       [](const auto& a, const auto& b) { return a.score > b.score; });
      if (leaderboard_.size() > kLeaderboardSize) leaderboard_.resize(kLeaderboardSize);
    } else {
      keepAside(kLeaderboardKey, *text,
                read ? "a score out of range" : "a line that is not a score and a date");
    }
  }
}

void DesktopHost::keepAside(const std::string& key, const std::string& value, const std::string& fault) {
  // Never over an earlier unreadable entry that differs: each is kept under its own key.
  std::string aside = key + ".unreadable";
  // Stops at the first name that is free or already holds this same text. If
  // "leaderboard.unreadable" holds something else, "leaderboard.unreadable.2" is tried next, then
  // ".3". Reusing an identical copy avoids piling up duplicates.
  for (int n = 2;; ++n) {
    const auto kept = store_.get(aside);
    if (!kept || *kept == value) break;
    aside = key + ".unreadable." + std::to_string(n);
  }
  std::string error;
  // The copy is written before the original is removed, and a failed copy skips the removal, so
  // the text is never dropped from both keys.
  const bool kept = store_.set(aside, value, &error) && store_.remove(key, &error);
  std::string message = store_.file().string() + ": the " + key + " entry cannot be read (" + fault + "); ";
  message += kept ? "it is kept as \"" + aside + "\" and a fresh one starts"
                  : "a fresh one starts, but keeping the old one aside failed: " + error;
  say(message);
}

void DesktopHost::save(const std::string& key, const std::string& value) {
  std::string error;
  if (store_.set(key, value, &error)) {
    // A success ends the run of failures, so a later failure is reported again.
    saveFailing_ = false;
    return;
  }
  // A store that will not save at all was told of when it was opened.
  if (!saveFailing_ && !store_.willNotSave())
    say(error + "; achievements and scores are kept for this session only");
  saveFailing_ = true;
}

void DesktopHost::signIn() {
  if (signedIn_) return;
  // Set before saving, so the sign-in holds for this session even if the write fails.
  signedIn_ = true;
  save(kSignedInKey, "1");
}

void DesktopHost::unlockAchievement(int achievement) {
  if (achievement < 0 || achievement > kLastAchievement) {
    say("host: no achievement " + std::to_string(achievement) + "; skipped");
    return;
  }
  // The first day an achievement was earned is the one that counts.
  if (!achievements_.emplace(achievement, today()).second) return;
  std::string text;
  // The whole map is written again in number order, in the line format readDatedNumbers() parses.
  for (const auto& [number, date] : achievements_) text += std::to_string(number) + " " + date + "\n";
  save(kAchievementsKey, text);
}

void DesktopHost::submitScore(int score) {
  if (score < 0) {
    say("host: a negative score (" + std::to_string(score) + ") is not a survival score; skipped");
    return;
  }
  // After every equal score: the earlier of two equal scores ranks first.
  const auto at = std::upper_bound(leaderboard_.begin(), leaderboard_.end(), score,
                                   [](int value, const LeaderboardEntry& e) { return value > e.score; });
  // On a full board, a score that does not beat the tenth lands at index 10 and is dropped without
  // a write. A shorter board takes any score.
  if (std::size_t(at - leaderboard_.begin()) >= kLeaderboardSize) return;
  leaderboard_.insert(at, {score, today()});
  if (leaderboard_.size() > kLeaderboardSize) leaderboard_.pop_back();
  std::string text;
  for (const auto& entry : leaderboard_) text += std::to_string(entry.score) + " " + entry.date + "\n";
  save(kLeaderboardKey, text);
}

void DesktopHost::showAchievements() {
  std::vector<HostListRow> rows;
  // Walks every number rather than just the earned ones, so locked achievements get a row too.
  for (int number = 0; number <= kLastAchievement; ++number) {
    const auto earned = achievements_.find(number);
    if (earned != achievements_.end()) {
      rows.push_back({achievementName(number), earned->second, false});
    } else {
      rows.push_back({achievementName(number), pick("Locked", "잠김"), true});
    }
  }
  // Without a running scene there is nothing to attach the list to, and the request is dropped.
  if (engine::Scene* scene = engine::Director::instance().runningScene()) {
    showHostList(*scene, pick("Achievements", "업적"), rows, "");
  }
}

void DesktopHost::showLeaderboard() {
  std::vector<HostListRow> rows;
  for (std::size_t i = 0; i < leaderboard_.size(); ++i) {
    rows.push_back(
        {std::to_string(i + 1) + ".  " + std::to_string(leaderboard_[i].score), leaderboard_[i].date});
  }
  if (engine::Scene* scene = engine::Director::instance().runningScene()) {
    showHostList(*scene, pick("Survival ranking", "서바이벌 랭킹"), rows,
                 pick("No scores yet", "아직 기록이 없습니다"));
  }
}

void DesktopHost::openPage(const std::string& url, const char* what) {
  if (!settings_.openBrowser) {
    say("host: the " + std::string(what) + " would open " + url);
    return;
  }
  std::string error;
  if (!settings_.openBrowser(url, &error)) say("host: cannot open the " + std::string(what) + ": " + error);
}

// Name and signature must both match; a known name with another signature falls through to the
// unknown-call message.
void DesktopHost::callVoid(std::string_view method, std::string_view signature) {
  if (signature == "()V") {
    if (method == "Set_SignIn") return signIn();
    if (method == "Set_ViewAchievements") return showAchievements();
    if (method == "Set_ViewLeaderBoard") return showLeaderboard();
    if (method == "Set_ShowFaceBookPage") return openPage(settings_.socialPageUrl, "social page");
    if (method == "Set_ShowRateDemandDialog") return openPage(settings_.ratePageUrl, "rating page");
  }
  // The set remembers each name and signature pair, so a call repeated every frame is reported
  // once. All three call methods share it.
  if (unknownCalls_.emplace(method, signature).second) {
    say("host: no method " + std::string(method) + " " + std::string(signature) + "; skipped");
  }
}

void DesktopHost::callVoidInt(std::string_view method, std::string_view signature, int arg) {
  if (signature == "(I)V") {
    // Names are compared character for character, so this spelling is what a caller has to send.
    if (method == "Set_SendAchievementsUnloclk") return unlockAchievement(arg);
    if (method == "Set_SendLeaderBoardScore") return submitScore(arg);
  }
  if (unknownCalls_.emplace(method, signature).second) {
    say("host: no method " + std::string(method) + " " + std::string(signature) + "; skipped");
  }
}

bool DesktopHost::callBool(std::string_view method, std::string_view signature) {
  if (signature == "()Z" && method == "Get_SignInSucceeded") return signedIn_;
  if (unknownCalls_.emplace(method, signature).second) {
    say("host: no method " + std::string(method) + " " + std::string(signature) + "; skipped");
  }
  // An unknown query gets the same answer as a player who has not signed in.
  return false;
}

ScopedDesktopHost::ScopedDesktopHost(const std::filesystem::path& saveDir, bool headless, bool saves)
    : host_([&] {
        DesktopHostSettings settings;
        settings.storeFile = saveDir / kHostStoreName;
        settings.saves = saves;
        // Headless leaves the opener null, which makes openPage() report the address instead.
        if (!headless) settings.openBrowser = openWithSystemBrowser;
        return settings;
      }()) {
  // Registered only in the body, once host_ is fully built and has read its store.
  engine::setHost(&host_);
}

ScopedDesktopHost::~ScopedDesktopHost() {
  // Withdraws the host only if it is still the registered one, leaving a later replacement alone.
  // This body runs before host_ is destroyed, so the engine is not left pointing at a dead object.
  if (&engine::host() == &host_) engine::setHost(nullptr);
}

}  // namespace voltaris

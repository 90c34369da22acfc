// Broken-asset messages, once each; see Game_AssetReport.h.
#include "base/Game_AssetReport.h"

#include <cstdio>
#include <set>

namespace {

// Passes each distinct message on once, to the installed sink or else to stderr; function-local
// statics keep the sink and the messages already seen for the whole process.
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

}  // namespace

void Report_AssetProblem(const std::string& message) {
  if (!Reported().insert(message).second) return;
  if (Sink()) {
    Sink()(message);
  } else {
    std::fprintf(stderr, "voltaris: %s\n", message.c_str());
  }
}

void Set_AssetProblemSink(std::function<void(const std::string&)> sink) {
  Sink() = std::move(sink);
  // Lets a message told before be reported again to the new sink.
  Reported().clear();
}

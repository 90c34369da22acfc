// Fuzzes the input-recording reader with whole recording files.
//
// Every input must either be refused with one line that names the file and
// the line, or read to a recording whose events are in frame order within
// the allowed frames and which, written out again, reads back to itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "input_record.h"

namespace {

constexpr const char* kName = "fuzz.rec";

void Fail(const char* what, const std::string& input) {
  std::fprintf(stderr, "input_record_fuzz: %s for an input of %zu bytes\n", what, input.size());
  std::abort();
}

bool OneLineAboutTheFile(const std::string& message) {
  return message.rfind(std::string(kName) + ":", 0) == 0 && message.find('\n') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::string error;
  const auto recording = voltaris::parseRecording(in, kName, &error);
  if (!recording) {
    if (!OneLineAboutTheFile(error)) Fail("a refusal that is not one line naming the file", input);
    return 0;
  }
  if (!error.empty()) Fail("an error alongside a recording", input);
  if (!recording->warning.empty() && !OneLineAboutTheFile(recording->warning))
    Fail("a warning that is not one line naming the file", input);

  uint64_t previous = 1;
  for (const auto& event : recording->events) {
    if (event.frame < previous || event.frame > voltaris::kMaxRecordedFrame)
      Fail("an event out of order", input);
    previous = event.frame;
  }
  if (recording->endFrame && (*recording->endFrame < 1 || *recording->endFrame > voltaris::kMaxRecordedFrame))
    Fail("an end frame out of range", input);
  const voltaris::InputPlayer player(*recording);
  const uint64_t last = recording->endFrame
                            ? *recording->endFrame
                            : (recording->events.empty() ? 0 : recording->events.back().frame);
  if (player.lastFrame() != last) Fail("a replay that would not run to the recorded end", input);

  // Written out as the recorder writes it, it reads back the same.
  std::string again = voltaris::formatHeader(recording->header) + "\n";
  for (const auto& event : recording->events) again += voltaris::formatEvent(event) + "\n";
  if (recording->endFrame) again += std::to_string(*recording->endFrame) + " end\n";
  std::istringstream reread(again);
  const auto copy = voltaris::parseRecording(reread, kName, &error);
  if (!copy) Fail(("its own writing was refused: " + error).c_str(), input);
  if (!(copy->header == recording->header) || copy->events != recording->events ||
      copy->endFrame != recording->endFrame || !copy->warning.empty())
    Fail("its own writing read back differently", input);
  return 0;
}

// What system libraries write straight to standard error while the program
// opens the window and the sound device (a display server's runtime-folder
// warning, a sound library's list of devices it could not open). It is held
// back so that the program's own line saying what happened comes first; the
// held lines are then passed on unchanged, so nothing is lost.
#pragma once

#include <string>

namespace voltaris {

class StderrHold {
 public:
  /// Starts holding standard error back. When that is not possible (no
  /// temporary file), everything goes through as usual.
  StderrHold();
  /// Releases whatever is still held.
  ~StderrHold();
  StderrHold(const StderrHold&) = delete;
  StderrHold& operator=(const StderrHold&) = delete;

  /// Stops holding and returns what was written meanwhile, for the caller to
  /// write after its own lines.
  std::string release();

 private:
  int saved_ = -1;  // the real standard error while holding
  int held_ = -1;   // the temporary file taking its place
};

}  // namespace voltaris

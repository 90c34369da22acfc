// The desktop program: options, start-up, the frame loop and shut-down.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace voltaris {

/// A program started from a command line: its window (if any), host, game
/// and trace, until it finishes. The desktop runs its frames at once; the
/// browser build runs them a pass per animation frame.
class ProgramRun {
 public:
  /// Starts the program; nullptr, with the exit code in `status`, when it
  /// stops at the start (a bad command line, --help, --check-assets, a fault).
  static std::unique_ptr<ProgramRun> start(int argc, char** argv, int* status);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  /// The frames as the options ask: the window's loop, or headless.
  void runFrames();
  /// The outputs (recording, screenshot, trace) and the shut-down; the exit code.
  int finish();

  /// One pass of the window's loop, `elapsedSeconds` after the last, for a
  /// host that owns the loop (the browser calls it per animation frame).
  /// False once the program should finish (or when it has no window).
  bool pass(double elapsedSeconds);

 private:
  struct State;
  ProgramRun();
  std::unique_ptr<State> state_;
};

/// Runs the program with a command line; returns the process exit code
/// (0 fine, 1 a fault at start-up or a failed check, 2 a bad command line).
int runProgram(int argc, char** argv);

/// Draws the running scene offscreen at the design size and writes it as a
/// PNG. False (and `error` naming the file) on failure.
bool writeScreenshot(engine::Scene& scene, const std::filesystem::path& file, std::string* error);

}  // namespace voltaris

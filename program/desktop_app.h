// The desktop program: options, start-up, the frame loop and shut-down.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

namespace voltaris {

/// Runs the program with a command line; returns the process exit code
/// (0 fine, 1 a fault at start-up or a failed check, 2 a bad command line).
int runProgram(int argc, char** argv);

/// Draws the running scene offscreen at the design size and writes it as a
/// PNG. False (and `error` naming the file) on failure.
bool writeScreenshot(engine::Scene& scene, const std::filesystem::path& file, std::string* error);

}  // namespace voltaris

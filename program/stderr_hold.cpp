// Holding standard error back; see stderr_hold.h.
#include "stderr_hold.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace voltaris {

// Points the standard error descriptor at a temporary file and later back, so output that bypasses
// stdio and iostream is caught too. saved_ doubles as the holding flag: at -1, after a failed
// start or a release, release returns an empty string.
StderrHold::StderrHold() {
  std::cerr.flush();
  std::fflush(stderr);
  std::FILE* file = std::tmpfile();
  if (!file) return;
  held_ = dup(fileno(file));
  std::fclose(file);  // the duplicate keeps the (already unlinked) file open
  saved_ = held_ >= 0 ? dup(STDERR_FILENO) : -1;
  if (saved_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    if (held_ >= 0) close(held_);
    saved_ = held_ = -1;
  }
}

StderrHold::~StderrHold() {
  const std::string rest = release();
  std::fwrite(rest.data(), 1, rest.size(), stderr);
}

std::string StderrHold::release() {
  if (saved_ < 0) return {};
  std::cerr.flush();
  // Buffered text must reach the file before the descriptor is switched back.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  std::string text;
  // Writing moved the shared file offset, so reading needs a rewind.
  if (lseek(held_, 0, SEEK_SET) == 0) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(held_, buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(got));
  }
  close(held_);
  held_ = -1;
  return text;
}

}  // namespace voltaris

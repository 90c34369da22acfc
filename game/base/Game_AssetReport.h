// One message per broken asset the battle meets while it plays (a layout or a
// picture that is missing or unreadable). The game goes on without it: an
// effect shows nothing and ends at once, a car shows no picture.
//
// Each distinct message is reported once per process, so a missing radar
// effect on twenty cells says so once, not twenty times a frame.
#pragma once

#include <functional>
#include <string>

/// Reports `message` ("<file>: <fault>") unless it was reported before.
void Report_AssetProblem(const std::string& message);
/// Replaces where messages go (stderr by default); nullptr restores it. Also
/// forgets which messages were reported, so tests start clean.
void Set_AssetProblemSink(std::function<void(const std::string&)> sink);

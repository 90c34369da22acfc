// The program's asset check: every table, and every image, sound and font the
// game's code can ask for, must exist under the asset root and decode.
//
// The lists below grow with the code: a class that loads a new kind of asset
// adds its paths here, so `voltaris --check-assets` (and its test) keep
// covering everything the game can load.
#pragma once

#include <ostream>
#include <string>
#include <vector>

/// Image assets named by the tables (cars, scenery, effects, monsters, robot
/// parts) and by the start-up code (letterbox covers). Needs the tables loaded.
std::vector<std::string> Get_ImageAssetPaths();
/// Every effect and music path of the sound table.
std::vector<std::string> Get_SoundAssetPaths();
/// The fonts the texts use.
std::vector<std::string> Get_FontAssetPaths();

/// Reads the tables afresh from the asset root (the registry is rebuilt, so
/// call it before a game starts, not during one), then checks every path of
/// the three lists; prints a short
/// summary on `out` and returns true, or names the first fault (file and what
/// is wrong) on `err` and returns false.
bool Check_Assets(std::ostream& out, std::ostream& err);

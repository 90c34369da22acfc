// The program's asset check: every table, every layout document the game's
// code and tables name, and every image, sound and font that the game's code
// or a layout can ask for, must exist and decode in full: pictures to their
// last row, sounds to their last sample, fonts drawn with the real font
// library.
//
// The lists below grow with the code: a class that loads a new asset adds
// its paths here, so `voltaris --check-assets` (and its test) keep covering
// everything the game can load. Of a layout, every picture and font its nodes
// and its timeline name is checked too. Files under the asset root that
// nothing names are not the game's business and are not read.
//
// It stands on the top floor beside the application, since it names the
// assets of every floor below.
#pragma once

#include <ostream>
#include <string>
#include <vector>

/// Image assets named by the tables (cars, scenery, effects, monsters, robot
/// parts) and by the code (letterbox covers, the pause scene's Korean
/// buttons). Needs the tables loaded.
std::vector<std::string> Get_ImageAssetPaths();
/// Every effect and music path of the sound table.
std::vector<std::string> Get_SoundAssetPaths();
/// The fonts the code sets on texts.
std::vector<std::string> Get_FontAssetPaths();
/// Every layout document the code and the built-in tables name (scenes,
/// dialogs, HUDs, battle objects, effects, movies, layout templates), as
/// sorted asset paths. Needs no tables loaded.
std::vector<std::string> Get_LayoutAssetPaths();
/// The text a font must be able to draw: Latin for every font, Hangul too for
/// the font Korean texts use.
std::string Get_FontSampleText(const std::string& fontPath);

/// Reads the tables afresh from the asset root (the registry is rebuilt, so
/// call it before a game starts, not during one), then checks every layout and
/// every path of the lists and those the layouts name. Prints a short summary
/// on `out`; every fault goes on `err` as one line naming the file and what is
/// wrong (and the layout that names it). True when there is none.
bool Check_Assets(std::ostream& out, std::ostream& err);

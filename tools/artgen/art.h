// Shared declarations of the artgen painters: the output sink that writes PNGs under the asset folder and
// keeps a thumbnail of each for the contact sheets, the error type that names the offending file, the table
// records read from the content JSON, and one entry point per family of pictures.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "draw.h"

namespace artgen {

// A fault in an input or output file; what() is the whole one-line message, naming the file.
class ArtError : public std::runtime_error {
 public:
  ArtError(const std::string& file, const std::string& fault) : std::runtime_error(file + ": " + fault) {}
};

// Writes pictures under the asset root and remembers small copies for review sheets.
class Output {
 public:
  // out_dir: the asset root; pictures are saved at out_dir/<relative path>.
  explicit Output(std::string out_dir) : out_dir_(std::move(out_dir)) {}
  // Saves the canvas as a PNG with alpha at the relative path (which must stay inside the asset root:
  // no absolute path, no "..", no empty component). Throws ArtError naming the path on failure.
  void Save(const std::string& rel_path, const Canvas& canvas);
  // Writes review sheets (every saved picture tiled with its path under it) as sheet_NN.png into dir.
  void WriteContactSheets(const std::string& dir);
  // Adds a composed mock-up that is shown on the sheets and written full size beside them as
  // preview_<name>.png, but is not an asset.
  void AddPreview(const std::string& label, const Canvas& canvas);
  // Paints a picture saved earlier onto cr with its top-left corner at (x, y); used by the mock-ups.
  void PaintSaved(cairo_t* cr, const std::string& rel_path, double x, double y, double scale = 1.0) const;
  // Number of pictures saved so far.
  size_t count() const { return saved_; }
  // Where PaintSaved finds pictures of other groups when one group is drawn alone (--only, --from).
  void SetEarlierFolder(std::string dir) { earlier_dir_ = std::move(dir); }

 private:
  struct Thumb {
    std::string label;
    int w, h;  // original size
    Canvas small;
  };
  void Remember(const std::string& label, const Canvas& canvas);
  std::string out_dir_;
  std::string earlier_dir_;
  std::vector<Thumb> thumbs_;
  std::vector<std::pair<std::string, Canvas>> previews_;
  size_t saved_ = 0;
};

// True when rel is a safe relative asset path (see Output::Save).
bool IsSafeRelativePath(const std::string& rel);

// One monster of the stage-and-monster table, as far as pictures go.
struct MonsterArt {
  int index = 0;
  int type = 0;
  std::string name, path, thumb_path, clear_thumb_path;
};
// One part of the robot parts table: slot array name, part name and its image folder.
struct PartArt {
  std::string slot, name, folder;
};

// Reads the "MonsterEdit" monsters of a stage-and-monster JSON file. Throws ArtError naming the file on a
// parse error, a missing section or a monster without its three picture paths.
std::vector<MonsterArt> ReadMonsters(const std::string& json_file);
// Reads the five "parts" arrays of a robot parts JSON file. Throws ArtError naming the file on a parse
// error or a part without a usable "path" folder.
std::vector<PartArt> ReadParts(const std::string& json_file);

// Painters, one per family. Each saves its pictures through the output.
void PaintCars(Output& out);
void PaintCity(Output& out);
void PaintEffects(Output& out);
// The puzzle board's effect pictures and a mock-up of the marks over cars; after cars and cursors.
void PaintBoardEffects(Output& out);
void PaintUi(Output& out);
void PaintDialogs(Output& out);  // scene-change shutters, dialog frames, close button, sound boxes
void PaintHud(Output& out);      // the battle HUD's plates, badges, icons and effect pictures
// The battle's signs in both languages and the pause screen; after the UI and the dialogs (the mock-ups
// use their buttons and boxes).
void PaintSigns(Output& out);
void PaintAssistBot(Output& out);    // the assist drone, its beam and the hit's flash, ring, sparks and smoke
void PaintCombine(Output& out);      // the robot assembly's bay and the joint close-up's mechanism
void PaintResults(Output& out);      // the clear, fail and survival-end dialogs
void PaintTutorial(Output& out);     // the tutorial pages: hands, arrows, frames and captions
void PaintRewards(Output& out);      // the new-parts and new-skill dialogs, and the robot setting dialog
void PaintFrontMenus(Output& out);   // the logo and title screens
void PaintSelectMenus(Output& out);  // the act select and stage select screens
void PaintMovies(Output& out);       // the four cut-scenes
void PaintMonsters(Output& out, const std::vector<MonsterArt>& monsters);
void PaintRobotParts(Output& out, const std::vector<PartArt>& parts);

// The three act palettes (0 city, 1 desert, 2 space) shared by scenery and UI.
struct ActPalette {
  Rgb sky_top, sky_mid, sky_low, far, near, ground, accent, glow;
};
const ActPalette& Palette(int act);

}  // namespace artgen
